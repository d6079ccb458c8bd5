// What a selection in the choice list shows: the count text, the choice window's lamps (only the
// texts each column accepts), the choice strip by each number's value, and the strip's positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/main/main_window_fixture.h"

namespace {

using game::GameProfile;
using test::ChoicePositions;
using test::ChoicePressedLamps;
using test::ChoiceStrip;
using test::Strip;
using Texts = std::vector<std::string>;

// Gives these tests their own suite name over the shared fixture. Each test calls Open() before it
// touches ChoiceForm::Instance().
class ChoiceSelectionTest : public test::MainWindowTest {};

TEST_F(ChoiceSelectionTest, TheSelectedChoiceLightsItsLampsStripAndPositions) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    // The appended sets differ from the one to be checked, so lamps left over from an append would
    // show up in the comparisons below.
    for (int i = 0; i < 10; ++i) {
        choice.ChoiceAppend_Func({"02", "03", "04", "06", "07", "08", game::TwoDigit(10 + i)});
    }
    // Row 2 is rewritten cell by cell after it was appended. The selection change further down has
    // to read the cells as they stand then.
    choice.StrGrid->SetCell(2, 0, "01");
    for (int j = 1; j < 7; ++j) {
        choice.StrGrid->SetCell(2, j, Texts{"01", "05", "12", "20", "28", "33", "37"}[j]);
    }

    choice.StrGrid->SetListIndex(2);

    EXPECT_EQ(choice.CountLabel->Text(), "セット数：3 / 10");
    EXPECT_EQ(ChoicePressedLamps(), (std::vector<int>{0, 4, 11, 19, 27, 32, 36}));
    EXPECT_EQ(
        ChoiceStrip(),
        Strip({{0, "01"}, {4, "05"}, {11, "12"}, {19, "20"}, {27, "28"}, {32, "33"}, {36, "37"}}));
    EXPECT_EQ(ChoicePositions(), (std::vector<int32_t>{0, 4, 11, 19, 27, 32, 36}));
    EXPECT_TRUE(choice.StrGrid->HasFocus());
}

// The displays judge the same text differently. The lamp follows its column's text rule, while
// strip and position use the value cut to an integer, minus one: "3.7" in column 1 lights no lamp
// but fills strip cell 2.
TEST_F(ChoiceSelectionTest, OddCellsLightWhatTheirColumnAcceptsAndGoIntoTheStripByValue) {
    constexpr int32_t kSaturated = std::numeric_limits<int32_t>::max();
    const struct {
        const GameProfile* game;
        int column;
        const char* text;
        std::optional<int> lamp;
        // Empty when the value falls outside the strip: "38" in Vorel7 would be cell 37, but the
        // cells end at 36.
        std::optional<int> strip_cell;
        // Kept even outside the strip, so "38" gives 37. Texts worth zero give 0 − 1 = −1, and
        // "1e20" is held at the int32_t maximum instead of overflowing.
        int32_t position;
    } cases[] = {
        {&GameProfile::Vorel7(), 6, "5", 4, 4, 4},
        {&GameProfile::Vorel7(), 0, "5", {}, 4, 4},
        {&GameProfile::Vorel7(), 2, "38", {}, {}, 37},
        {&GameProfile::Vorel7(), 0, "00", {}, {}, -1},
        {&GameProfile::Vorel7(), 0, "", {}, {}, -1},
        {&GameProfile::Vorel7(), 0, "abc", {}, {}, -1},
        {&GameProfile::Vorel7(), 1, "3.7", {}, 2, 2},
        {&GameProfile::Vorel7(), 1, "1.5", {}, 0, 0},
        {&GameProfile::Vorel7(), 3, "1e20", {}, {}, kSaturated},
        {&GameProfile::Vorel6(), 5, "5", {}, 4, 4},
        {&GameProfile::Vorel6(), 5, "44", {}, {}, 43},
        {&GameProfile::Vorel6(), 5, "43", 42, 42, 42},
        {&GameProfile::Vorel5(), 4, "5", {}, 4, 4},
        {&GameProfile::Vorel5(), 4, "32", {}, {}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name + " \"" + c.text + "\" in column " +
                     std::to_string(c.column));
        Open(*c.game);
        // The other columns stay blank, so at most one lamp and one strip cell can be filled and
        // the other positions are −1.
        Texts set(static_cast<size_t>(c.game->numbers_per_set), "");
        set[static_cast<size_t>(c.column)] = c.text;
        // Appending alone is enough to update the displays; no selection call follows.
        ChoiceForm::Instance().ChoiceAppend_Func(set);

        EXPECT_EQ(ChoicePressedLamps(), c.lamp ? std::vector<int>{*c.lamp} : std::vector<int>{});
        EXPECT_EQ(ChoiceStrip(), c.strip_cell ? Strip({{*c.strip_cell, c.text}}) : Strip({}));
        std::vector<int32_t> positions(static_cast<size_t>(c.game->numbers_per_set), -1);
        positions[static_cast<size_t>(c.column)] = c.position;
        EXPECT_EQ(ChoicePositions(), positions);
    }
}

// The "5" in column 0 lights nothing there; the lamp comes from "05". Strip cell 4 takes the text
// of the later column, so "05" replaces "5", while the positions keep one entry per column,
// duplicates included.
TEST_F(ChoiceSelectionTest, OneNumberTwiceLightsOneLampAndTheLaterTextFillsTheStripCell) {
    Open();
    ChoiceForm::Instance().ChoiceAppend_Func({"5", "05", "05", "", "", "", ""});
    EXPECT_EQ(ChoicePressedLamps(), std::vector<int>{4});
    EXPECT_EQ(ChoiceStrip(), Strip({{4, "05"}}));
    EXPECT_EQ(ChoicePositions(), (std::vector<int32_t>{4, 4, 4, -1, -1, -1, -1}));
}

TEST_F(ChoiceSelectionTest, AClickBelowTheRowsSelectsAndShowsTheFirstRow) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.ChoiceAppend_Func({"01", "02", "03", "04", "05", "06", "07"});
    choice.ChoiceAppend_Func({"10", "11", "12", "13", "14", "15", "16"});
    choice.StrGrid->SetListIndex(1);

    // Row −1 stands for a click below the rows. Starting from row 1 makes the move to row 0
    // visible.
    choice.StrGrid->ClickRow(-1);

    EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 2");
    EXPECT_EQ(ChoicePressedLamps(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ChoiceSelectionTest, AnEmptyListLeavesTheDisplaysAsTheyWere) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.ChoiceAppend_Func({"03", "08", "15", "22", "29", "33", "37"});
    // Taken before the deletion, so the comparison at the end shows whether the selection change
    // without rows altered the number of coloured labels.
    const int coloured = test::ColouredPanelLabels();

    choice.StrGrid->DeleteAllRows();  // raises the selection change with no rows left

    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 1");
    EXPECT_EQ(ChoicePressedLamps(), (std::vector<int>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(ChoiceStrip()[36], "37");
    EXPECT_EQ(ChoicePositions(), (std::vector<int32_t>{2, 7, 14, 21, 28, 32, 36}));
    EXPECT_EQ(test::ColouredPanelLabels(), coloured);
}

}  // namespace
