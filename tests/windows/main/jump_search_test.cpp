// The jump search over plain rows: what each condition compares, the try limit, the row draw.
#include "windows/main/jump_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "windows/main/jump_condition.h"

namespace jump {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows of cells; counts the cells read.
class TableRows : public SearchedRows {
  public:
    explicit TableRows(Rows rows) : rows_(std::move(rows)) {}
    int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
    // The view points into rows_, so it is valid as long as this object lives. A column past the
    // end of a short row gives an empty view, while a row out of range makes at() throw, which
    // would expose a search that reads a row the list does not have.
    std::string_view Cell(int32_t row, int32_t column) const override {
        ++cells_read;
        const auto& cells = rows_.at(static_cast<size_t>(row));
        return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                          : std::string_view();
    }
    // Cell is const in the interface, so the counter must be mutable to be raised there. Tests may
    // set it back to 0 between searches.
    mutable int64_t cells_read = 0;

  private:
    Rows rows_;
};

// Random values that name the rows in the given order on a list of `count` rows, then repeat;
// counts the values drawn.
struct RowSequence {
    RowSequence(std::vector<int> rows, int count) : rows(std::move(rows)), count(count) {}
    // Returns the middle of the row's share of 0 to 1, which keeps rounding from slipping into a
    // neighbouring row. Row 2 of 5 gives 2.5 / 5 = 0.5, and 0.5 * 5 falls inside row 2.
    double operator()() {
        const int row = rows[static_cast<size_t>(drawn++ % static_cast<int64_t>(rows.size()))];
        return (row + 0.5) / count;
    }
    std::vector<int> rows;
    int count;
    // Tests pass this object through std::ref; a copy would advance its own counter and leave this
    // one at 0.
    int64_t drawn = 0;
};

const Rows kFiveRows = {
    {"01", "05", "09", "13", "17", "結果", "20"},  // the result columns are never read
    {"02", "06", "10", "14", "18"},
    {"03", "07", "11", "15", "19"},
    {"04", "08", "12", "16", "20"},
    {"5", "08", "12", "16", "21"},  // a one-digit cell counts like "05"
};

// The expected row and the counter's value after the search, for a counter that starts at 0.
struct FindCase {
    int condition;
    int32_t number;
    std::vector<int> draws;  // the rows drawn, in order
    int32_t found;
    int32_t tries;
};

// For kSmallestNumber and 3 the draws name rows 0, 1 and 2, whose first cells are "01", "02" and
// "03". The third draw matches, so row 2 is selected with the counter at 3, and the remaining draw
// is not used.
TEST(JumpSearch, EachConditionSelectsTheFirstDrawnRowThatMeetsIt) {
    const FindCase cases[] = {
        {kSmallestNumber, 3, {0, 1, 2, 3}, 2, 3},
        {kSmallestNumber, 5, {0, 4}, 4, 2},
        {kAnyNumber, 15, {0, 1, 3, 2}, 2, 4},  // the fourth number
        {kAnyNumber, 8, {1, 4}, 4, 2},
        {kLargestNumber, 20, {0, 1, 3}, 3, 3},  // "20" in a result column does not count
        {kLargestNumber, 21, {4}, 4, 1},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(c.condition) + " number " +
                     std::to_string(c.number));
        TableRows rows(kFiveRows);
        RowSequence random(c.draws, 5);
        int32_t tries = 0;
        const SearchResult result = Search(c.condition, c.number, 5, rows, std::ref(random), tries);
        EXPECT_EQ(result.outcome, SearchOutcome::kSelect);
        EXPECT_EQ(result.row, c.found);
        EXPECT_EQ(tries, c.tries);
        // On a successful search each draw raises the counter once, so both counts agree.
        EXPECT_EQ(random.drawn, c.tries);
    }
}

// The counter is raised before a draw, and reaching 75000 ends the search without one. That is why
// the counter ends one above the number of draws. kSmallestNumber reads one cell per draw, so the
// cells read equal the draws.
TEST(JumpSearch, NoQualifyingRowGivesUpAtTheTryLimitAfter74999Draws) {
    TableRows rows(kFiveRows);
    RowSequence random({0, 1, 2, 3, 4}, 5);
    int32_t tries = 0;
    const SearchResult result = Search(kSmallestNumber, 30, 5, rows, std::ref(random), tries);
    EXPECT_EQ(result.outcome, SearchOutcome::kNotFound);
    EXPECT_EQ(tries, 75000);
    EXPECT_EQ(random.drawn, 74999);
    EXPECT_EQ(rows.cells_read, 74999);

    // A fresh counter gets the full budget again; "全て" reads all K cells of every draw.
    tries = 0;
    rows.cells_read = 0;
    EXPECT_EQ(Search(kAnyNumber, 30, 5, rows, std::ref(random), tries).outcome,
              SearchOutcome::kNotFound);
    EXPECT_EQ(rows.cells_read, 74999 * 5);
}

TEST(JumpSearch, TheCounterIsSharedWithEarlierSearchesOfTheCycle) {
    TableRows rows(kFiveRows);
    RowSequence random({0}, 5);
    // Two tries remain: the counter goes to 74998 and 74999 with a draw each, then reaches 75000
    // and gives up.
    int32_t tries = 74997;
    EXPECT_EQ(Search(kSmallestNumber, 30, 5, rows, std::ref(random), tries).outcome,
              SearchOutcome::kNotFound);
    EXPECT_EQ(random.drawn, 2);

    // The last allowed draw still selects.
    tries = 74998;
    EXPECT_EQ(Search(kSmallestNumber, 1, 5, rows, std::ref(random), tries).row, 0);
    EXPECT_EQ(tries, 74999);
}

// The tries are used up even though there is no row to look at. Any cell read would throw in
// TableRows, as no row index is valid.
TEST(JumpSearch, AnEmptyListIsNeverReadAndGivesUp) {
    for (int condition : {kSmallestNumber, kAnyNumber, kLargestNumber}) {
        TableRows rows({});
        int64_t drawn = 0;
        int32_t tries = 0;
        const SearchResult result = Search(
            condition, 1, 7, rows,
            [&] {
                ++drawn;
                return 0.3;
            },
            tries);
        EXPECT_EQ(result.outcome, SearchOutcome::kNotFound);
        EXPECT_EQ(drawn, 74999);
        EXPECT_EQ(rows.cells_read, 0);
    }
}

// Without a condition the counter stays untouched and no cell is read, so such a jump takes
// nothing from the budget that the cycle's searches share.
TEST(JumpSearch, NoConditionTakesOneDrawAsItComes) {
    TableRows rows(kFiveRows);
    for (int row = 0; row < 5; ++row) {
        RowSequence random({row}, 5);
        int32_t tries = 0;
        const SearchResult result = Search(kNoCondition, 0, 5, rows, std::ref(random), tries);
        EXPECT_EQ(result.outcome, SearchOutcome::kSelect);
        EXPECT_EQ(result.row, row);
        EXPECT_EQ(tries, 0);
    }
    EXPECT_EQ(rows.cells_read, 0);

    TableRows empty({});
    int32_t tries = 0;
    const SearchResult result = Search(
        kNoCondition, 0, 5, empty, [] { return 0.7; }, tries);
    EXPECT_EQ(result.outcome, SearchOutcome::kSelect);
    // With no rows the draw still counts as a selection, of row -1, which stands for no row.
    // Callers must accept -1 together with kSelect.
    EXPECT_EQ(result.row, -1);
}

// kNoSearch differs from kNotFound: nothing was drawn, so there is no failed search to report. The
// braces around kSeparatorRow give the list's three elements one type, which the loop needs.
TEST(JumpSearch, TheSeparatorOrNoConditionSearchesNothing) {
    for (int condition : {int{kSeparatorRow}, -1, 5}) {
        TableRows rows(kFiveRows);
        int64_t drawn = 0;
        int32_t tries = 0;
        const SearchResult result = Search(
            condition, 1, 5, rows,
            [&] {
                ++drawn;
                return 0.0;
            },
            tries);
        EXPECT_EQ(result.outcome, SearchOutcome::kNoSearch);
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(rows.cells_read, 0);
    }
}

// The fraction is cut off, so "7.9" counts as 7, and text without a leading number counts as 0. A
// blank cell therefore meets a search for 0.
TEST(JumpSearch, ACellStandsForItsNumericValue) {
    struct Case {
        const char* cell;
        int32_t number;
    };
    const Case cases[] = {{"05", 5}, {"5", 5}, {"7.9", 7}, {"", 0}, {" ", 0}, {"abc", 0}};
    for (const Case& c : cases) {
        TableRows rows({{c.cell, "30", "31", "32", "33"}});
        int32_t tries = 0;
        EXPECT_EQ(Search(
                      kSmallestNumber, c.number, 5, rows, [] { return 0.0; }, tries)
                      .row,
                  0)
            << '"' << c.cell << '"';
    }
}

// The 1000 values are evenly spaced, so each of the ten rows must get exactly 100. The first
// hundred end at 0.0995, which times 10 is 0.995 and still row 0.
TEST(JumpSearch, RowDrawsCoverEveryRowEvenly) {
    TableRows rows(Rows(10, {"01"}));
    std::vector<int> hits(10, 0);
    for (int i = 0; i < 1000; ++i) {
        ++hits[static_cast<size_t>(DrawRow(rows, [i] { return (i + 0.5) / 1000; }))];
    }
    EXPECT_EQ(hits, std::vector<int>(10, 100));
    // A value just below 1 must stay on the last row: times 10 it is 9.999999999, which is cut to
    // 9 and not rounded to 10.
    EXPECT_EQ(DrawRow(rows, [] { return 0.9999999999; }), 9);
}

}  // namespace
}  // namespace jump
