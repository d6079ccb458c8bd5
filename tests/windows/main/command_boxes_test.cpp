// The messages of the jump commands hold the program: while "該当なし" or "既にチョイス" is up, the
// commands of the main window take no click, as a user gives them through the window system,
// until the box is dismissed.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_file.h"

namespace {

using game::GameProfile;
using Texts = std::vector<std::string>;

constexpr char kJumpChoiceIdle[] = "ジャンプ&&チョイス";
constexpr char kJumpChoiceRunning[] = "ジャンプ&&チョイス ストップ";

// `count` different sets of the game, each holding "01" as its smallest number.
std::vector<Texts> SetsFromOne(const GameProfile& game, int count) {
    std::mt19937 engine(3);
    std::set<Texts> seen;
    std::vector<Texts> sets;
    while (static_cast<int>(sets.size()) < count) {
        std::vector<int> others;
        for (int n = 2; n <= game.highest_number; ++n) others.push_back(n);
        std::shuffle(others.begin(), others.end(), engine);
        others.resize(static_cast<size_t>(game.numbers_per_set - 1));
        std::sort(others.begin(), others.end());
        Texts set{"01"};
        for (int n : others) set.push_back(game::TwoDigit(n));
        if (seen.insert(set).second) sets.push_back(set);
    }
    return sets;
}

class CommandBoxesTest : public test::MainWindowTest {
  protected:
    void SetUp() override { fw::testing::RecordMessageBoxes(false); }

    // The game's main window with 50 sets loaded by a click on ロード, as a user loads them.
    Mainform& OpenWithLoadedSets(const GameProfile& game) {
        Mainform& form = Open(game);
        sets_ = SetsFromOne(game, 50);
        std::string text;
        for (const std::string& line : set_list_file::FileLines(sets_)) text += line + "\n";
        list_file_ = files_.Write("sets.txt", text);
        fw::testing::QueueDialogAnswer(list_file_);
        test::ClickAsUser(form.LoadButton->Widget());
        EXPECT_TRUE(test::RunEventLoopUntil([&] { return form.StrGrid->ListCount() == 50; }));
        return form;
    }

    // Clicks on the commands that must not work while a box is up.
    static void ClickCommands(Mainform& form) {
        test::ClickAsUser(form.JumpButton->Widget());
        test::ClickAsUser(form.JumpChoiceButton->Widget());
        test::ClickAsUser(form.LoadButton->Widget());
        test::KeyAsUser(form.LoadButton->Widget(), Qt::Key_Q, Qt::ControlModifier);  // quit
    }

    test::TemporaryFolder files_;
    std::vector<Texts> sets_;
    std::string list_file_;
};

TEST_F(CommandBoxesTest, WhileNotFoundIsUpNoCommandOfTheMainWindowTakesAClick) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        fw::testing::ResetSeams();
        fw::testing::RecordMessageBoxes(false);
        Mainform& form = OpenWithLoadedSets(*game);
        ASSERT_EQ(fw::testing::DialogRequests().size(), 1u);
        form.JumpSelectPop->SetListIndex(2);  // 最小
        form.JumpMathPop->SetListIndex(1);    // "02": every set starts with "01"
        ASSERT_EQ(form.JumpMath, 2);

        test::ClickAsUser(form.JumpButton->Widget());
        QMessageBox* box = test::WaitForMessageBox("該当なし");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), game->main_window_title);

        ClickCommands(form);
        EXPECT_EQ(test::VisibleMessageBoxCount(), 1);
        EXPECT_FALSE(form.JumpChoiceThread.IsRunning());
        EXPECT_EQ(form.JumpChoiceText->Text(), kJumpChoiceIdle);
        EXPECT_EQ(fw::testing::DialogRequests().size(), 1u);  // no open dialog
        EXPECT_FALSE(fw::QuitRequested());
        EXPECT_TRUE(form.JumpThread.IsRunning());  // its thread waits for the box

        ASSERT_TRUE(test::DismissAsUser(box));
        ASSERT_TRUE(test::RunEventLoopUntil([&] { return !form.JumpThread.IsRunning(); }));
        // The commands work again.
        fw::testing::QueueDialogAnswer(std::nullopt);
        test::ClickAsUser(form.LoadButton->Widget());
        EXPECT_EQ(fw::testing::DialogRequests().size(), 2u);
    }
}

TEST_F(CommandBoxesTest, ARunWaitingInAlreadyChosenCannotBeStoppedOrRestartedByAClick) {
    fw::SetTimeSlice(3);  // the program's slice: the run's 5000 jumps go in slices
    Mainform& form = OpenWithLoadedSets(GameProfile::Vorel7());
    ChoiceForm& choice = ChoiceForm::Instance();
    // Every set is chosen already: each cycle ends in 5000 duplicates. Every jump draws the first
    // row, so only the first jump changes the selection and runs the selection display with its
    // highlighting; a display at each of the 5000 jumps would keep the box away for most of the
    // wait's deadline on a busy machine.
    fw::testing::SetRandomSource([] { return 0.0; });
    fw::testing::QueueDialogAnswer(list_file_);
    choice.LoadButton_Action();
    ASSERT_EQ(test::ChoiceRows(), sets_);

    test::ClickAsUser(form.JumpChoiceButton->Widget());
    ASSERT_EQ(form.JumpChoiceText->Text(), kJumpChoiceRunning);
    QPointer<QMessageBox> box = test::WaitForMessageBox("既にチョイス", test::kWaitDeadlineMs);
    ASSERT_FALSE(box.isNull());

    // A stop and a start, as a user clicks them: neither reaches the command.
    test::ClickAsUser(form.JumpChoiceButton->Widget());
    test::ClickAsUser(form.JumpChoiceButton->Widget());
    ClickCommands(form);
    EXPECT_EQ(form.JumpChoiceText->Text(), kJumpChoiceRunning);
    EXPECT_FALSE(form.JumpChoice_Flag);
    EXPECT_TRUE(form.JumpChoiceThread.IsRunning());
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(test::VisibleMessageBoxCount(), 1);
    EXPECT_FALSE(fw::QuitRequested());

    // The run ends its own way once the box is dismissed.
    ASSERT_TRUE(test::DismissAsUser(box));
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return !form.JumpChoiceThread.IsRunning(); }));
    EXPECT_EQ(form.JumpChoiceText->Text(), kJumpChoiceIdle);
    EXPECT_EQ(test::ChoiceRows(), sets_);
    EXPECT_EQ(test::VisibleMessageBoxCount(), 0);
}

}  // namespace
