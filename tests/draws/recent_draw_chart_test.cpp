/*
 * Checks how draw numbers become chart cells, without opening a window. Draw lines pass through
 * ReadDrawHistory to give a recent-draw list, and RecentDrawChartWrites turns that list into row,
 * column and text writes. The expected writes are built by hand and compared as whole vectors, so
 * their order and repeats count as well as their contents. ChartColumn, the step from one number
 * to its column, is also tested by itself.
 */
#include "draws/recent_draw_chart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "draws/draw_history.h"
#include "game/game_profile.h"

namespace draws {
namespace {

const game::GameProfile& Loto7() {
    return game::GameProfile::Vorel7();
}

// A number n belongs in column n - 1, and a column outside 0 to highest - 1 gives no result. "7.9"
// becomes 6.9 and truncates to 6; "00" becomes -1 and has no column; "43" fits in column 42 when
// the highest is 43, but "44" does not.
TEST(ChartColumnTest, ValueMinusOneTruncatedWithinTheChart) {
    const struct {
        const char* value;
        int highest;
        // An empty optional, written {} below, means the value has no column.
        std::optional<int> expected;
    } cases[] = {
        {"05", 37, 4},   {"5", 37, 4},      {"01", 37, 0},  {"37", 37, 36}, {"7.9", 37, 6},
        {" 5", 37, 4},   {"38", 37, {}},    {"00", 37, {}}, {"", 37, {}},   {" ", 37, {}},
        {"abc", 37, {}}, {"-3", 37, {}},    {"43", 43, 42}, {"44", 43, {}}, {"31", 31, 30},
        {"32", 31, {}},  {"1e300", 37, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartColumn(c.value, c.highest), c.expected)
            << '"' << c.value << "\" of " << c.highest;
    }
}

// A recent-draw list of the seven given ロト７ draw lines ("" for a missing draw).
std::vector<std::string> RecentOf(const std::vector<std::string>& draw_lines) {
    // The count stays 7 however few lines are given, so the reader makes up the rest with empty
    // draws. With two lines, element 15 (7 * 2 + 1), the first main number of row 2, is "".
    std::vector<std::string> lines{"7"};
    lines.insert(lines.end(), draw_lines.begin(), draw_lines.end());
    return ReadDrawHistory(lines, Loto7()).recent_draws;
}

// Keeps the cells in the order given, which must be the order the writes are expected in.
std::vector<ChartWrite> RowWrites(int row, const std::vector<std::pair<int, std::string>>& cells) {
    std::vector<ChartWrite> writes;
    for (const auto& [column, text] : cells) writes.push_back({row, column, text});
    return writes;
}

// Stars follow all seven main numbers of their row even when their column is lower: in row 1 the
// bonus 01 is written to column 0 after 37 has gone to column 36.
TEST(RecentDrawChartWritesTest, MainNumbersThenStarsRowByRow) {
    const auto writes = RecentDrawChartWrites(
        RecentOf({"19,23,28,30,31,34,37,29,35", "02,08,14,21,23,36,37,01,31"}), Loto7());
    std::vector<ChartWrite> expected = RowWrites(0, {{18, "19"},
                                                     {22, "23"},
                                                     {27, "28"},
                                                     {29, "30"},
                                                     {30, "31"},
                                                     {33, "34"},
                                                     {36, "37"},
                                                     {28, "★"},
                                                     {34, "★"}});
    const auto row1 = RowWrites(1, {{1, "02"},
                                    {7, "08"},
                                    {13, "14"},
                                    {20, "21"},
                                    {22, "23"},
                                    {35, "36"},
                                    {36, "37"},
                                    {0, "★"},
                                    {30, "★"}});
    expected.insert(expected.end(), row1.begin(), row1.end());
    // Row 2's first main number is empty (the file has two draws): the chart ends there.
    EXPECT_EQ(writes, expected);
}

// An empty first main number ends the chart at a later row, but not at row 0, whose other numbers
// are still charted. A single blank is not empty, so it lands nowhere and the chart goes on.
TEST(RecentDrawChartWritesTest, OddValuesAndWhereTheChartStops) {
    const std::string full = "01,02,03,04,05,06,07,08,09";
    const struct {
        const char* name;
        std::vector<std::string> draw_lines;
        // Rows that receive at least one write, in order.
        std::vector<int> rows_charted;
    } cases[] = {
        {"seven draws", {full, full, full, full, full, full, full}, {0, 1, 2, 3, 4, 5, 6}},
        {"row 3 starts empty",
         {full, full, full, ",02,03,04,05,06,07,08,09", full, full, full},
         {0, 1, 2}},
        {"row 0 starts empty",
         {",02,03,04,05,06,07,08,09", full, full, full, full, full, full},
         {0, 1, 2, 3, 4, 5, 6}},
        {"row 2 starts with a blank",
         {full, full, " ,02,03,04,05,06,07,08,09", full, full, full, full},
         {0, 1, 2, 3, 4, 5, 6}},
        {"no draws (nothing read yet)", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> recent = RecentOf(c.draw_lines);
        // RecentOf leaves the count "7" in element 0, so the whole list is blanked at its full
        // size to stand for a list before any reading.
        if (c.draw_lines.empty()) recent.assign(recent.size(), "");
        std::vector<int> rows;
        for (const ChartWrite& write : RecentDrawChartWrites(recent, Loto7())) {
            // Successive writes to one row count once; a row returned to later would appear twice
            // and fail the comparison.
            if (rows.empty() || rows.back() != write.row) rows.push_back(write.row);
        }
        EXPECT_EQ(rows, c.rows_charted);
    }
}

TEST(RecentDrawChartWritesTest, MalformedValuesLandNowhereAndStarsWin) {
    // "5" lands in column 4 as "5"; "00", "38", a word and an empty field land nowhere; the
    // bonus number 05 equal to a main number leaves its star; the second 07 rewrites its cell.
    const auto writes = RecentDrawChartWrites(RecentOf({"5,00,38,abc,,07,07,05,"}), Loto7());
    // The star for 05 comes after the "5" in column 4, so it wins when the writes are applied in
    // order.
    EXPECT_EQ(writes, RowWrites(0, {{4, "5"}, {6, "07"}, {6, "07"}, {4, "★"}}));
}

// The highest number and the count of main numbers both come from the profile. "44" is dropped at
// 43 columns and "32" at 31, while the last field becomes the star: 05 in column 4, 30 in column
// 29.
TEST(RecentDrawChartWritesTest, EachGameUsesItsOwnColumns) {
    const struct {
        const game::GameProfile* game;
        std::string line;
        std::vector<ChartWrite> expected;
    } cases[] = {
        {&game::GameProfile::Vorel6(), "43,44,01,02,03,04,05",
         RowWrites(0, {{42, "43"}, {0, "01"}, {1, "02"}, {2, "03"}, {3, "04"}, {4, "★"}})},
        {&game::GameProfile::Vorel5(), "31,32,01,02,03,30",
         RowWrites(0, {{30, "31"}, {0, "01"}, {1, "02"}, {2, "03"}, {29, "★"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        const auto recent =
            ReadDrawHistory(std::vector<std::string>{"1", c.line}, *c.game).recent_draws;
        EXPECT_EQ(RecentDrawChartWrites(recent, *c.game), c.expected);
    }
}

}  // namespace
}  // namespace draws
