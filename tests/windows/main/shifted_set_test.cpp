// The shifted set over plain rows: the offset draw, the test whether a row can be shifted at
// all, and the shift's attempts, pauses and ends.
#include "windows/main/shifted_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "test_support.h"

namespace jump {
namespace {

using Texts = std::vector<std::string>;

TEST(ShiftOffset, MinusThreeIsTwiceAsLikelyAsEachOtherOffset) {
    const std::pair<double, int32_t> cases[] = {
        {0.0, -3}, {0.124, -3}, {0.125, -3}, {0.2499, -3}, {0.25, -2},     {0.375, -1},
        {0.5, 0},  {0.625, 1},  {0.75, 2},   {0.875, 3},   {0.9999999, 3},
    };
    for (const auto& [value, offset] : cases) EXPECT_EQ(ShiftOffset(value), offset) << value;

    // Over evenly spread values: 2 in 8 give -3, 1 in 8 each of the others.
    std::map<int32_t, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[ShiftOffset((i + 0.5) / 8000)];
    EXPECT_EQ(counts,
              (std::map<int32_t, int>{
                  {-3, 2000}, {-2, 1000}, {-1, 1000}, {0, 1000}, {1, 1000}, {2, 1000}, {3, 1000}}));
}

TEST(CanShift, OnlyRowsWithSomeValidShiftedForm) {
    struct Case {
        std::vector<int64_t> numbers;
        int32_t highest;
        bool can;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 37, true},
        {{1, 1, 1, 1, 1, 1, 1}, 37, false},  // seven numbers in 01 to 04
        {{1, 1, 1, 1, 20}, 31, true},        // four in 01 to 04, exactly
        {{1, 1, 1, 1, 1}, 31, false},
        {{10, 10, 10, 10, 10, 10, 10}, 37, true},  // 07 to 13, one each
        {{34, 2, 3, 4, 10}, 31, true},             // M + 3 can still become M
        {{35, 2, 3, 4, 10}, 31, false},            // M + 4 cannot
        {{-2, 5, 9, 13, 17, 21}, 43, true},        // -2 can still become 1
        {{-3, 5, 9, 13, 17, 21}, 43, false},
        {{2147483647, 1, 2, 3, 4}, 31, false},
        {{-2147483648LL, 1, 2, 3, 4}, 31, false},
        {{43, 43, 43, 43, 42, 42}, 43, false},  // six numbers in 39 to 43
        {{43, 43, 43, 43, 42, 36}, 43, true},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (int64_t n : c.numbers) shown += std::to_string(n) + " ";
        EXPECT_EQ(CanShift(c.numbers, c.highest), c.can) << shown << "M = " << c.highest;
    }
}

// Rows whose windows (each number's reach of -3 to +3, within 1 to M) overlap near 1 and near M,
// where a window that reaches further may not take a value that a narrower one needs. Each row is
// five numbers, with far-apart middle numbers added up to the game's K; every order of the
// numbers is decided alike.
TEST(CanShift, DecidesEveryOrderOfCrowdedNumbersNearOneAndNearTheHighestInEachGame) {
    struct Case {
        std::vector<int64_t> low_numbers;   // as given
        std::vector<int64_t> high_numbers;  // counted down from M: 0 is M, 1 is M - 1, -1 is M + 1
        bool can;
        const char* what;
    };
    const Case cases[] = {
        {{2, 1, 1, 1, 1}, {}, true, "four in 01 to 04, the fifth takes 05"},
        {{4, 1, 1, 1, 1}, {}, true, "four in 01 to 04, the fifth takes one of 05 to 07"},
        {{4, -2, -1, 0, 1}, {}, true, "01, 01 to 02, 01 to 03, 01 to 04, then 05 to 07"},
        {{3, 2, 1, 1, 1}, {}, true, "three in 01 to 04, the others up to 06"},
        {{2, 2, 1, 1, 1}, {}, true, "01 to 05, exactly"},
        {{2, 1, 1, 0, 0}, {}, true, "01 to 05, exactly, from three kinds of window"},
        {{1, 1, 0, 0, -1}, {}, false, "five numbers in 01 to 04, some given below 01"},
        {{1, 1, 1, 1, 1}, {}, false, "five numbers in 01 to 04"},
        {{4, -2, -2, 1, 1}, {}, false, "two numbers that can only become 01"},
        {{}, {3, 0, 0, 0, 0}, true, "four in M - 3 to M, the fifth below them"},
        {{}, {1, 0, 0, 0, 0}, true, "four in M - 3 to M, the fifth takes M - 4"},
        {{}, {3, -3, -2, -1, 0}, true, "M, M - 1 to M, M - 2 to M, M - 3 to M, then lower"},
        {{}, {1, 1, 0, 0, 0}, true, "M - 4 to M, exactly"},
        {{}, {0, 0, -1, -1, -2}, false, "five numbers in M - 3 to M, some given above M"},
        {{}, {0, 0, 0, 0, 0}, false, "five numbers in M - 3 to M"},
        {{}, {3, -3, -3, 0, 0}, false, "two numbers that can only become M"},
        {{2, 1, 1}, {1, 0}, true, "both ends at once"},
        {{1, 1, 1, 1}, {-3}, true, "01 to 04 and M"},
    };
    for (const game::GameProfile* game : game::GameProfile::All()) {
        const int32_t highest = game->highest_number;
        // Middle numbers whose windows meet neither end's nor each other's.
        const std::vector<int64_t> middle = {12, 19};
        for (const Case& c : cases) {
            std::vector<int64_t> numbers = c.low_numbers;
            for (int64_t below : c.high_numbers) numbers.push_back(highest - below);
            for (size_t i = 0; numbers.size() < static_cast<size_t>(game->numbers_per_set); ++i) {
                numbers.push_back(middle[i]);
            }
            std::sort(numbers.begin(), numbers.end());
            do {
                std::string shown;
                for (int64_t n : numbers) shown += std::to_string(n) + " ";
                ASSERT_EQ(CanShift(numbers, highest), c.can)
                    << game->program_name << ": " << c.what << ": " << shown;
            } while (std::next_permutation(numbers.begin(), numbers.end()));
        }
    }
}

// A site with a scripted row, random values and stop request; counts what the shift asks.
class ScriptedSite : public ShiftSite {
  public:
    std::optional<Texts> SelectedSet() override {
        ++rows_read;
        return row ? row() : std::nullopt;
    }
    double Random() override {
        ++random_values;
        return random();
    }
    void Pause() override { ++pauses; }
    bool StopRequested() override {
        // A shift that keeps drawing long after any valid row would have ended fails the test
        // instead of holding it.
        if (std::chrono::steady_clock::now() > deadline_) {
            ADD_FAILURE() << "the shift is still drawing after " << rows_read << " attempts";
            return true;
        }
        return stop && stop();
    }

    std::function<std::optional<Texts>()> row;
    std::function<double()> random = [] { return 0.5; };  // offset 0
    std::function<bool()> stop;
    int rows_read = 0;
    int random_values = 0;
    int pauses = 0;

  private:
    std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(test::kWaitDeadlineMs);
};

std::optional<Texts> Fixed(Texts texts) {
    return texts;
}

TEST(ShiftedSet, NoOffsetGivesTheSetItselfAsTwoDigitTextsInOrder) {
    ScriptedSite site;
    site.row = [] { return Fixed({"12", "5", "31", "07", "9"}); };  // as a loaded file may hold
    EXPECT_EQ(ShiftedSet(site, 31), (Texts{"05", "07", "09", "12", "31"}));
    EXPECT_EQ(site.random_values, 5);
    EXPECT_EQ(site.pauses, 10);  // one per offset, one per text
}

TEST(ShiftedSet, CloseNumbersMayChangeOrderAndTheResultIsSorted) {
    ScriptedSite site;
    site.row = [] { return Fixed({"10", "11", "20", "25", "30", "33", "36"}); };
    // 10 + 3, 11 - 3, then no offset.
    const std::vector<double> values = {0.9, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5};
    site.random = [&, i = 0]() mutable { return values[static_cast<size_t>(i++)]; };
    EXPECT_EQ(ShiftedSet(site, 37), (Texts{"08", "13", "20", "25", "30", "33", "36"}));
}

TEST(ShiftedSet, TheLowestRowOfVorel7AlwaysEndsWithSevenNumbersOfOneToTen) {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int run = 0; run < 200; ++run) {
        ScriptedSite site;
        site.row = [] { return Fixed({"01", "02", "03", "04", "05", "06", "07"}); };
        site.random = [&] { return uniform(engine); };
        const std::optional<Texts> shifted = ShiftedSet(site, 37);
        ASSERT_TRUE(shifted.has_value());
        ASSERT_EQ(shifted->size(), 7u);
        for (size_t k = 0; k < 7; ++k) {
            EXPECT_GE((*shifted)[k], "01");
            EXPECT_LE((*shifted)[k], "10");
            if (k > 0) {
                EXPECT_LT((*shifted)[k - 1], (*shifted)[k]);
            }
        }
        // Each failed attempt drew seven offsets and read the row again.
        EXPECT_EQ(site.random_values, 7 * site.rows_read);
    }
}

TEST(ShiftedSet, EveryAttemptReadsTheRowAgainWithFreshOffsets) {
    ScriptedSite site;
    int reads = 0;
    site.row = [&] {
        ++reads;
        return reads == 1 ? Fixed({"01", "02", "03", "04", "05"})
                          : Fixed({"11", "12", "13", "14", "15"});
    };
    // The first attempt moves 01 below 1 and fails; the second keeps every number.
    site.random = [&, i = 0]() mutable { return i++ == 0 ? 0.0 : 0.5; };
    EXPECT_EQ(ShiftedSet(site, 31), (Texts{"11", "12", "13", "14", "15"}));
    EXPECT_EQ(site.rows_read, 2);
}

TEST(ShiftedSet, NoNumberAboveTheGamesHighestIsEverGivenInEachGame) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        const int32_t highest = game->highest_number;
        const int32_t count = game->numbers_per_set;
        // The K highest numbers of the game.
        Texts row;
        for (int32_t n = highest - count + 1; n <= highest; ++n) row.push_back(std::to_string(n));

        // M + 1 at the first attempt: the whole row is drawn again, here with no offsets.
        ScriptedSite site;
        site.row = [&] { return row; };
        site.random = [&, i = 0]() mutable { return ++i == count ? 0.625 : 0.5; };  // +1 last
        EXPECT_EQ(ShiftedSet(site, highest), row);
        EXPECT_EQ(site.rows_read, 2);

        // Random offsets: M + 1 to M + 3 come up often, and never get through.
        std::mt19937_64 engine(static_cast<uint64_t>(highest));
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (int run = 0; run < 100; ++run) {
            ScriptedSite random_site;
            random_site.row = [&] { return row; };
            random_site.random = [&] { return uniform(engine); };
            const std::optional<Texts> shifted = ShiftedSet(random_site, highest);
            ASSERT_TRUE(shifted.has_value());
            for (const std::string& text : *shifted) {
                EXPECT_LE(std::stoi(text), highest) << text;
                EXPECT_GE(std::stoi(text), highest - count + 1 - kLargestShift) << text;
            }
        }
    }
}

TEST(ShiftedSet, ARowThatCannotBeShiftedEndsWithoutDrawing) {
    const Texts rows[] = {
        {"01", "01", "01", "01", "01", "01", "01"},
        {"01", "02", "03", "04", "05", "06", "41"},  // beyond M + 3
        {"", "", "", "", "", "", ""},                // every cell stands for 0
    };
    for (const Texts& row : rows) {
        ScriptedSite site;
        site.row = [&] { return row; };
        EXPECT_EQ(ShiftedSet(site, 37), std::nullopt) << row.back();
        EXPECT_EQ(site.random_values, 0);
    }
}

TEST(ShiftedSet, AVanishedSelectionEndsTheShift) {
    ScriptedSite site;
    int reads = 0;
    site.row = [&]() -> std::optional<Texts> {
        if (++reads > 1) return std::nullopt;
        return Texts{"01", "02", "03", "04", "05"};
    };
    site.random = [] { return 0.0; };  // every attempt fails
    EXPECT_EQ(ShiftedSet(site, 31), std::nullopt);
    EXPECT_EQ(site.rows_read, 2);
}

TEST(ShiftedSet, AStopRequestIsHonouredBeforeTheNextAttempt) {
    ScriptedSite site;
    site.row = [] { return Fixed({"01", "02", "03", "04", "05"}); };
    site.random = [] { return 0.0; };  // -3 everywhere: every attempt fails
    site.stop = [&] { return site.rows_read >= 3; };
    EXPECT_EQ(ShiftedSet(site, 31), std::nullopt);
    EXPECT_EQ(site.rows_read, 3);
    EXPECT_EQ(site.pauses, 15);

    // A request already standing does not keep the first attempt from succeeding.
    ScriptedSite stopped;
    stopped.row = [] { return Fixed({"01", "02", "03", "04", "05"}); };
    stopped.stop = [] { return true; };
    EXPECT_EQ(ShiftedSet(stopped, 31), (Texts{"01", "02", "03", "04", "05"}));
}

}  // namespace
}  // namespace jump
