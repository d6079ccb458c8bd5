// What a selection in the set list shows: the count text, the lamp panel, the recent-draw
// highlighting, the winning-numbers window's main strip and the strip's positions; and that a
// display paused on a thread never reads a row that a reset has removed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_selection.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;
using test::AddSet;
using test::MainStrip;
using test::Positions;
using test::PressedLamps;
using test::Strip;

// Position is the number less one with no range limit, the strip column is that position when it
// lies in 0 to 36, and a lamp also needs the plain or two-digit spelling. So " 5" has position 4
// and strip column 4 but no lamp, while "38" has position 37 and neither of the others.
TEST(SetListSelectionRulesTest, LampsReadTheExactTextAndTheStripItsValue) {
    const struct {
        const char* text;
        // "0.5" less one is -0.5, which becomes 0, whereas "0" gives -1. A value too large for 32
        // bits stops at 2147483647 instead of wrapping round.
        int32_t position;
        std::optional<int> lamp;
        std::optional<int> strip;
    } cases[] = {
        {"05", 4, 4, 4},    {"5", 4, 4, 4},
        {"01", 0, 0, 0},    {"37", 36, 36, 36},
        {"38", 37, {}, {}}, {"", -1, {}, {}},
        {"00", -1, {}, {}}, {"abc", -1, {}, {}},
        {" 5", 4, {}, 4},   {"5.0", 4, {}, 4},
        {"0.5", 0, {}, 0},  {"005", 4, {}, 4},
        {"-3", -4, {}, {}}, {"10", 9, 9, 9},
        {"0", -1, {}, {}},  {"99999999999", 2147483647, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set_list_selection::PositionValue(c.text), c.position) << '"' << c.text << '"';
        EXPECT_EQ(set_list_selection::LampIndex(c.text, 37), c.lamp) << '"' << c.text << '"';
        EXPECT_EQ(set_list_selection::StripColumn(c.text, 37), c.strip) << '"' << c.text << '"';
    }
}

class SetListSelectionTest : public test::MainWindowTest {};

TEST_F(SetListSelectionTest, ASelectedSetLightsItsLampsStripAndPositions) {
    Mainform& form = Open();
    AddSet(form, {"01", "02", "04", "06", "09", "10", "11"});
    AddSet(form, {"03", "08", "15", "22", "29", "33", "37"});
    // Row 0 is shown first so that its lamps, strip cells and positions are there to be replaced;
    // otherwise leftovers could not show up below.
    form.StrGrid->SetListIndex(0);
    form.StrGrid->SetListIndex(1);

    EXPECT_EQ(form.CountLabel->Text(), "セット数：2 / 2");
    // Nothing of the first set survives.
    EXPECT_EQ(PressedLamps(form), (std::vector<int>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(
        MainStrip(),
        Strip({{2, "03"}, {7, "08"}, {14, "15"}, {21, "22"}, {28, "29"}, {32, "33"}, {36, "37"}}));
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_TRUE(form.StrGrid->HasFocus());
}

TEST_F(SetListSelectionTest, OddCellsLightWhatTheirTextOrValueNames) {
    Mainform& form = Open();
    // One-digit, empty, "00", above the highest number, the same number twice in two forms, and a
    // value between 0 and 1.
    AddSet(form, {"7", "", "00", "38", "5", "05", "0.5"});
    form.StrGrid->SetListIndex(0);

    EXPECT_EQ(PressedLamps(form), (std::vector<int>{4, 6}));
    // "5" and "05" share column 4 and the later cell wins, so the strip shows "05" in the cell's
    // own spelling. "0.5" reaches column 0 by its value although it lights no lamp.
    EXPECT_EQ(MainStrip(), Strip({{0, "0.5"}, {4, "05"}, {6, "7"}}));
    // Positions keep the order of the cells, one entry for each, unusable texts included: "38"
    // gives 37, outside the strip's 0 to 36, and the empty cell and "00" give -1.
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{6, -1, -1, 37, 4, 4, 0}));
}

TEST_F(SetListSelectionTest, TheCountTextShowsThePositionInTheList) {
    Mainform& form = Open();
    // SomeSet repeats after four seeds, so row 4 holds the same numbers as row 0. The text has to
    // come from the row index, 4 + 1 = 5, and not from a search for the contents.
    for (int i = 0; i < 120; ++i) AddSet(form, test::SomeSet(game::Game(), i));
    form.StrGrid->SetListIndex(4);
    EXPECT_EQ(form.CountLabel->Text(), "セット数：5 / 120");
}

TEST_F(SetListSelectionTest, LosingTheSelectionSelectsAndShowsTheFirstRow) {
    Mainform& form = Open();
    AddSet(form, {"01", "02", "03", "04", "05", "06", "07"});
    AddSet(form, {"10", "11", "12", "13", "14", "15", "16"});
    form.StrGrid->SetListIndex(1);

    form.StrGrid->ClickRow(-1);  // a click below the rows

    EXPECT_EQ(form.StrGrid->ListIndex(), 0);
    EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 2");
    EXPECT_EQ(PressedLamps(form), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SetListSelectionTest, AnEmptyListLeavesTheDisplaysAsTheyWere) {
    Mainform& form = Open();
    AddSet(form, {"03", "08", "15", "22", "29", "33", "37"});
    form.StrGrid->SetListIndex(0);
    const int coloured = test::ColouredPanelLabels();

    form.StrGrid->DeleteAllRows();  // raises the selection change with no rows left

    // With no row left to select, the selection change writes nothing, so even the count text
    // keeps its old value; emptying the text is up to whoever removes the rows, as the reset does
    // in the last test.
    EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 1");
    EXPECT_EQ(PressedLamps(form), (std::vector<int>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(MainStrip()[36], "37");
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(test::ColouredPanelLabels(), coloured);
}

TEST_F(SetListSelectionTest, EachGameShowsItsOwnNumberOfPositions) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        std::vector<std::string> set;
        for (int k = 0; k < game->numbers_per_set; ++k) set.push_back(game::TwoDigit(k * 6 + 1));
        // The highest number replaces the last value so that the final lamp and strip column are
        // reached: five numbers up to 31 give 01, 07, 13, 19, 31.
        set.back() = game::TwoDigit(game->highest_number);
        AddSet(form, set);
        // No number of the set leads to 99, so a position that still holds it afterwards was not
        // written.
        form.mathG.fill(99);
        form.StrGrid->SetListIndex(0);

        std::vector<int> lamps;
        std::vector<int32_t> positions;
        for (const std::string& text : set) {
            lamps.push_back(game::TextToInt32(text) - 1);
            positions.push_back(game::TextToInt32(text) - 1);
        }
        EXPECT_EQ(PressedLamps(form), lamps) << game->program_name;
        EXPECT_EQ(Positions(form), positions) << game->program_name;
        EXPECT_EQ(MainStrip()[static_cast<size_t>(game->highest_number - 1)], set.back());
        // Positions beyond K are not the game's: left alone.
        for (size_t k = static_cast<size_t>(game->numbers_per_set); k < 7; ++k) {
            EXPECT_EQ(form.mathG[k], 99) << game->program_name;
        }
    }
}

// The stepping scheduler for the rest of a test.
struct SteppedFibers {
    // From here fibers advance only when the test calls RunReadyFibers, so a display can be held
    // at a chosen pause and looked at there.
    SteppedFibers() {
        fw::SetTimeSlice(0);
        fw::SetAutomaticScheduling(false);
    }
    // Done in the destructor because a failed ASSERT leaves the test early, and the tests after it
    // need automatic scheduling back.
    ~SteppedFibers() { fw::SetAutomaticScheduling(true); }
    static void RunUntilDone(const fw::Thread& thread) {
        // The limit turns a thread that never ends into a failed check at the caller instead of a
        // hanging test.
        for (int pass = 0; pass < 10000 && thread.IsRunning(); ++pass) fw::RunReadyFibers();
    }
};

TEST_F(SetListSelectionTest, ADisplayOnAThreadCompletesBetweenOtherWork) {
    Mainform& form = Open();
    AddSet(form, {"01", "02", "03", "04", "05", "06", "07"});
    AddSet(form, {"03", "08", "15", "22", "29", "33", "37"});
    form.StrGrid->SetListIndex(0);

    SteppedFibers stepped;
    fw::Thread thread;
    thread.Body = [&form] { form.StrGrid->SetListIndex(1); };
    thread.Run();
    fw::RunReadyFibers();
    ASSERT_TRUE(thread.IsRunning());  // paused in the lamp panel
    EXPECT_EQ(form.CountLabel->Text(), "セット数：2 / 2");
    // The count text is written before the lamps and the positions after them, so at this pause
    // the text already tells of row 1 while the positions are still those of row 0.
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));

    SteppedFibers::RunUntilDone(thread);
    ASSERT_FALSE(thread.IsRunning());
    EXPECT_EQ(PressedLamps(form), (std::vector<int>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(Positions(form), (std::vector<int32_t>{2, 7, 14, 21, 28, 32, 36}));
}

TEST_F(SetListSelectionTest, AResetWhileADisplayPausesOnAThreadEndsTheDisplayQuietly) {
    // Paused in the lamp panel, and paused in the strip.
    for (const int passes_before_reset : {1, 37 + 3}) {
        Mainform& form = Open();
        AddSet(form, {"01", "02", "03", "04", "05", "06", "07"});
        AddSet(form, {"03", "08", "15", "22", "29", "33", "37"});
        form.StrGrid->SetListIndex(0);

        SteppedFibers stepped;
        fw::Thread thread;
        thread.Body = [&form] { form.StrGrid->SetListIndex(1); };
        thread.Run();
        // One pass stops among the lamps; forty go beyond the 37 lamps and into the strip. Moving
        // or adding pauses in the display shifts where these counts land.
        for (int pass = 0; pass < passes_before_reset; ++pass) fw::RunReadyFibers();
        ASSERT_TRUE(thread.IsRunning());

        form.ResetButton_Action();  // its own pauses let the paused display go on
        // The display may still be waiting when the reset returns. It has to finish before the
        // checks, or a late write of its own would go unnoticed.
        SteppedFibers::RunUntilDone(thread);
        ASSERT_FALSE(thread.IsRunning());

        // Had the display read the removed row, it would have written positions of empty cells.
        EXPECT_EQ(Positions(form), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(PressedLamps(form).empty());
        EXPECT_EQ(MainStrip(), Strip({}));
        EXPECT_EQ(form.CountLabel->Text(), "セット数：0");
        EXPECT_EQ(test::ColouredPanelLabels(), 0);
    }
}

}  // namespace
