/*
 * Checks the rules that colour the cells of a number strip: which gaps have a colour, which mark a
 * column gets from a set, and which number and background colours go with it. A set is a list of
 * positions, each a number less 1, and a column is marked through the neighbours of its position
 * in that list. Runs of three or more come first, then the gap to the number before, then the gap
 * to the number after. The expected values are tables of plain numbers, converted by PositionsOf
 * before the call.
 */
#include "windows/info/strip_marks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace strip_marks {
namespace {

// Positions of a set of numbers: number − 1 each.
std::vector<int32_t> PositionsOf(const std::vector<int>& numbers) {
    // Keeps order and duplicates as given, since the cases with a repeated number and with numbers
    // out of order depend on both.
    std::vector<int32_t> positions;
    for (int n : numbers) positions.push_back(n - 1);
    return positions;
}

// Works as long as no mark has the colour 0, because value_or(kNone) could not tell such a mark
// from a missing one.
constexpr game::Colour kNone = 0;  // stands for "no mark" in the tables below

TEST(GapColourTest, OneToSevenHaveColours) {
    // Gaps are 64 bits wide because the difference of two 32-bit positions can exceed 32 bits. The
    // cases go one step past each end of 1 to 7, and on to a negative and the largest value.
    const std::map<int64_t, std::optional<game::Colour>> cases = {
        {-1, {}},
        {0, {}},
        {1, kGap1},
        {2, kGap2},
        {3, kGap3},
        {4, kGap4},
        {5, kGap5},
        {6, kGap6},
        {7, kGap7},
        {8, {}},
        {std::numeric_limits<int64_t>::max(), {}},
    };
    for (const auto& [gap, colour] : cases) EXPECT_EQ(GapColour(gap), colour) << gap;
}

// The mark of every column of a strip for a set: the listed numbers' colours, no mark anywhere
// else.
TEST(MarkColourTest, SetsAndTheirMarks) {
    // In the set 1 8 16 17 25 33 37, number 16 is 8 above 8, which has no colour, so the gap of 1
    // to 17 is used. In 3 5 8 9 10 11 30, number 8 is 3 above 5, but its run of four goes before
    // the gap.
    const struct {
        const char* name;
        std::vector<int> set;
        std::map<int, game::Colour> marks;  // number -> colour, kNone for a number unmarked
    } cases[] = {
        {"adjacent pair, gap 2 beats gap 6, run of three, gap 8",
         {1, 2, 4, 10, 11, 12, 20},
         {{1, kGap1},
          {2, kGap1},
          {4, kGap2},
          {10, kRunOfThree},
          {11, kRunOfThree},
          {12, kRunOfThree},
          {20, kNone}}},
        {"gap to the smaller number wins, run of four",
         {3, 5, 8, 9, 10, 11, 30},
         {{3, kGap2},
          {5, kGap2},
          {8, kRunOfFour},
          {9, kRunOfFour},
          {10, kRunOfFour},
          {11, kRunOfFour},
          {30, kNone}}},
        {"gaps of 7, 1, 8 and 4",
         {1, 8, 16, 17, 25, 33, 37},
         {{1, kGap7}, {8, kGap7}, {16, kGap1}, {17, kGap1}, {25, kNone}, {33, kGap4}, {37, kGap4}}},
        {"seven in a row",
         {5, 6, 7, 8, 9, 10, 11},
         {{5, kRunOfFour},
          {6, kRunOfFour},
          {7, kRunOfFour},
          {8, kRunOfFour},
          {9, kRunOfFour},
          {10, kRunOfFour},
          {11, kRunOfFour}}},
        {"even numbers",
         {2, 4, 6, 8, 10, 12, 14},
         {{2, kGap2}, {4, kGap2}, {6, kGap2}, {8, kGap2}, {10, kGap2}, {12, kGap2}, {14, kGap2}}},
        {"gaps of 3 and 5, largest takes its previous gap",
         {1, 4, 9, 20, 28, 36, 37},
         {{1, kGap3}, {4, kGap3}, {9, kGap5}, {20, kNone}, {28, kNone}, {36, kGap1}, {37, kGap1}}},
        {"a number twice: that pair marks nothing",
         {3, 3, 5, 20, 30, 31, 37},
         {{3, kGap2}, {5, kGap2}, {20, kNone}, {30, kGap1}, {31, kGap1}, {37, kGap6}}},
        {"numbers out of order: negative gaps mark nothing",
         {20, 10, 30, 1, 37, 2, 15},
         {{20, kNone}, {10, kNone}, {30, kNone}, {1, kNone}, {37, kNone}, {2, kNone}, {15, kNone}}},
        {"six numbers (ロト６)",
         {40, 41, 42, 43, 1, 3},
         {{40, kRunOfFour},
          {41, kRunOfFour},
          {42, kRunOfFour},
          {43, kRunOfFour},
          {1, kGap2},
          {3, kGap2}}},
        {"five numbers (ミニロト)",
         {1, 2, 3, 10, 17},
         {{1, kRunOfThree}, {2, kRunOfThree}, {3, kRunOfThree}, {10, kGap7}, {17, kGap7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> positions = PositionsOf(c.set);
        // Runs over the 43 columns of the widest strip for each set, so a mark on a number that is
        // not in the set is found too.
        for (int column = 0; column < 43; ++column) {
            const auto mark = MarkColour(positions, column);
            const auto listed = c.marks.find(column + 1);
            const game::Colour expected = listed == c.marks.end() ? kNone : listed->second;
            EXPECT_EQ(mark.value_or(kNone), expected) << "number " << column + 1;
        }
    }
}

TEST(MarkColourTest, PositionsOutsideTheStripStillCountForTheirNeighbours) {
    // An empty or malformed number gives position −1: the number 2 shows the gap of 2 to it.
    const std::vector<int32_t> positions = {-1, 1, 20, 30};
    EXPECT_EQ(MarkColour(positions, 1), kGap2);
    EXPECT_EQ(MarkColour(positions, 0), std::nullopt);

    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<int32_t> extremes = {kMin, kMax, kMin, 5, 6};
    // Position 5 follows the smallest value, a gap far above 7, so the gap of 1 to 6 decides.
    EXPECT_EQ(MarkColour(extremes, 5), kGap1);
    // In 32 bits the step from kMax down to kMin would wrap to 1 and wrongly give kGap1; at full
    // width it is −4294967295 and marks nothing.
    EXPECT_EQ(MarkColour(extremes, kMax), std::nullopt);
}

// White numbers on the two dark marks, black on every other mark and where there is none.
TEST(NumberColourTest, WhiteOnlyOnTheTwoDarkMarks) {
    constexpr game::Colour kBlack = 0x000000;
    constexpr game::Colour kWhite = 0xFFFFFF;
    const struct {
        std::optional<game::Colour> mark;
        game::Colour number;
    } cases[] = {
        {kGap1, kBlack},      {kGap2, kBlack},        {kGap3, kBlack}, {kGap4, kBlack},
        {kGap5, kBlack},      {kGap6, kBlack},        {kGap7, kWhite}, {kRunOfThree, kBlack},
        {kRunOfFour, kWhite}, {std::nullopt, kBlack},
    };
    for (const auto& c : cases) {
        // The mark is printed in hexadecimal on a failure, with 0 for the case without a mark.
        EXPECT_EQ(NumberColour(c.mark), c.number) << std::hex << c.mark.value_or(0);
    }
}

// Rows alternate between the tint and white, and the two strips start on opposite colours, so
// their backgrounds differ in any row with the same index.
TEST(StripBackgroundTest, MainStripStripedChoiceStripTheOtherWay) {
    EXPECT_EQ(MainStripBackground(0), 0xEDF3FEu);
    EXPECT_EQ(MainStripBackground(1), 0xFFFFFFu);
    EXPECT_EQ(ChoiceStripBackground(0), 0xFFFFFFu);
    EXPECT_EQ(ChoiceStripBackground(1), 0xEDF3FEu);
}

}  // namespace
}  // namespace strip_marks
