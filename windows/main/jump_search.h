#pragma once
// The jump search: random draws of rows of the set list until one meets the jump condition.
// It samples rows, it does not scan the list, so it can give up although a qualifying row
// exists: every search has a budget of tries, shared by all searches of one jump-and-choice
// cycle, and the try that reaches the limit gives up instead of drawing. A search never
// pauses between its draws, so the list cannot change under it; it still reads the row count
// afresh for every draw and reads cells only of a row below it. Plain rules over the rows; the
// main window selects the row found or shows the message.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace jump {

// The try that reaches this count gives up, so a search draws at most 74999 rows.
inline constexpr int32_t kTryLimit = 75000;

// The message of a search that drew no qualifying row.
inline constexpr char kNotFoundMessage[] = "該当なし";

// The rows a search reads: the row count and the text of one number cell.
class SearchedRows {
  public:
    virtual ~SearchedRows() = default;
    virtual int32_t RowCount() const = 0;
    // The text stays valid until the next call: the search reads it at once.
    virtual std::string_view Cell(int32_t row, int32_t column) const = 0;
};

// Uniform random values from 0 up to but excluding 1.
using RandomSource = std::function<double()>;

// One random row: Int(Rnd × row count), each row equally likely; -1 on an empty list.
int32_t DrawRow(const SearchedRows& rows, const RandomSource& random);

enum class SearchOutcome {
    kSelect,    // select `row` (under "なし" on an empty list that is -1, no row)
    kNotFound,  // show kNotFoundMessage; the selection stays
    kNoSearch,  // the separator or no condition: nothing was read
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::kNoSearch;
    int32_t row = -1;
};

// One search under the condition row of the condition pop-up, comparing the cells' numeric
// values with `number`: "なし" takes one draw as it comes; "最小" compares column 0, "最大 "
// column K - 1 and "全て" every column 0 to K - 1. `try_counter` is counted on from where it
// stands (0 for a jump of its own).
SearchResult Search(int condition_row, int32_t number, int numbers_per_set,
                    const SearchedRows& rows, const RandomSource& random, int32_t& try_counter);

}  // namespace jump
