// Prize tiers: every possible set of each game against one draw falls into the tiers in the
// numbers the lottery's odds give, the result texts follow the tier tables, and cells are read as
// numbers, each drawn number counting once.
#include "match/prize_tier.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "game/number_text.h"

namespace {

using game::GameProfile;
using prize_tier::NumberMask;

// Calls `visit` with every K-number subset of 1 to M as a mask, in increasing mask order
// (the next larger integer with the same number of bits each time).
template <class Visit>
void ForEachSet(int highest, int numbers, Visit&& visit) {
    // NumberMask{1} makes the shift in the mask's own type: with highest at 37, shifting a plain
    // int would overflow. The walk uses bits 0 to highest - 1, so the first value that reaches bit
    // `highest` ends it. `numbers` must be at least 1, since an empty set has no lowest bit and
    // the division below would be by zero.
    const NumberMask end = NumberMask{1} << highest;
    NumberMask set = (NumberMask{1} << numbers) - 1;
    while (set < end) {
        visit(set);
        // Isolates the lowest bit that is set: 0b0110 gives 0b0010.
        const NumberMask lowest_bit = set & (~set + 1);
        // The addition carries through the lowest run of ones and sets the bit just above it:
        // 0b0110 + 0b0010 = 0b1000.
        const NumberMask ripple = set + lowest_bit;
        // The ones that the carry cleared, less the one that moved up, go back in at the bottom.
        // For 0b0110 the xor is 0b1110, shifted by two 0b0011, divided by the lowest bit 0b0001,
        // so the next set is 0b1001.
        set = (((ripple ^ set) >> 2) / lowest_bit) | ripple;
    }
}

// Joins the numbers with OR, so a repeated number adds nothing and an empty list gives 0.
NumberMask MaskOfNumbers(const std::vector<int>& numbers) {
    NumberMask mask = 0;
    for (int n : numbers) mask |= prize_tier::MaskOf(n);
    return mask;
}

struct TierCounts {
    const GameProfile* game;
    std::vector<int> draw_main;
    std::vector<int> draw_bonus;
    // Holds the winning tiers alone; the sets without a prize are what remains of all_sets.
    std::vector<long> sets_per_tier;  // tier 1 first
    long all_sets;                    // C(M, K)
};

// GoogleTest finds this by argument-dependent lookup and prints the game's name for a failing
// parameter instead of the bytes of the struct.
void PrintTo(const TierCounts& counts, std::ostream* out) {
    *out << counts.game->program_name;
}

class ExhaustiveTierCounts : public ::testing::TestWithParam<TierCounts> {};

TEST_P(ExhaustiveTierCounts, EverySetOfTheGameFallsIntoTheTiersByTheOdds) {
    const TierCounts& expected = GetParam();
    const GameProfile& game = *expected.game;
    const prize_tier::TierRules rules = prize_tier::TierRules::For(game);
    const prize_tier::DrawMasks draw{MaskOfNumbers(expected.draw_main),
                                     MaskOfNumbers(expected.draw_bonus)};

    // Slot 0 takes the sets without a prize and slot t the sets of tier t, hence one slot more
    // than there are tiers.
    std::vector<long> counts(static_cast<size_t>(game.lowest_tier) + 1, 0);
    long all_sets = 0;
    ForEachSet(game.highest_number, game.numbers_per_set, [&](NumberMask set) {
        // The tier is used as an index without a check, so GradeSet has to stay within 0 to
        // lowest_tier.
        ++counts[static_cast<size_t>(prize_tier::GradeSet(set, draw, rules).tier)];
        ++all_sets;
    });

    EXPECT_EQ(all_sets, expected.all_sets);
    // Comparing whole vectors also checks lowest_tier, as a length other than that of the expected
    // list fails.
    EXPECT_EQ(std::vector<long>(counts.begin() + 1, counts.end()), expected.sets_per_tier);
    // For the first game the winners add up to 393996, which leaves 10295472 - 393996 = 9901476
    // sets in slot 0.
    long winners = 0;
    for (long count : expected.sets_per_tier) winners += count;
    EXPECT_EQ(counts[0], expected.all_sets - winners);
}

// The counts are products of combinations. With 7 of 37 drawn and 2 bonus numbers, 28 numbers are
// neither: tier 2 has 7 * 2 = 14 sets, tier 3 has 7 * 28 = 196, and tier 4 has C(7,5) * C(30,2) =
// 21 * 435 = 9135, whatever its bonus hits. Which numbers are drawn does not matter, only how
// many.
INSTANTIATE_TEST_SUITE_P(
    Games, ExhaustiveTierCounts,
    ::testing::Values(
        TierCounts{&GameProfile::Vorel7(),
                   {3, 8, 14, 19, 25, 30, 36},
                   {11, 22},
                   {1, 14, 196, 9135, 142100, 242550},
                   10295472},
        TierCounts{&GameProfile::Vorel6(),
                   {2, 9, 17, 28, 35, 43},
                   {21},
                   {1, 6, 216, 9990, 155400},
                   6096454},
        TierCounts{&GameProfile::Vorel5(), {1, 7, 16, 24, 31}, {12}, {1, 5, 125, 3250}, 169911}),
    [](const ::testing::TestParamInfo<TierCounts>& info) { return info.param.game->program_name; });

// The text wrapper reads a set's cells the way the core is given them: over every set of ミニロト
// as two-digit texts both give the same grade.
TEST(PrizeTierTexts, AgreeWithTheCoreOverEveryMiniLotoSet) {
    const GameProfile& game = GameProfile::Vorel5();
    const std::vector<std::string> draw_main = {"01", "07", "16", "24", "31"};
    const std::vector<std::string> draw_bonus = {"12"};
    const prize_tier::DrawMasks draw{MaskOfNumbers({1, 7, 16, 24, 31}), MaskOfNumbers({12})};
    const prize_tier::TierRules rules = prize_tier::TierRules::For(game);

    // Differences are counted and checked once, so a wrong rule gives one failure instead of up to
    // 169911.
    long disagreements = 0;
    std::vector<std::string> cells;
    ForEachSet(game.highest_number, game.numbers_per_set, [&](NumberMask set) {
        // The vector is shared by all calls of the lambda, so the cells of the set before must go
        // first.
        cells.clear();
        // MaskOf decides which bit stands for n, so the test does not rely on a bit order of its
        // own.
        for (int n = 1; n <= game.highest_number; ++n) {
            if (set & prize_tier::MaskOf(n)) cells.push_back(game::TwoDigit(n));
        }
        const auto text_grade = prize_tier::Classify(cells, draw_main, draw_bonus, game).grade;
        if (text_grade != prize_tier::GradeSet(set, draw, rules)) ++disagreements;
    });
    EXPECT_EQ(disagreements, 0);
}

// The tier tables of the three games: main hits and bonus hits give the result and the mark.
struct TableRow {
    const GameProfile* game;
    int main_hits;
    int bonus_hits;
    std::string result;
    // The main hits of a losing set as a digit, or one space when it has none or when the set
    // wins.
    std::string mark;
};

TEST(PrizeTierTables, MainAndBonusHitsGiveTheResultAndTheMark) {
    const GameProfile* g7 = &GameProfile::Vorel7();
    const GameProfile* g6 = &GameProfile::Vorel6();
    const GameProfile* g5 = &GameProfile::Vorel5();
    // The rows stand on both sides of the places where a bonus hit matters: in the first game 6+1
    // is tier 2 and 6+0 tier 3, and 3+1 wins where 3+0 loses.
    const std::vector<TableRow> table = {
        {g7, 7, 0, "1等", " "},    {g7, 7, 2, "1等", " "},    {g7, 6, 1, "2等", " "},
        {g7, 6, 0, "3等", " "},    {g7, 5, 0, "4等", " "},    {g7, 5, 2, "4等", " "},
        {g7, 4, 1, "5等", " "},    {g7, 3, 1, "6等", " "},    {g7, 3, 2, "6等", " "},
        {g7, 3, 0, "ハズレ", "3"}, {g7, 2, 2, "ハズレ", "2"}, {g7, 1, 0, "ハズレ", "1"},
        {g7, 0, 2, "ハズレ", " "}, {g6, 6, 0, "1等", " "},    {g6, 5, 1, "2等", " "},
        {g6, 5, 0, "3等", " "},    {g6, 4, 0, "4等", " "},    {g6, 3, 0, "5等", " "},
        {g6, 3, 1, "5等", " "},    {g6, 2, 1, "ハズレ", "2"}, {g6, 1, 0, "ハズレ", "1"},
        {g6, 0, 1, "ハズレ", " "}, {g5, 5, 0, "1等", " "},    {g5, 4, 1, "2等", " "},
        {g5, 4, 0, "3等", " "},    {g5, 3, 0, "4等", " "},    {g5, 3, 1, "4等", " "},
        {g5, 2, 0, "ハズレ", "2"}, {g5, 1, 1, "ハズレ", "1"}, {g5, 0, 0, "ハズレ", " "},
    };
    for (const TableRow& row : table) {
        SCOPED_TRACE(row.game->program_name + " " + std::to_string(row.main_hits) + "+" +
                     std::to_string(row.bonus_hits));
        // The grade is filled by hand, not by GradeSet, so the table can also hold 7+2, nine hits
        // that no set of seven numbers can have.
        prize_tier::Grade grade;
        grade.main_hits = row.main_hits;
        grade.bonus_hits = row.bonus_hits;
        grade.tier = prize_tier::TierOf(row.main_hits, row.bonus_hits,
                                        prize_tier::TierRules::For(*row.game));
        EXPECT_EQ(prize_tier::ResultLabel(grade, *row.game), row.result);
        EXPECT_EQ(prize_tier::Mark(grade), row.mark);
    }
}

// Cells as a loaded list may hold them, against the ロト７ draw 03 08 14 19 25 30 36 + 11 22.
struct CellCase {
    std::string what;
    std::vector<std::string> cells;
    int main_hits;
    int bonus_hits;
    std::string result;
};

TEST(PrizeTierTexts, CellsAreReadAsNumbersAndEachDrawnNumberCountsOnce) {
    const std::vector<std::string> draw_main = {"03", "08", "14", "19", "25", "30", "36"};
    const std::vector<std::string> draw_bonus = {"11", "22"};
    // In the repeated case "03" stands three times but counts once, so with "19" and "25" it makes
    // 3 main hits. In the out-of-range case 38 is just past the highest number, 37, and
    // 99999999999 does not fit in 32 bits; only "03" matches.
    const std::vector<CellCase> cases = {
        {"one-digit cells match", {"3", "8", "14", "19", "25", "30", "36"}, 7, 0, "1等"},
        {"a repeated drawn number counts once",
         {"03", "03", "03", "19", "25", "01", "02"},
         3,
         0,
         "ハズレ"},
        {"repeats of one bonus number count once",
         {"03", "08", "14", "19", "25", "11", "11"},
         5,
         1,
         "4等"},
        {"empty, words and numbers out of range match nothing",
         {"", "abc", "38", "0", "-3", "99999999999", "03"},
         1,
         0,
         "ハズレ"},
        {"three main hits and a bonus", {"03", "08", "14", "01", "02", "04", "22"}, 3, 1, "6等"},
        {"six main hits and a bonus", {"03", "08", "14", "19", "25", "30", "11"}, 6, 1, "2等"},
        {"six main hits without", {"03", "08", "14", "19", "25", "30", "37"}, 6, 0, "3等"},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.what);
        const prize_tier::Classification result =
            prize_tier::Classify(c.cells, draw_main, draw_bonus, GameProfile::Vorel7());
        // The hits are checked beside the label because a label can hide a wrong count: 5+1 and
        // 5+2 are both 4等.
        EXPECT_EQ(result.grade.main_hits, c.main_hits);
        EXPECT_EQ(result.grade.bonus_hits, c.bonus_hits);
        EXPECT_EQ(result.result_label, c.result);
    }
}

}  // namespace
