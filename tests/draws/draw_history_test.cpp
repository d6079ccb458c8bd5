#include "draws/draw_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/counted_lines.h"
#include "game/game_profile.h"

namespace draws {
namespace {

// Seven ロト７ draw lines, oldest first, as a user's file holds them.
const std::vector<std::string> kSevenDraws = {
    "19,23,28,30,31,34,37,29,35", "02,08,14,21,23,36,37,01,31", "03,07,14,18,23,25,33,20,34",
    "01,05,08,09,22,27,32,04,36", "02,08,13,14,26,27,33,32,37", "01,07,11,17,19,22,33,16,27",
    "05,06,21,26,28,34,35,07,31",
};
const std::vector<std::string> kThreeMoreDraws = {
    "04,09,12,15,20,24,30,02,11",
    "06,10,16,18,25,29,36,03,13",
    "07,11,17,19,24,31,32,05,14",
};
const std::string kEmptyRecord = ",,,,,,,,";

std::vector<std::string> FileLines(const std::string& count_line,
                                   const std::vector<std::string>& draw_lines) {
    std::vector<std::string> lines{count_line};
    lines.insert(lines.end(), draw_lines.begin(), draw_lines.end());
    return lines;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Joined(const DrawRecord& record) {
    std::string text;
    for (size_t i = 0; i < record.size(); ++i) text += (i > 0 ? "," : "") + record[i];
    return text;
}

std::vector<std::string> JoinedDraws(const DrawHistory& history) {
    std::vector<std::string> rows;
    for (const DrawRecord& record : history.draws) rows.push_back(Joined(record));
    return rows;
}

TEST(AnnouncedDrawLinesTest, TruncatesTheCount) {
    const struct {
        const char* count_line;
        int32_t expected;
    } cases[] = {
        {"7", 7},
        {"07", 7},
        {" 7 ", 7},
        {"7.9", 7},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"-3", 0},
        {"0.9", 0},
        {"100000", 100000},
        {"100001", 100001},
        {"2147483647", 2147483647},
        {"1e300", 2147483647},
        {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnnouncedDrawLines(c.count_line), c.expected) << '"' << c.count_line << '"';
    }
}

TEST(SplitDrawLineTest, KeepsFieldsAsTheyStandAndPadsOrDrops) {
    EXPECT_EQ(SplitDrawLine("01,02,03,04,05,06,07,08,09", 9),
              (DrawRecord{"01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    // Eight fields: the last cell empty. Eleven: fields 10 and 11 dropped.
    EXPECT_EQ(SplitDrawLine("01,02,03,04,05,06,07,08", 9),
              (DrawRecord{"01", "02", "03", "04", "05", "06", "07", "08", ""}));
    EXPECT_EQ(SplitDrawLine("01,02,03,04,05,06,07,08,09,10,11", 9),
              (DrawRecord{"01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    // No trimming, no zero added, no range check.
    EXPECT_EQ(SplitDrawLine(" 5,5,00,38,abc,,x y", 7),
              (DrawRecord{" 5", "5", "00", "38", "abc", "", "x y"}));
    EXPECT_EQ(SplitDrawLine("", 3), (DrawRecord{"", "", ""}));
}

// The documented cases of reading a ロト７ file: how many draw-table rows come out and what they
// hold, and the recent-draw list built from them.
TEST(ReadDrawHistoryTest, DrawTableFollowsTheCountLine) {
    const auto seven_empty_rows_after = [](std::vector<std::string> rows, int empties) {
        for (int i = 0; i < empties; ++i) rows.push_back(kEmptyRecord);
        return rows;
    };
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> expected_rows;
    } cases[] = {
        {"seven draws", FileLines("7", kSevenDraws), kSevenDraws},
        {"ten draws", FileLines("10", Concat(kSevenDraws, kThreeMoreDraws)),
         Concat(kSevenDraws, kThreeMoreDraws)},
        {"count 7, twelve lines: the rest unread",
         FileLines("7", Concat(Concat(kSevenDraws, kThreeMoreDraws), {"01,02", "03,04"})),
         kSevenDraws},
        {"count 9, seven lines: two empty rows", FileLines("9", kSevenDraws),
         seven_empty_rows_after(kSevenDraws, 2)},
        {"count 3", FileLines("3", kSevenDraws), {kSevenDraws[0], kSevenDraws[1], kSevenDraws[2]}},
        {"count 7.9", FileLines("7.9", Concat(kSevenDraws, kThreeMoreDraws)), kSevenDraws},
        {"count 0", FileLines("0", kSevenDraws), {}},
        {"count -3", FileLines("-3", kSevenDraws), {}},
        {"count abc", FileLines("abc", kSevenDraws), {}},
        {"empty count line", FileLines("", kSevenDraws), {}},
        {"empty file", {}, {}},
        {"eight and eleven fields",
         FileLines("2", {"01,02,03,04,05,06,07,08", "01,02,03,04,05,06,07,08,09,10,11"}),
         {"01,02,03,04,05,06,07,08,", "01,02,03,04,05,06,07,08,09"}},
        {"one-digit and out-of-range numbers",
         FileLines("1", {"5,00,38,99,-1,abc, 7,,1"}),
         {"5,00,38,99,-1,abc, 7,,1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawHistory history = ReadDrawHistory(c.lines, game::GameProfile::Vorel7());
        EXPECT_EQ(JoinedDraws(history), c.expected_rows);
        EXPECT_EQ(history.count_line, c.lines.empty() ? "" : c.lines[0]);
        // The recent-draw list always has its R·(K + B) + 1 elements.
        EXPECT_EQ(history.recent_draws.size(), 64u);
        EXPECT_EQ(history.recent_draws[0], history.count_line);
    }
}

TEST(ReadDrawHistoryTest, RecentDrawListOfSevenDraws) {
    const DrawHistory history = ReadDrawHistory(
        FileLines("10", Concat(kSevenDraws, kThreeMoreDraws)), game::GameProfile::Vorel7());
    const auto& recent = history.recent_draws;
    EXPECT_EQ(recent[0], "10");
    EXPECT_EQ(recent[1], "19");   // field 1 of draw line 1
    EXPECT_EQ(recent[7], "37");   // field 7 of draw line 1
    EXPECT_EQ(recent[8], "02");   // field 1 of draw line 2
    EXPECT_EQ(recent[49], "35");  // field 7 of draw line 7
    EXPECT_EQ(recent[50], "29");  // bonus numbers of draw line 1
    EXPECT_EQ(recent[51], "35");
    EXPECT_EQ(recent[62], "07");  // bonus numbers of draw line 7
    EXPECT_EQ(recent[63], "31");
    // The same elements as the seven-line file: lines after the R-th are used nowhere here.
    const DrawHistory seven =
        ReadDrawHistory(FileLines("7", kSevenDraws), game::GameProfile::Vorel7());
    for (size_t i = 1; i < recent.size(); ++i) EXPECT_EQ(recent[i], seven.recent_draws[i]) << i;
}

TEST(ReadDrawHistoryTest, MissingDrawsGiveEmptyElements) {
    const DrawHistory history =
        ReadDrawHistory(FileLines("3", kSevenDraws), game::GameProfile::Vorel7());
    const auto& recent = history.recent_draws;
    EXPECT_EQ(recent[21], "33");  // last main number of draw 2
    for (int i = 22; i <= 49; ++i) EXPECT_EQ(recent[static_cast<size_t>(i)], "") << i;
    EXPECT_EQ(recent[55], "34");  // second bonus number of draw 2
    for (int i = 56; i <= 63; ++i) EXPECT_EQ(recent[static_cast<size_t>(i)], "") << i;

    const DrawHistory none =
        ReadDrawHistory(FileLines("0", kSevenDraws), game::GameProfile::Vorel7());
    for (size_t i = 1; i < none.recent_draws.size(); ++i) EXPECT_EQ(none.recent_draws[i], "") << i;
}

// Where each game keeps the main and bonus numbers of draw r in the recent-draw list.
TEST(ReadDrawHistoryTest, RecentDrawListLayoutInEachGame) {
    const struct {
        const game::GameProfile* game;
        size_t elements;
        int first_bonus_element;  // of draw 0
        int bonus_step;           // per draw
    } cases[] = {
        {&game::GameProfile::Vorel7(), 64, 50, 2},
        {&game::GameProfile::Vorel6(), 43, 37, 1},
        {&game::GameProfile::Vorel5(), 31, 26, 1},
    };
    for (const auto& c : cases) {
        const game::GameProfile& game = *c.game;
        SCOPED_TRACE(game.program_name);
        // Field k of draw r reads "r.k", so every element says where it came from.
        std::vector<std::string> lines{std::to_string(game.recent_draws)};
        for (int r = 0; r < game.recent_draws; ++r) {
            std::string line;
            for (int k = 0; k < game.FieldsPerDrawLine(); ++k) {
                line += (k > 0 ? "," : "") + std::to_string(r) + "." + std::to_string(k);
            }
            lines.push_back(line);
        }
        const auto recent = ReadDrawHistory(lines, game).recent_draws;
        ASSERT_EQ(recent.size(), c.elements);
        for (int r = 0; r < game.recent_draws; ++r) {
            for (int p = 0; p < game.numbers_per_set; ++p) {
                EXPECT_EQ(recent[static_cast<size_t>(game.numbers_per_set * r + p + 1)],
                          std::to_string(r) + "." + std::to_string(p));
            }
            for (int b = 0; b < game.bonus_numbers; ++b) {
                EXPECT_EQ(recent[static_cast<size_t>(c.first_bonus_element + c.bonus_step * r + b)],
                          std::to_string(r) + "." + std::to_string(game.numbers_per_set + b));
            }
        }
    }
}

// The reading pauses once per line read and once per draw parsed. Every draw line the file holds
// is read up to the count, however many; a short file is made up with empty draws up to its
// count, but only up to the padding bound in all.
TEST(ReadDrawHistoryTest, PausesAndBoundedReading) {
    constexpr int kBound = game::kMaximumPaddedLines;
    const struct {
        const char* count_line;
        int held;  // draw lines in the file: the seven draws over and over
        int expected_draws;
    } cases[] = {
        {"7", 7, 7},
        {"0", 7, 0},
        {"9", 7, 9},
        {"100000", 7, kBound},
        {"2147483647", 7, kBound},
        {"2147483647", kBound + 3, kBound + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count_line) + ", " + std::to_string(c.held) + " lines");
        std::vector<std::string> lines = {c.count_line};
        for (int i = 0; i < c.held; ++i) lines.push_back(kSevenDraws[static_cast<size_t>(i % 7)]);
        size_t next = 0;
        int reads = 0;
        int pauses = 0;
        const DrawHistory history = ReadDrawHistory(
            [&] {
                ++reads;
                return next < lines.size() ? lines[next++] : std::string();
            },
            [&] { return next >= lines.size(); }, [&] { ++pauses; }, game::GameProfile::Vorel7());
        EXPECT_EQ(static_cast<int>(history.draws.size()), c.expected_draws);
        EXPECT_EQ(reads, 1 + c.expected_draws);
        EXPECT_EQ(pauses, 2 * c.expected_draws);
        for (size_t i = 0; i < history.draws.size(); ++i) {
            const std::string expected =
                i < static_cast<size_t>(c.held) ? kSevenDraws[i % 7] : kEmptyRecord;
            if (Joined(history.draws[i]) != expected) {
                ADD_FAILURE() << "draw " << i << ": " << Joined(history.draws[i]);
                break;
            }
        }
    }
}

}  // namespace
}  // namespace draws
