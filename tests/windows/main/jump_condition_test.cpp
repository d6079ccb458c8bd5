// The jump condition's number lists and the numbers they stand for, in each game.
#include "windows/main/jump_condition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_profile.h"

namespace jump {
namespace {

using game::GameProfile;

// One condition in one game and the list it must give. Rows are compared as text, so the leading
// zero of "01" counts; opening_number is compared as a number.
struct ListCase {
    const GameProfile& game;
    int condition;
    size_t rows;
    const char* first;
    const char* last;
    const char* opening;  // the row selected after the rebuild
    int opening_number;   // the number that row stands for
};

// Feeds the list's opening row back into JumpNumberFor, so both functions must agree on the row
// order. For Vorel7 and kLargestNumber the rows run from "20" to "37", which makes 18; the opening
// row "37" is row 17 and must give 37.
TEST(JumpCondition, EachConditionOffersItsNumbersAndOpensOnItsRow) {
    const ListCase cases[] = {
        {GameProfile::Vorel7(), kSmallestNumber, 20, "01", "20", "01", 1},
        {GameProfile::Vorel7(), kAnyNumber, 37, "01", "37", "18", 18},
        {GameProfile::Vorel7(), kLargestNumber, 18, "20", "37", "37", 37},
        {GameProfile::Vorel6(), kSmallestNumber, 20, "01", "20", "01", 1},
        {GameProfile::Vorel6(), kAnyNumber, 43, "01", "43", "21", 21},
        {GameProfile::Vorel6(), kLargestNumber, 24, "20", "43", "43", 43},
        {GameProfile::Vorel5(), kSmallestNumber, 20, "01", "20", "01", 1},
        {GameProfile::Vorel5(), kAnyNumber, 31, "01", "31", "17", 17},
        {GameProfile::Vorel5(), kLargestNumber, 17, "15", "31", "31", 31},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.game.program_name + " condition " + std::to_string(c.condition));
        const auto list = NumberListFor(c.condition, c.game);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->rows.size(), c.rows);
        EXPECT_EQ(list->rows.front(), c.first);
        EXPECT_EQ(list->rows.back(), c.last);
        // The row is a signed value. Both bounds are asserted before the cast to size_t, which
        // would turn -1 into a huge index.
        ASSERT_GE(list->opening_row, 0);
        ASSERT_LT(list->opening_row, static_cast<int>(c.rows));
        EXPECT_EQ(list->rows[static_cast<size_t>(list->opening_row)], c.opening);
        EXPECT_EQ(JumpNumberFor(c.condition, list->opening_row, c.game), c.opening_number);
    }
}

TEST(JumpCondition, EveryRowStandsForTheNumberItShows) {
    for (const GameProfile* game : GameProfile::All()) {
        for (int condition : {kSmallestNumber, kAnyNumber, kLargestNumber}) {
            const auto list = NumberListFor(condition, *game);
            ASSERT_TRUE(list.has_value());
            for (size_t row = 0; row < list->rows.size(); ++row) {
                // std::stoi reads "01" as 1, so the row's own text supplies the expected value.
                // Row 0 of Vorel5's kLargestNumber list shows "15" and must give 15, not a number
                // counted from the row index.
                EXPECT_EQ(JumpNumberFor(condition, static_cast<int>(row), *game),
                          std::stoi(list->rows[row]))
                    << game->program_name << " condition " << condition << " row " << row;
            }
        }
    }
}

TEST(JumpCondition, NoConditionOffersOneBlankRowAndNoNumber) {
    const auto list = NumberListFor(kNoCondition, GameProfile::Vorel7());
    ASSERT_TRUE(list.has_value());
    // The blank row is a single space, so the list has one row that can be selected, yet that row
    // gives no number.
    EXPECT_EQ(list->rows, std::vector<std::string>{" "});
    EXPECT_EQ(list->opening_row, 0);
    EXPECT_EQ(JumpNumberFor(kNoCondition, 0, GameProfile::Vorel7()), std::nullopt);
}

TEST(JumpCondition, SeparatorAndMissingRowsChangeNothing) {
    const GameProfile& game = GameProfile::Vorel7();
    EXPECT_FALSE(NumberListFor(kSeparatorRow, game).has_value());
    EXPECT_FALSE(NumberListFor(-1, game).has_value());
    EXPECT_FALSE(NumberListFor(5, game).has_value());
    EXPECT_EQ(JumpNumberFor(kSeparatorRow, 0, game), std::nullopt);
    EXPECT_EQ(JumpNumberFor(-1, 0, game), std::nullopt);
    // A number row outside the condition's list, or no row at all.
    EXPECT_EQ(JumpNumberFor(kSmallestNumber, -1, game), std::nullopt);
    // Rows count from 0, so each list's size is its first row out of range: 20 rows end at row 19,
    // 37 at row 36 and 18 at row 17.
    EXPECT_EQ(JumpNumberFor(kSmallestNumber, 20, game), std::nullopt);
    EXPECT_EQ(JumpNumberFor(kAnyNumber, 37, game), std::nullopt);
    EXPECT_EQ(JumpNumberFor(kLargestNumber, 18, game), std::nullopt);
}

// The result is a zero-based last index: 5 sets give 4 and 50 sets give 49. Rows outside 0 to 3
// give no value.
TEST(JumpCondition, JumpChoiceCountsAreTheSetsMinusOne) {
    EXPECT_EQ(JumpChoiceLastIndexForRow(0), 4);
    EXPECT_EQ(JumpChoiceLastIndexForRow(1), 9);
    EXPECT_EQ(JumpChoiceLastIndexForRow(2), 24);
    EXPECT_EQ(JumpChoiceLastIndexForRow(3), 49);
    EXPECT_EQ(JumpChoiceLastIndexForRow(-1), std::nullopt);
    EXPECT_EQ(JumpChoiceLastIndexForRow(4), std::nullopt);
}

}  // namespace
}  // namespace jump
