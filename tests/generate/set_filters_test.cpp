// The filters a candidate set passes: the recent-draw filter counts the set's numbers among the
// main numbers of the five newest draws, the gap filter and the consecutive-number filter look
// at neighbouring numbers, and the last-row test compares the candidate with the bottom row
// column by column.
#include "generate/set_filters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_profile.h"

namespace {

using game::GameProfile;

// A recent-draw list of the game whose five-newest window starts with `window` (the rest of the
// window empty) and whose other elements hold numbers that must never count.
std::vector<std::string> RecentDrawList(const GameProfile& game,
                                        const std::vector<std::string>& window) {
    std::vector<std::string> list(static_cast<size_t>(game.RecentDrawListUpperBound()) + 1, "01");
    const int first = game.FiveNewestFirstElement();
    for (int element = first; element <= game.FiveNewestLastElement(); ++element) {
        const size_t i = static_cast<size_t>(element - first);
        list[static_cast<size_t>(element)] = i < window.size() ? window[i] : "";
    }
    return list;
}

int Hits(const GameProfile& game, const std::vector<std::string>& window,
         const std::vector<int32_t>& set) {
    generate::RecentDrawWindow reading;
    reading.Read(RecentDrawList(game, window), game.FiveNewestFirstElement(),
                 game.FiveNewestLastElement());
    return reading.Hits(set);
}

struct HitCase {
    const char* what;
    std::vector<std::string> window;
    int hits;
    bool passes;
};

TEST(RecentDrawFilter, CountsEveryOccurrenceAndKeepsFiveToSeven) {
    const GameProfile& game = GameProfile::Vorel7();
    const std::vector<int32_t> set = {1, 2, 3, 4, 5, 6, 7};
    const HitCase cases[] = {
        {"nothing recent", {}, 0, false},
        {"four", {"01", "02", "03", "04"}, 4, false},
        {"five", {"01", "02", "03", "04", "05"}, 5, true},
        {"six", {"01", "02", "03", "04", "05", "06"}, 6, true},
        {"seven", {"01", "02", "03", "04", "05", "06", "07"}, 7, true},
        {"eight: a number twice", {"01", "02", "03", "04", "05", "06", "07", "01"}, 8, false},
        // One number of the set in all five draws (one element per draw of seven) scores 5.
        {"one number in every draw",
         {"01", "20", "21", "22", "23", "24", "25", "01", "26", "27", "28", "29", "30", "31", "01",
          "32", "33", "34", "35", "36", "37", "01", "20", "21", "22", "23", "24", "25", "01"},
         5,
         true},
        // Numbers compare as numbers: one digit, blanks and a point count; words and empty
        // elements are 0 and count nothing, nor do fractions and numbers outside the set.
        {"number forms",
         {"7", "07", " 6", "5.0", "", "abc", "0", "-1", "3.5", "8", "1e0"},
         5,
         true},
    };
    for (const HitCase& c : cases) {
        const int hits = Hits(game, c.window, set);
        EXPECT_EQ(hits, c.hits) << c.what;
        EXPECT_EQ(generate::RecentHitsAccepted(hits), c.passes) << c.what;
    }
}

TEST(RecentDrawFilter, ReadsOnlyTheFiveNewestDrawsOfEachGame) {
    for (const GameProfile* game : GameProfile::All()) {
        // Every element outside the window holds "01"; inside, the window holds one "02".
        std::vector<std::string> list = RecentDrawList(*game, {"02"});
        generate::RecentDrawWindow reading;
        reading.Read(list, game->FiveNewestFirstElement(), game->FiveNewestLastElement());
        EXPECT_EQ(reading.Texts().size(), 5u * static_cast<size_t>(game->numbers_per_set))
            << game->program_name;
        EXPECT_EQ(reading.Hits(std::vector<int32_t>{1}), 0) << game->program_name;
        EXPECT_EQ(reading.Hits(std::vector<int32_t>{2}), 1) << game->program_name;
    }
}

TEST(RecentDrawFilter, ANewReadingReplacesTheOldOne) {
    const GameProfile& game = GameProfile::Vorel6();
    generate::RecentDrawWindow reading;
    const int first = game.FiveNewestFirstElement();
    const int last = game.FiveNewestLastElement();
    reading.Read(RecentDrawList(game, {"10", "10", "11"}), first, last);
    EXPECT_EQ(reading.Hits(std::vector<int32_t>{10, 11}), 3);
    reading.Read(RecentDrawList(game, {"11"}), first, last);  // the draws were reloaded
    EXPECT_EQ(reading.Hits(std::vector<int32_t>{10, 11}), 1);
    // A list too short for the window reads the missing elements as empty.
    reading.Read(std::vector<std::string>(static_cast<size_t>(first) + 1, "10"), first, last);
    EXPECT_EQ(reading.Hits(std::vector<int32_t>{10}), 1);
}

struct NeighbourCase {
    std::vector<int32_t> set;
    bool wide_gap;
    bool consecutive;
};

TEST(NeighbourFilters, GapOfSixPassesSevenFailsAndConsecutiveNumbersFail) {
    const NeighbourCase cases[] = {
        {{1, 7, 13, 19, 25, 31, 37}, false, false},    // every gap exactly 6
        {{1, 8, 14, 20, 26, 32, 37}, true, false},     // 1 to 8 is 7 apart
        {{10, 11, 12, 13, 14, 15, 16}, false, true},   // a run: no gap, all consecutive
        {{25, 27, 29, 31, 33, 35, 37}, false, false},  // the distance from 1 is free
        {{1, 3, 5, 7, 9, 11, 13}, false, false},       // the distance to M is free
        {{2, 4, 6, 8, 10, 12, 14}, false, false},
        {{1, 3, 5, 7, 9, 12, 13}, false, true},  // one pair at the end
        {{12, 13, 20, 26, 30}, true, true},      // vorel5-sized: 13 to 20 is 7 apart
        {{12, 14, 20, 26, 30, 31}, false, true},
    };
    for (const NeighbourCase& c : cases) {
        EXPECT_EQ(generate::HasWideGap(c.set), c.wide_gap) << ::testing::PrintToString(c.set);
        EXPECT_EQ(generate::HasConsecutiveNumbers(c.set), c.consecutive)
            << ::testing::PrintToString(c.set);
    }
}

TEST(NeighbourFilters, ExtremeValuesDoNotOverflow) {
    const std::vector<int32_t> set = {INT32_MIN, -1, INT32_MAX - 1, INT32_MAX};
    EXPECT_TRUE(generate::HasWideGap(set));
    EXPECT_TRUE(generate::HasConsecutiveNumbers(set));
}

struct LastRowCase {
    std::vector<std::string> candidate;
    bool rejected;
};

TEST(LastRowTest, RejectsASharedNumberInTheSameColumnOnly) {
    const std::vector<std::string> bottom = {"03", "11", "17", "22", "28", "33", "36"};
    const LastRowCase cases[] = {
        {{"03", "05", "12", "20", "30", "34", "37"}, true},   // 03 in the first column
        {{"01", "11", "12", "20", "30", "34", "37"}, true},   // 11 in the second column
        {{"01", "05", "11", "20", "30", "34", "36"}, true},   // 36 in the last column
        {{"01", "05", "11", "17", "22", "28", "33"}, false},  // its numbers, shifted a column
        {{"01", "02", "04", "05", "06", "07", "08"}, false},
        {{"3", "05", "12", "20", "30", "34", "37"}, false},  // "3" is not the text "03"
    };
    for (const LastRowCase& c : cases) {
        EXPECT_EQ(generate::SharesColumnWith(c.candidate, bottom), c.rejected)
            << ::testing::PrintToString(c.candidate);
    }
}

TEST(CandidateValues, TextsBecomeTheirTruncatedNumbers) {
    std::vector<int32_t> values;
    const std::vector<std::string> texts = {"01", "7", "37", "", "abc", "9.9", "99999999999"};
    generate::NumberValues(texts, values);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 7, 37, 0, 0, 9, INT32_MAX}));
}

}  // namespace
