// Saving the set list to a file and loading one back: a saved list loads back as it was, files of
// the other lists load too, and a bad file, a file that cannot be read and a save that cannot be
// written each say so and lose nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;
using test::AddSet;
using test::Rows;
using Table = std::vector<std::vector<std::string>>;

// Each test gets its own fixture object from googletest, and with it its own folder, so files
// written by one test cannot be seen by another. Save and Load run the real commands with a
// prepared dialog answer. SomeSets, FileOf and Loaded give the same sets as numbers, as file text
// and as the rows expected after a load.
class SetListFileCommandsTest : public test::MainWindowTest {
  protected:
    void Save(Mainform& form, const std::string& path) {
        // The answer has to be queued first, because the command asks for its path while it runs.
        fw::testing::QueueDialogAnswer(path);
        form.SaveButton_Action();
    }
    void Load(Mainform& form, const std::string& path) {
        fw::testing::QueueDialogAnswer(path);
        form.LoadButton_Action();
    }
    // Loads a file of the given bytes.
    void LoadText(Mainform& form, const std::string& bytes) {
        // Write hands back the full path of the file it made, which becomes the dialog's answer.
        Load(form, files_.Write("list.txt", bytes));
    }

    // `count` generated-looking sets of the game, each with a result and a mark.
    static Table SomeSets(const GameProfile& game, int count) {
        Table sets;
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> set;
            for (int k = 0; k < game.numbers_per_set; ++k) {
                // The remainder keeps the value below highest_number and the added 1 moves it into
                // 1 to highest_number. Set 0 has start 0 and step 1, so it reads 01, 02, 03; set 1
                // has start 7 and step 2, so it reads 08, 10, 12.
                set.push_back(game::TwoDigit((i * 7 + k * (i % 5 + 1)) % game.highest_number + 1));
            }
            sets.push_back(set);
        }
        return sets;
    }
    static void Fill(Mainform& form, const Table& sets) {
        for (const auto& set : sets) {
            AddSet(form, set);
            // The new set is the last row, so its index is the count less one.
            const int row = form.StrGrid->ListCount() - 1;
            // The result and the mark are filled so that a save which wrote them to the file would
            // no longer match FileOf.
            form.StrGrid->SetCell(row, game::Game().ResultColumn(), "ハズレ");
            form.StrGrid->SetCell(row, game::Game().MarkColumn(), "1");
        }
    }
    // The rows as a load gives them: the numbers, then empty result and mark cells.
    static Table Loaded(const Table& sets) {
        Table rows = sets;
        // Two cells are added to each row, so a set of seven numbers becomes a row of nine cells.
        // A load does not bring back results or marks.
        for (auto& row : rows) row.insert(row.end(), {"", ""});
        return rows;
    }
    static std::string FileOf(const Table& sets) {
        // The first line is the number of sets. One set of 01 and 05 gives "1", a line break,
        // "01,05" and a line break; no sets at all give "0" and a line break.
        std::string text = game::Str(sets.size()) + "\n";
        for (const auto& set : sets) {
            // The comma goes before each number but the first, so no line ends in one.
            for (size_t k = 0; k < set.size(); ++k) text += (k > 0 ? "," : "") + set[k];
            text += "\n";
        }
        return text;
    }

    test::TemporaryFolder files_;
};

TEST_F(SetListFileCommandsTest, ASavedListLoadsBackAsItWasInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        const Table sets = SomeSets(*game, 60);
        Fill(form, sets);
        const std::string path = files_.Path() + "/" + game->set_list_file;

        Save(form, path);
        // Ends the test when no dialog was asked for, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(fw::testing::DialogRequests().empty());
        EXPECT_TRUE(fw::testing::DialogRequests().back().save);
        EXPECT_EQ(fw::testing::DialogRequests().back().type_name, "text/plain");
        EXPECT_EQ(fw::testing::DialogRequests().back().default_name, game->set_list_file);
        // Only numbers are in the expected text, so the result and mark cells that Fill wrote must
        // stay out of the file.
        EXPECT_EQ(files_.Read(game->set_list_file), FileOf(sets)) << game->program_name;
        EXPECT_TRUE(infoForm::Instance().Visible());

        // The list is emptied in between, so the rows compared below can only come from the file.
        form.ResetButton_Action();
        Load(form, path);
        EXPECT_EQ(fw::testing::DialogRequests().back().type_name, "text/plain");
        EXPECT_EQ(Rows(form), Loaded(sets)) << game->program_name;
        EXPECT_EQ(form.StrGrid->ListIndex(), 0);
        // The label counts from 1, so row 0 of 60 reads 1 / 60.
        EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 60");
        // The first set holds 1, 2, 3 and so on without a repeat, so each of its numbers lights a
        // lamp of its own.
        EXPECT_EQ(test::PressedLamps(form).size(), static_cast<size_t>(game->numbers_per_set));
        // The reset above switched this flag off, so it is the load that switched it on.
        EXPECT_TRUE(form.color_flag1);
        EXPECT_TRUE(infoForm::Instance().Visible());
        // googletest evaluates the streamed part only when the check fails, and then there is at
        // least one box, so front() is never called on an empty list.
        EXPECT_TRUE(fw::testing::MessageBoxes().empty()) << fw::testing::MessageBoxes().front();
    }
}

TEST_F(SetListFileCommandsTest, ALoadPutsTheWindowIntoTheStateOfAListedSetList) {
    Mainform& form = Open();
    // Leftovers of an earlier draw and run: captions, a usable button and a time. The load has to
    // replace them all.
    form.match1Button->SetCaption("05");
    form.bonus1Button->SetCaption("09");
    form.match1Button->SetEnabled(true);
    form.TimerLabel->SetText("処理時間：00：01：02");

    // Fifty is the smallest list that switches the jump-and-choice command on, so this load sits
    // exactly on the limit.
    LoadText(form, FileOf(SomeSets(game::Game(), 50)));

    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：00：00：00");
    for (fw::BevelButton* button : {form.ResetButton, form.ChoiceButton, form.matchButton,
                                    form.JumpButton, form.JumpChoiceButton}) {
        EXPECT_TRUE(button->Enabled()) << button->Name();
    }
    // Save is the exception among the commands: the list is filled, but after a load it stays off
    // with a grey caption.
    EXPECT_FALSE(form.SaveButton->Enabled());
    EXPECT_EQ(form.SaveText->TextColor(), 0x999999u);
    // The number button shows its own place as a full-width digit again, no longer the drawn 05.
    EXPECT_EQ(form.match1Button->Caption(), "１");
    EXPECT_EQ(form.bonus1Button->Caption(), "★");
    EXPECT_EQ(form.bonus2Button->Caption(), "★");
    EXPECT_FALSE(form.match1Button->Enabled());
    for (int column = 0; column < game::Game().SetListColumnCount(); ++column) {
        EXPECT_EQ(form.StrGrid->ColumnSortDirection(column), 1);
    }

    // Fewer than fifty sets leave the jump-and-choice command as it was.
    LoadText(form, FileOf(SomeSets(game::Game(), 10)));
    EXPECT_EQ(form.StrGrid->ListCount(), 10);
    // Ten sets would not switch this on. It is still on from the load of fifty, which shows that a
    // short list does not switch it off either.
    EXPECT_TRUE(form.JumpChoiceButton->Enabled());
}

TEST_F(SetListFileCommandsTest, ACountLineThatAnnouncesNoSetsChangesNothing) {
    Mainform& form = Open();
    const Table sets = SomeSets(game::Game(), 3);
    Fill(form, sets);
    form.StrGrid->SetListIndex(2);
    form.SaveButton->SetEnabled(true);
    const Table before = Rows(form);
    const std::string count_text = form.CountLabel->Text();

    // None of these gives a count of at least one. A fraction is cut off, so 0.5 counts as 0, just
    // as 1.9 counts as 1 in the test of odd files.
    for (const char* count_line : {"0", "00", "-3", "abc", "", "0.5", "\x01\xFF\xFE\x00\x02"}) {
        // Boxes pile up from one load to the next. Without this the second pass would find two
        // messages where one is expected.
        fw::testing::ClearMessageBoxes();
        // The line below the count is a good set, so it is the count alone that makes the load
        // refuse the file.
        LoadText(form, std::string(count_line) + "\n01,02,03,04,05,06,07\n");

        EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"データがありません"}))
            << '"' << count_line << '"';
        EXPECT_EQ(Rows(form), before) << '"' << count_line << '"';
        EXPECT_EQ(form.StrGrid->ListIndex(), 2);
        EXPECT_EQ(form.CountLabel->Text(), count_text);
        EXPECT_TRUE(form.SaveButton->Enabled());
        // Here the flag stays off, unlike after a cancelled dialog or a file that cannot be read,
        // both of which leave it on.
        EXPECT_FALSE(form.color_flag1);
        EXPECT_TRUE(infoForm::Instance().Visible());
    }
}

TEST_F(SetListFileCommandsTest, SavingAnEmptyListWritesACountOfZeroThatLoadsAsNoData) {
    Mainform& form = Open();
    Save(form, files_.Path() + "/empty.txt");
    EXPECT_EQ(files_.Read("empty.txt"), "0\n");

    // Two sets are listed first so that the refused load has something it could lose.
    Fill(form, SomeSets(game::Game(), 2));
    Load(form, files_.Path() + "/empty.txt");
    EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"データがありません"}));
    EXPECT_EQ(form.StrGrid->ListCount(), 2);
}

TEST_F(SetListFileCommandsTest, OddFilesLoadWhatTheirLinesHold) {
    // Fills the table up with rows of seven empty cells. The result and mark cells are not part of
    // it, because the loop below adds them to the rows of each case.
    const auto made_up_to = [](Table rows, size_t count) {
        rows.resize(count, std::vector<std::string>(7));
        return rows;
    };
    // The expected rows hold the numbers only. For the count of 2147483647 the file has two lines,
    // so 99998 empty sets follow them to make 100000. The case with carriage returns expects a
    // last cell of plain 37, while the space in front of the 4 is kept.
    const struct {
        const char* what;
        std::string file;
        Table rows;
    } cases[] = {
        {"fewer lines than the count: empty sets make up the count",
         "3\n01,02,03,04,05,06,07\n08,09,10,11,12,13,14\n",
         {{"01", "02", "03", "04", "05", "06", "07"},
          {"08", "09", "10", "11", "12", "13", "14"},
          {"", "", "", "", "", "", ""}}},
        {"a count beyond every bound: the lines the file holds, then empty sets up to 100000",
         "2147483647\n01,02,03,04,05,06,07\n08,09,10,11,12,13,14\n",
         made_up_to({{"01", "02", "03", "04", "05", "06", "07"},
                     {"08", "09", "10", "11", "12", "13", "14"}},
                    100000)},
        {"lines after the counted ones are ignored",
         "1\n01,02,03,04,05,06,07\n08,09\n",
         {{"01", "02", "03", "04", "05", "06", "07"}}},
        {"short lines give empty cells, long lines their first fields",
         "2\n01,02,03\n01,02,03,04,05,06,07,08,09\n",
         {{"01", "02", "03", "", "", "", ""}, {"01", "02", "03", "04", "05", "06", "07"}}},
        {"a hit list file: its numbers without the tier and row number",
         "1\n01,05,11,19,23,30,37,6等,,12\n",
         {{"01", "05", "11", "19", "23", "30", "37"}}},
        {"one-digit and odd cells are kept as written",
         "1\r\n1,2,3, 4,abc,,37\r\n",
         {{"1", "2", "3", " 4", "abc", "", "37"}}},
        {"a fractional count is cut off",
         "1.9\n01,02,03,04,05,06,07\n",
         {{"01", "02", "03", "04", "05", "06", "07"}}},
    };
    for (const auto& c : cases) {
        // The window is opened anew for each case, so no rows or message boxes of the case before
        // take part in the checks.
        Mainform& form = Open();
        LoadText(form, c.file);
        Table expected = c.rows;
        for (auto& row : expected) row.insert(row.end(), {"", ""});
        EXPECT_EQ(Rows(form), expected) << c.what;
        // The total includes the empty sets: a file with two lines and a count of 3 shows 1 / 3.
        EXPECT_EQ(form.CountLabel->Text(),
                  "セット数：1 / " + game::Str(static_cast<int>(c.rows.size())))
            << c.what;
        EXPECT_TRUE(fw::testing::MessageBoxes().empty()) << c.what;
    }
}

// Sets gather over many generation runs, so a saved list may hold more sets than the most empty
// sets a short file is ever made up with: such a list loads back whole and saves back the same.
// The games with the most and the fewest numbers per set (the choice list's test takes the
// third; each load of so many sets takes seconds in a checked build).
TEST_F(SetListFileCommandsTest, AListOfMoreThanAHundredThousandSetsLoadsBackWhole) {
    // One more than the 100000 up to which empty sets are added, so a load that applied that bound
    // to real lines would lose the last set.
    constexpr int kSets = 100001;
    for (const GameProfile* game : {&GameProfile::Vorel7(), &GameProfile::Vorel5()}) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        const std::string file = FileOf(SomeSets(*game, kSets));
        // Two sets are listed beforehand. If the load added to the list and did not replace it,
        // the count would be 100003.
        Fill(form, SomeSets(*game, 2));

        LoadText(form, file);

        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
        ASSERT_EQ(form.StrGrid->ListCount(), kSets);
        EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 100001");
        // Saved again, the list gives the same file: every set is in its row.
        Save(form, files_.Path() + "/saved.txt");
        // A plain comparison, not EXPECT_EQ, because a failure would otherwise print both texts.
        // With seven numbers a line has 21 characters, which makes about two million in each text.
        EXPECT_TRUE(files_.Read("saved.txt") == file) << "the list saved back differs";
    }
}

TEST_F(SetListFileCommandsTest, OneDigitCellsLightTheirLamps) {
    Mainform& form = Open();
    LoadText(form, "1\n1,2,3,4,5,6,7\n");
    // Lamps count from 0, so the number 1 lights lamp 0 and the number 7 lamp 6. The cells need no
    // leading zero for that, and the strip shows the 7 without one.
    EXPECT_EQ(test::PressedLamps(form), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(test::MainStrip()[6], "7");
}

TEST_F(SetListFileCommandsTest, AChoiceFileOfSevenNumbersLoadsItsFirstSixInASixNumberGame) {
    Mainform& form = Open(GameProfile::Vorel6());
    LoadText(form, "2\n01,02,03,04,05,06,07\n10,20,30,40,41,42,43\n");
    // The seventh number of each line, 07 and 43, is dropped. The two empty cells at the end are
    // the result and the mark.
    EXPECT_EQ(Rows(form), (Table{{"01", "02", "03", "04", "05", "06", "", ""},
                                 {"10", "20", "30", "40", "41", "42", "", ""}}));
}

TEST_F(SetListFileCommandsTest, ABinaryFileLoadsNothingOrWhatItsLinesHold) {
    Mainform& form = Open();
    Fill(form, SomeSets(game::Game(), 2));
    const Table before = Rows(form);
    std::string binary;
    // 37 is odd, so the values run through all 256 bytes before they repeat, 16 times over in 4096
    // bytes. Line breaks, commas and zero bytes are therefore all among them.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) % 256);

    LoadText(form, binary);
    EXPECT_EQ(Rows(form), before);
    EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"データがありません"}));

    // A count line followed by bytes that are no text: its lines load as cells, nothing breaks.
    fw::testing::ClearMessageBoxes();
    LoadText(form, "2\n" + binary);
    // The bytes contain 16 line breaks, yet the count line asks for two sets and two rows are what
    // the list gets.
    EXPECT_EQ(form.StrGrid->ListCount(), 2);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

TEST_F(SetListFileCommandsTest, AFileThatCannotBeReadActsLikeACancelledDialog) {
    Mainform& form = Open();
    Fill(form, SomeSets(game::Game(), 2));
    const Table before = Rows(form);

    // Two ways to fail: a path where there is no file, and the folder itself, which exists but
    // cannot be read as a file.
    for (const std::string& path : {files_.Path() + "/missing.txt", files_.Path()}) {
        fw::testing::ClearMessageBoxes();
        // Switched off before each load, or the second pass would find the flag still on from the
        // first.
        form.color_flag1 = false;
        Load(form, path);
        EXPECT_EQ(fw::testing::MessageBoxes(),
                  (std::vector<std::string>{"ファイルを読み込めません"}))
            << path;
        EXPECT_EQ(Rows(form), before);
        EXPECT_TRUE(form.color_flag1);
        EXPECT_TRUE(infoForm::Instance().Visible());
    }
}

TEST_F(SetListFileCommandsTest, ACancelledLoadAfterAResetSwitchesTheStripMarksOn) {
    Mainform& form = Open();
    Fill(form, SomeSets(game::Game(), 2));
    form.StrGrid->SetListIndex(0);
    form.ResetButton_Action();
    // Switched on after the reset, so the empty lamps found below are not simply what the reset
    // left.
    form.Number[3]->SetValue(true);

    // An empty answer stands for a dialog that was cancelled.
    fw::testing::QueueDialogAnswer(std::nullopt);
    form.LoadButton_Action();

    EXPECT_EQ(form.StrGrid->ListCount(), 0);
    // The reset had switched the flag off, so even a load that is cancelled switches it on.
    EXPECT_TRUE(form.color_flag1);
    EXPECT_TRUE(test::PressedLamps(form).empty());
    EXPECT_TRUE(infoForm::Instance().Visible());
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

TEST_F(SetListFileCommandsTest, ASaveThatCannotBeWrittenSaysSoAndLosesNothing) {
    Mainform& form = Open();
    const Table sets = SomeSets(game::Game(), 4);
    Fill(form, sets);
    const Table before = Rows(form);
    files_.Write("plain.txt", "old contents\n");

    // A folder that cannot exist: below a regular file.
    Save(form, files_.Path() + "/plain.txt/list.txt");

    EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"ファイルを保存できません"}));
    EXPECT_EQ(Rows(form), before);
    EXPECT_EQ(files_.Read("plain.txt"), "old contents\n");
    // The winning-numbers window is hidden while the dialog is open and has to come back on the
    // failure path too.
    EXPECT_TRUE(infoForm::Instance().Visible());
}

TEST_F(SetListFileCommandsTest, ASaveOntoAFullDiskSaysSoAndKeepsTheOldFileAndTheList) {
    const std::string old_file = "3\nold\nold\nold\n";
    // Sixty sets of seven numbers take 21 characters a line, 1263 with the count line, so a room
    // of 600 runs out before half of the list is written.
    for (const long room : {0L, 600L}) {  // nothing fits; part of the list fits
        Mainform& form = Open();
        Fill(form, SomeSets(game::Game(), 60));
        const Table before = Rows(form);
        const std::string path = files_.Write("list.txt", old_file);

        // What the window shows afterwards comes back as the child's result, one bit each.
        const int result = test::RunInChildProcess(
            [&] {
                Save(form, path);
                return (fw::testing::MessageBoxes() ==
                                std::vector<std::string>{"ファイルを保存できません"}
                            ? 0
                            : 1) |
                       (Rows(form) == before ? 0 : 2) | (infoForm::Instance().Visible() ? 0 : 4);
            },
            room);

        // This has to come before the bit checks: -1 has all bits set and would be reported as
        // three separate failures.
        ASSERT_NE(result, -1) << room;
        EXPECT_FALSE(result & 1) << "no message box, room " << room;
        EXPECT_FALSE(result & 2) << "the list changed, room " << room;
        EXPECT_FALSE(result & 4) << "the winning-numbers window stayed hidden, room " << room;
        // The files are on disk and shared with the child, so they can be checked directly from
        // here.
        EXPECT_EQ(files_.Read("list.txt"), old_file) << room;
        // No second file may remain from the part that was written before the room ran out.
        EXPECT_EQ(files_.Names(), std::vector<std::string>{"list.txt"}) << room;
    }
}

TEST_F(SetListFileCommandsTest, ASaveOntoANamedPipeSaysSoAndLeavesThePipe) {
    Mainform& form = Open();
    Fill(form, SomeSets(game::Game(), 3));
    const Table before = Rows(form);
    const std::string pipe = files_.Path() + "/list.txt";
    // Nothing reads from this pipe. An ordinary blocking open for writing would wait for a reader
    // and the test would hang, so the save has to turn the target down without that.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

    Save(form, pipe);

    EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"ファイルを保存できません"}));
    EXPECT_EQ(Rows(form), before);
    // The pipe must still be a pipe; a save that moved a finished file over the path would have
    // turned it into a regular file.
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(files_.Names(), std::vector<std::string>{"list.txt"});
}

TEST_F(SetListFileCommandsTest, ASaveWhoseFlushToDiskOrCloseFailsSaysSoAndKeepsTheOldFile) {
    const std::string old_file = "3\nold\nold\nold\n";
    const struct {
        const char* name;
        fw::testing::SaveFault fault;
    } faults[] = {
        {"the flush to disk fails", fw::testing::SaveFault::kFlushToDiskFails},
        {"the close fails", fw::testing::SaveFault::kCloseFails},
    };
    // Both faults are tried twice, once with unnamed files used where the system offers them and
    // once with them refused, so the save has to clean up properly either way.
    for (const auto use :
         {fw::testing::UnnamedSaveFiles::kWhereOffered, fw::testing::UnnamedSaveFiles::kRefused}) {
        fw::testing::SetUnnamedSaveFiles(use);
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(fault.name) + (use == fw::testing::UnnamedSaveFiles::kRefused
                                                        ? ", no unnamed file"
                                                        : ""));
            Mainform& form = Open();
            Fill(form, SomeSets(game::Game(), 20));
            const Table before = Rows(form);
            // The old file is written afresh in each pass, so damage done by one fault cannot
            // carry over into the check of the next.
            const std::string path = files_.Write("list.txt", old_file);
            fw::testing::SetSaveFault(fault.fault);

            Save(form, path);

            EXPECT_EQ(fw::testing::MessageBoxes(),
                      (std::vector<std::string>{"ファイルを保存できません"}));
            EXPECT_EQ(Rows(form), before);
            EXPECT_EQ(files_.Read("list.txt"), old_file);
            // With unnamed files refused, a named helper file left in the folder after the failure
            // would show up in this list.
            EXPECT_EQ(files_.Names(), std::vector<std::string>{"list.txt"});
            EXPECT_TRUE(infoForm::Instance().Visible());
            // The fault is lifted and the message removed at the end of the pass, because a
            // leftover message would make the next pass see two.
            fw::testing::SetSaveFault(fw::testing::SaveFault::kNone);
            fw::testing::ClearMessageBoxes();
        }
    }
}

TEST_F(SetListFileCommandsTest, ATargetThatTurnsIntoAPipeOrAFolderDuringTheSaveIsLeftAsItIs) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        Mainform& form = Open();
        Fill(form, SomeSets(game::Game(), 20));
        const std::string path = files_.Write("list.txt", "3\nold\nold\nold\n");
        test::SteppedScheduler stepped;
        // Another program puts something else in the file's place at the save's first pause.
        fw::Thread other;
        other.Body = [&] {
            // The old file has to go first, since neither a pipe nor a folder can be created under
            // a name that is taken.
            std::filesystem::remove(path);
            if (pipe) {
                ::mkfifo(path.c_str(), 0644);
            } else {
                std::filesystem::create_directory(path);
            }
        };
        // Started before the save, but with stepped scheduling its body waits until the save first
        // gives way.
        other.Run();

        Save(form, path);
        // Lets the other thread finish before its result is checked. The limit of 1000 steps turns
        // a thread that hangs into a failed test.
        ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !other.IsRunning(); }, 1000));

        EXPECT_EQ(fw::testing::MessageBoxes(),
                  (std::vector<std::string>{"ファイルを保存できません"}));
        // symlink_status does not follow links, so it reports what stands at the path itself.
        EXPECT_EQ(std::filesystem::symlink_status(path).type(),
                  pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
        if (!pipe) {
            // The folder must also be empty: the save may not have put its file inside it.
            EXPECT_TRUE(std::filesystem::is_empty(path));
        }
        EXPECT_EQ(files_.Names(), std::vector<std::string>{"list.txt"});
        // Removes the pipe or the empty folder so that the next pass can write a regular file
        // under the same name.
        std::filesystem::remove(path);
        fw::testing::ClearMessageBoxes();
    }
}

TEST_F(SetListFileCommandsTest, ASaveReplacesAnOldFileAndACancelledOneWritesNothing) {
    Mainform& form = Open();
    const Table sets = SomeSets(game::Game(), 2);
    Fill(form, sets);
    files_.Write("list.txt", "5\nold\nold\nold\nold\nold\n");

    // The cancelled save comes first, while the old contents are still there to be compared.
    fw::testing::QueueDialogAnswer(std::nullopt);
    form.SaveButton_Action();
    EXPECT_EQ(files_.Read("list.txt"), "5\nold\nold\nold\nold\nold\n");
    EXPECT_TRUE(infoForm::Instance().Visible());

    Save(form, files_.Path() + "/list.txt");
    EXPECT_EQ(files_.Read("list.txt"), FileOf(sets));
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

// Cancels the next real dialog once it is open, noting whether the winning-numbers window was
// shown meanwhile.
class DialogCanceller {
  public:
    DialogCanceller() {
        // The commands return only after their dialog has closed, so the cancelling has to happen
        // from inside. A modal dialog runs an event loop of its own, and the timer keeps firing in
        // it. The timer is a member, so its connection ends together with the object the lambda
        // points to.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Until a dialog is open there is no active modal widget, the cast gives null and the
            // tick does nothing.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Read before the dialog is dismissed, because the window comes back once the
                // command carries on.
                info_shown_while_open_ = infoForm::Instance().Visible();
                cancelled_ = true;
                // Stopped before the dialog closes, so one canceller dismisses one dialog.
                timer_.stop();
                dialog->reject();
            }
        });
        timer_.start(5);
    }
    bool cancelled() const { return cancelled_; }
    bool info_shown_while_open() const { return info_shown_while_open_; }

  private:
    QTimer timer_;
    bool cancelled_ = false;
    // Starts as true, the value that fails the test, so a canceller that met no dialog cannot look
    // like a success.
    bool info_shown_while_open_ = true;
};

TEST_F(SetListFileCommandsTest, TheWinningNumbersWindowIsHiddenWhileADialogIsOpen) {
    Mainform& form = Open();
    Fill(form, SomeSets(game::Game(), 2));
    // Real dialogs open from here on, so without a canceller each command would wait for a user.
    fw::testing::UseDialogAnswers(false);
    for (const bool save : {true, false}) {
        // A new canceller for each command, since its timer stops for good after one dialog.
        DialogCanceller canceller;
        if (save) {
            form.SaveButton_Action();
        } else {
            form.LoadButton_Action();
        }
        ASSERT_TRUE(canceller.cancelled()) << save;
        EXPECT_FALSE(canceller.info_shown_while_open()) << save;
        EXPECT_TRUE(infoForm::Instance().Visible()) << save;
    }
    EXPECT_EQ(form.StrGrid->ListCount(), 2);
}

TEST_F(SetListFileCommandsTest, ALoadEndsAGeneratorThatIsStillFinishingItsRun) {
    Mainform& form = Open();
    // With no time slice and no automatic scheduling, the generator gets its turns where the code
    // gives way or runs the ready fibers, which makes the order of events repeatable.
    fw::SetTimeSlice(0);
    fw::SetAutomaticScheduling(false);
    // A generator that was stopped but is still at work on its set: it would append it.
    form.Generate.Body = [&form] {
        // The loop has no end and does not look at Generate_Flag, so a stop request alone would
        // not finish it.
        for (;;) {
            fw::Yield();
            AddSet(form, {"36", "36", "36", "36", "36", "36", "36"});
        }
    };
    form.Generate.Run();
    // Gives the generator its first turn, so the load meets one that is already under way.
    fw::RunReadyFibers();
    ASSERT_TRUE(form.Generate.IsRunning());

    const Table sets = SomeSets(game::Game(), 3);
    LoadText(form, FileOf(sets));
    // A generator that had survived the load would get its turns here and append a row of 36s,
    // which the comparison of the rows would show.
    for (int pass = 0; pass < 5; ++pass) fw::RunReadyFibers();
    fw::SetAutomaticScheduling(true);

    EXPECT_FALSE(form.Generate.IsRunning());
    EXPECT_EQ(Rows(form), Loaded(sets));
}

}  // namespace
