// Loading files into the choice list and saving it: what each count line gives, the files of the
// other lists and programs, a hit list exported by the hit window, a file that cannot be read,
// a save that writes exactly the listed sets or says that it cannot, and a list saved and loaded
// again through the real dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/file_types.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "match/match_test_support.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/hits/hit_form.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::ChoiceRows;
using Texts = std::vector<std::string>;
using Table = std::vector<Texts>;

const Texts kSetA = {"01", "05", "12", "20", "28", "33", "37"};
const Texts kSetB = {"03", "08", "15", "22", "29", "33", "36"};

class ChoiceFileTest : public test::MainWindowTest {
  protected:
    void Save(const std::string& path) {
        fw::testing::QueueDialogAnswer(path);
        ChoiceForm::Instance().SaveButton_Action();
    }
    void Load(const std::string& path) {
        fw::testing::QueueDialogAnswer(path);
        ChoiceForm::Instance().LoadButton_Action();
    }
    void LoadText(const std::string& bytes) { Load(files_.Write("choice.txt", bytes)); }

    test::TemporaryFolder files_;
};

TEST_F(ChoiceFileTest, ALoadReplacesTheListAndSelectsItsFirstSet) {
    Mainform& form = Open();
    test::Choose(form, kSetB);
    infoForm::Instance().Hide();

    LoadText("2\n01,05,12,20,28,33,37\n1,2,3,4,5,6,7\n");

    ChoiceForm& choice = ChoiceForm::Instance();
    EXPECT_EQ(ChoiceRows(), (Table{kSetA, {"1", "2", "3", "4", "5", "6", "7"}}));
    EXPECT_EQ(choice.StrGrid->Cell(1, 7), "");
    EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 2");
    EXPECT_EQ(test::ChoicePressedLamps(), (std::vector<int>{0, 4, 11, 19, 27, 32, 36}));
    EXPECT_EQ(test::ChoicePositions(), (std::vector<int32_t>{0, 4, 11, 19, 27, 32, 36}));
    // The list is what the file holds: nothing to save.
    EXPECT_EQ(test::ChoiceCommandStates(), (test::ChoiceCommands{true, true, false, true}));
    EXPECT_TRUE(choice.color_flag2);
    EXPECT_TRUE(infoForm::Instance().Visible());
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    ASSERT_EQ(fw::testing::DialogRequests().size(), 1u);
    EXPECT_FALSE(fw::testing::DialogRequests()[0].save);
    EXPECT_EQ(fw::testing::DialogRequests()[0].type_name, "text/plain");

    // The one-digit texts are not the two-digit ones: the choice command adds them.
    test::Choose(form, {"01", "02", "03", "04", "05", "06", "07"});
    EXPECT_EQ(choice.StrGrid->ListCount(), 3);
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
}

TEST_F(ChoiceFileTest, WhatEachCountLineGives) {
    const std::string four_sets =
        "01,05,12,20,28,33,37\n03,08,15,22,29,33,36\n02,04,06,08,10,12,14\n11,13,15,17,19,21,23\n";
    const Texts empty_set(7, "");
    const struct {
        const char* what;
        std::string file;
        std::optional<Table> rows;  // nothing: "データがありません" and the list kept
    } cases[] = {
        {"0", "0\n" + four_sets, std::nullopt},
        {"00", "00\n" + four_sets, std::nullopt},
        {"3.9", "3.9\n" + four_sets,
         Table{kSetA, kSetB, {"02", "04", "06", "08", "10", "12", "14"}}},
        {"-2", "-2\n" + four_sets, std::nullopt},
        {"abc", "abc\n" + four_sets, std::nullopt},
        {"empty file", "", std::nullopt},
        {"0.5", "0.5\n" + four_sets, std::nullopt},
        {"a blank line and a short line", "3\n\n01,05\n01,05,12,20,28,33,37,09\n",
         Table{empty_set, {"01", "05", "", "", "", "", ""}, kSetA}},
        {"fewer lines than counted", "4\n01,05,12,20,28,33,37\n",
         Table{kSetA, empty_set, empty_set, empty_set}},
        {"a count far beyond the lines: empty sets up to 100000 in all",
         "99999999999\n01,05,12,20,28,33,37\n03,08,15,22,29,33,36\n",
         [&empty_set] {
             Table rows{kSetA, kSetB};
             rows.resize(100000, empty_set);
             return rows;
         }()},
        {"blanks and the other line ends kept as fields", "2\r\n 01,05,12,20,28,33,37\r\nx,y\r\n",
         Table{{" 01", "05", "12", "20", "28", "33", "37"}, {"x", "y", "", "", "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mainform& form = Open();
        fw::testing::ClearMessageBoxes();
        test::Choose(form, kSetB);
        ChoiceForm& choice = ChoiceForm::Instance();
        choice.color_flag2 = false;

        LoadText(c.file);

        if (!c.rows) {
            EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"データがありません"});
            EXPECT_EQ(ChoiceRows(), Table{kSetB});
            EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
            EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
            EXPECT_FALSE(choice.color_flag2);
            EXPECT_FALSE(test::ChoicePressedLamps().empty());
        } else {
            EXPECT_TRUE(fw::testing::MessageBoxes().empty());
            EXPECT_EQ(ChoiceRows(), *c.rows);
            EXPECT_EQ(test::ChoiceCommandStates(), (test::ChoiceCommands{true, true, false, true}));
            EXPECT_TRUE(choice.color_flag2);
            if (c.rows->empty()) {
                EXPECT_EQ(choice.StrGrid->ListIndex(), -1);
                EXPECT_EQ(choice.CountLabel->Text(), "セット数：0");
                EXPECT_TRUE(test::ChoicePressedLamps().empty());
            } else {
                EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
                EXPECT_EQ(choice.CountLabel->Text(),
                          "セット数：1 / " + std::to_string(c.rows->size()));
            }
        }
        EXPECT_TRUE(infoForm::Instance().Visible());
    }
}

// A wrong file picked while nothing is chosen yet: the list stays empty, with only its load
// command enabled, so no erase or reset ever works on rows a load did not make.
TEST_F(ChoiceFileTest, AWrongFileLeavesAnEmptyListWithOnlyItsLoadCommand) {
    for (const char* file : {"00\n", "abc\n01,05,12,20,28,33,37\n", ""}) {
        SCOPED_TRACE(file);
        Open();
        fw::testing::ClearMessageBoxes();
        LoadText(file);
        ChoiceForm& choice = ChoiceForm::Instance();
        EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"データがありません"});
        EXPECT_EQ(choice.StrGrid->ListCount(), 0);
        EXPECT_EQ(test::ChoiceCommandStates(), test::kOnlyLoad);
        EXPECT_FALSE(choice.EraseButton->Enabled());
    }
}

TEST_F(ChoiceFileTest, FilesOfOtherListsAndProgramsGiveTheirFirstKFields) {
    const struct {
        const GameProfile* game;
        const char* what;
        std::string file;
        Table rows;
    } cases[] = {
        {&GameProfile::Vorel7(), "a hit list", "1\n01,05,12,20,28,33,37,1等\n", Table{kSetA}},
        {&GameProfile::Vorel7(), "a draw file", "1\n02,08,14,21,23,36,37,01,31\n",
         Table{{"02", "08", "14", "21", "23", "36", "37"}}},
        {&GameProfile::Vorel5(), "a seven-number list", "1\n01,05,12,20,28,33,37\n",
         Table{{"01", "05", "12", "20", "28"}}},
        {&GameProfile::Vorel7(), "a five-number list", "1\n01,05,12,20,28\n",
         Table{{"01", "05", "12", "20", "28", "", ""}}},
        {&GameProfile::Vorel6(), "a six-number hit list", "1\n02,09,14,21,25,31,5等\n",
         Table{{"02", "09", "14", "21", "25", "31"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name + " loading " + c.what);
        Open(*c.game);
        LoadText(c.file);
        EXPECT_EQ(ChoiceRows(), c.rows);
    }
}

TEST_F(ChoiceFileTest, AHitListExportedByTheHitWindowLoadsWithItsNumbersInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Open(*game);
        fw::testing::ClearMessageBoxes();
        const int k = game->numbers_per_set;
        // The draw: 01 to K, bonus numbers after them. The first set wins the first tier, the
        // second shares K − 1 numbers and the bonus, the third wins nothing.
        Texts draw, bonus, second, losing;
        for (int n = 1; n <= k; ++n) draw.push_back(game::TwoDigit(n));
        for (int b = 1; b <= game->bonus_numbers; ++b) bonus.push_back(game::TwoDigit(k + b));
        second = draw;
        second.back() = bonus[0];
        for (int n = 0; n < k; ++n) losing.push_back(game::TwoDigit(game->highest_number - n));
        test::AppendSet(losing);
        test::AppendSet(draw);
        test::AppendSet(second);
        Mainform::Instance().StrGrid->SetListIndex(0);
        test::ConfirmDraw(draw, bonus);
        ASSERT_EQ(test::HitRows().size(), 2u);

        const std::string path = files_.Path() + "/" + game->hit_list_file;
        fw::testing::QueueDialogAnswer(path);
        HitForm::Instance().CountLabel_MouseDown(0, 0);
        ASSERT_TRUE(std::filesystem::exists(path));

        Load(path);
        EXPECT_EQ(ChoiceRows(), (Table{draw, second}));
        EXPECT_EQ(ChoiceForm::Instance().StrGrid->Cell(0, k), "");
        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    }
}

TEST_F(ChoiceFileTest, ACancelledLoadKeepsTheListAndTurnsTheMarksOn) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.color_flag2 = false;
    fw::testing::QueueDialogAnswer(std::nullopt);
    choice.LoadButton_Action();
    EXPECT_EQ(ChoiceRows(), Table{kSetA});
    EXPECT_FALSE(test::ChoicePressedLamps().empty());
    EXPECT_TRUE(choice.color_flag2);
    EXPECT_TRUE(infoForm::Instance().Visible());

    // On an empty list after a reset, a cancelled load releases the lamps.
    choice.ResetButton_Action();
    choice.Number[3]->SetValue(true);
    fw::testing::QueueDialogAnswer(std::nullopt);
    choice.LoadButton_Action();
    EXPECT_TRUE(test::ChoicePressedLamps().empty());
    EXPECT_TRUE(choice.color_flag2);
}

TEST_F(ChoiceFileTest, AFileThatCannotBeReadSaysSoAndCountsAsCancelled) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.color_flag2 = false;

    Load(files_.Path() + "/missing.txt");

    EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"ファイルを読み込めません"});
    EXPECT_EQ(ChoiceRows(), Table{kSetA});
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
    EXPECT_TRUE(choice.color_flag2);
    EXPECT_TRUE(infoForm::Instance().Visible());
}

TEST_F(ChoiceFileTest, ASavedChoiceListLoadsBackAsItWasInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        fw::testing::ClearMessageBoxes();
        Table sets;
        for (int i = 0; i < 12; ++i) {
            Texts set;
            for (int k = 0; k < game->numbers_per_set; ++k)
                set.push_back(game::TwoDigit(1 + i + 3 * k));
            sets.push_back(set);
            test::Choose(form, set);
        }
        ChoiceForm& choice = ChoiceForm::Instance();
        // A text loaded from another file is written back exactly as it stands.
        choice.StrGrid->SetCell(3, 1, " 5");
        sets[3][1] = " 5";
        choice.StrGrid->SetListIndex(4);
        const std::string path = files_.Path() + "/" + game->choice_list_file;

        Save(path);

        ASSERT_FALSE(fw::testing::DialogRequests().empty());
        EXPECT_TRUE(fw::testing::DialogRequests().back().save);
        EXPECT_EQ(fw::testing::DialogRequests().back().type_name, "text/plain");
        EXPECT_EQ(fw::testing::DialogRequests().back().default_name, game->choice_list_file);
        std::string expected = "12\n";
        for (const Texts& set : sets) {
            for (size_t k = 0; k < set.size(); ++k) expected += (k > 0 ? "," : "") + set[k];
            expected += "\n";
        }
        EXPECT_EQ(files_.Read(game->choice_list_file), expected);
        // The save changes nothing in the window.
        EXPECT_EQ(choice.StrGrid->ListIndex(), 4);
        EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
        EXPECT_TRUE(infoForm::Instance().Visible());

        choice.ResetButton_Action();
        Load(path);
        EXPECT_EQ(ChoiceRows(), sets);
        EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 12");
        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    }
}

// Jump-and-choice runs add sets run after run, so a saved choice list may hold more sets than
// the most empty sets a short file is ever made up with: it loads back whole and saves back the
// same. (The set list's test takes the other two games; the reading is the same.)
TEST_F(ChoiceFileTest, AChoiceListOfMoreThanAHundredThousandSetsLoadsBackWhole) {
    constexpr int kSets = 100001;
    const GameProfile& profile = GameProfile::Vorel6();
    Mainform& form = Open(profile);
    fw::testing::ClearMessageBoxes();
    std::string file = std::to_string(kSets) + "\n";
    for (int i = 0; i < kSets; ++i) {
        for (int k = 0; k < profile.numbers_per_set; ++k) {
            if (k > 0) file += ',';
            file += game::TwoDigit((i + k * (i % 6 + 1)) % profile.highest_number + 1);
        }
        file += '\n';
    }
    test::Choose(form, test::SomeSet(profile, 0));

    LoadText(file);

    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    ChoiceForm& choice = ChoiceForm::Instance();
    ASSERT_EQ(choice.StrGrid->ListCount(), kSets);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 100001");
    // Saved again, the list gives the same file: every set is in its row.
    Save(files_.Path() + "/saved.txt");
    EXPECT_TRUE(files_.Read("saved.txt") == file) << "the list saved back differs";
}

TEST_F(ChoiceFileTest, ASaveThatCannotBeWrittenSaysSoAndLosesNothing) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    test::Choose(form, kSetB);
    const std::string old_file = files_.Write("choice.txt", "1\n01,02,03,04,05,06,07\n");
    const struct {
        const char* what;
        std::string path;
    } targets[] = {
        {"a folder below a file", old_file + "/choice.txt"},
        {"a folder", files_.Path()},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.what);
        fw::testing::ClearMessageBoxes();
        Save(target.path);
        EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"ファイルを保存できません"});
        EXPECT_EQ(ChoiceRows(), (Table{kSetA, kSetB}));
        EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
        EXPECT_EQ(files_.Read("choice.txt"), "1\n01,02,03,04,05,06,07\n");
        EXPECT_EQ(files_.Names(), Texts{"choice.txt"});
        EXPECT_TRUE(infoForm::Instance().Visible());
    }
}

TEST_F(ChoiceFileTest, ASaveWritesTheSetsListedWhenItStartedWhateverIsAddedMeanwhile) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    test::Choose(form, kSetB);
    test::SteppedScheduler stepped;
    // Another thread adds a choice at the save's first pause.
    fw::Thread run;
    run.Body = [] {
        ChoiceForm::Instance().ChoiceAppend_Func({"02", "04", "06", "08", "10", "12", "14"});
    };
    run.Run();

    Save(files_.Path() + "/choice.txt");
    ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !run.IsRunning(); }));

    EXPECT_EQ(ChoiceRows().size(), 3u);
    EXPECT_EQ(files_.Read("choice.txt"), "2\n01,05,12,20,28,33,37\n03,08,15,22,29,33,36\n");
}

TEST_F(ChoiceFileTest, ACancelledSaveWritesNothing) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    fw::testing::QueueDialogAnswer(std::nullopt);
    ChoiceForm::Instance().SaveButton_Action();
    EXPECT_TRUE(files_.Names().empty());
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    EXPECT_TRUE(infoForm::Instance().Visible());
}

// A command of the choice window run on a thread of its own, as from a click on it: its dialog
// stays on the screen for the test to act in, while the event loop goes on.
class CommandWithADialog {
  public:
    explicit CommandWithADialog(std::function<void()> command) {
        thread_.Body = [this, command] {
            command();
            done_ = true;
        };
        thread_.Run();
    }
    // The real dialog on the screen, waited for; nullptr when none came in time.
    QFileDialog* Dialog() const { return test::WaitForFileDialog(); }
    // Waits until the command has ended; false when it did not in time.
    bool Done() const {
        return test::RunEventLoopUntil([this] { return done_; });
    }

  private:
    fw::Thread thread_;
    bool done_ = false;
};

// The player saves the choice list in the real save dialog under a name typed without an
// extension, and finds it in the real load dialog's list under that name with ".txt".
TEST_F(ChoiceFileTest, AListSavedUnderANameWithoutExtensionIsListedByTheLoadDialog) {
    Mainform& form = Open();
    test::Choose(form, kSetA);
    test::Choose(form, kSetB);
    ChoiceForm& choice = ChoiceForm::Instance();
    // The program's file type, registered as at start-up; the real dialogs instead of the seam.
    struct RegisteredAsAtStartUp {
        RegisteredAsAtStartUp() { FileTypes::Initialize(); }
        ~RegisteredAsAtStartUp() { FileTypes::Release(); }
    } file_type;
    fw::testing::UseDialogAnswers(false);

    {
        CommandWithADialog save([&] { choice.SaveButton_Action(); });
        QFileDialog* dialog = save.Dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(files_.Path()));
        // Typed over the proposed name, which comes selected.
        for (const char c : std::string("mychoice")) QTest::keyClick(dialog->windowHandle(), c);
        test::KeyAsUser(dialog, Qt::Key_Return);
        ASSERT_TRUE(save.Done());
    }
    EXPECT_EQ(files_.Names(), Texts{"mychoice.txt"});
    EXPECT_EQ(files_.Read("mychoice.txt"), "2\n01,05,12,20,28,33,37\n03,08,15,22,29,33,36\n");

    choice.ResetButton_Action();
    CommandWithADialog load([&] { choice.LoadButton_Action(); });
    QFileDialog* dialog = load.Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->directory().absolutePath().toStdString(), files_.Path());
    // A double click on its row in the list.
    auto* view = dialog->findChild<QTreeView*>();
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    const QString saved = QString::fromStdString(files_.Path() + "/mychoice.txt");
    QRect row;
    ASSERT_TRUE(test::RunEventLoopUntil([&] {
        row = view->visualRect(model->index(saved));
        return row.isValid();
    })) << "the load dialog does not list mychoice.txt";
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       view->viewport()->mapTo(dialog, row.center()));
    ASSERT_TRUE(load.Done());
    EXPECT_EQ(ChoiceRows(), (Table{kSetA, kSetB}));
}

}  // namespace
