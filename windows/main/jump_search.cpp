#include "windows/main/jump_search.h"

#include "game/number_text.h"
#include "windows/main/jump_condition.h"

namespace jump {

namespace {

// Whether row `row` meets the condition: its smallest, largest or any number equals `number`.
// A cell that is not a number stands for 0.
bool Qualifies(int condition_row, int32_t number, int numbers_per_set, const SearchedRows& rows,
               int32_t row) {
    switch (condition_row) {
        case kSmallestNumber:
            return game::TextToInt32(rows.Cell(row, 0)) == number;
        case kLargestNumber:
            return game::TextToInt32(rows.Cell(row, numbers_per_set - 1)) == number;
        case kAnyNumber:
            for (int column = 0; column < numbers_per_set; ++column) {
                if (game::TextToInt32(rows.Cell(row, column)) == number) return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace

int32_t DrawRow(const SearchedRows& rows, const RandomSource& random) {
    const int32_t count = rows.RowCount();
    int32_t row = game::ToInt32(random() * count);
    // Truncation keeps a draw below a non-empty count; on an empty list the draw names no row.
    if (row == rows.RowCount()) row = rows.RowCount() - 1;
    return row;
}

SearchResult Search(int condition_row, int32_t number, int numbers_per_set,
                    const SearchedRows& rows, const RandomSource& random, int32_t& try_counter) {
    if (condition_row == kNoCondition) return {SearchOutcome::kSelect, DrawRow(rows, random)};
    if (condition_row != kSmallestNumber && condition_row != kAnyNumber &&
        condition_row != kLargestNumber) {
        return {SearchOutcome::kNoSearch, -1};
    }
    for (;;) {
        if (++try_counter >= kTryLimit) return {SearchOutcome::kNotFound, -1};
        const int32_t row = DrawRow(rows, random);
        // A row that is not there (the list is empty) is a miss; no cell is read.
        if (row < 0 || row >= rows.RowCount()) continue;
        if (Qualifies(condition_row, number, numbers_per_set, rows, row)) {
            return {SearchOutcome::kSelect, row};
        }
    }
}

}  // namespace jump
