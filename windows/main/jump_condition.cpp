/*
 * Turns pop-up row indexes into numbers by arithmetic on one inclusive range per condition. The
 * list builder and the row-to-number lookup take that range from the same helper, so a row means
 * the same number in both as long as lists ascend from the lowest number without gaps. Nothing is
 * stored here; results depend only on the arguments and constants.
 */
#include "windows/main/jump_condition.h"

#include <iterator>

#include "game/number_text.h"

namespace jump {

namespace {

// The lowest and highest number offered under a condition.
struct NumberRange {
    int lowest;
    int highest;
};

std::optional<NumberRange> RangeFor(int condition_row, const game::GameProfile& game) {
    switch (condition_row) {
        case kSmallestNumber:
            return NumberRange{1, game.smallest_list_highest};
        case kAnyNumber:
            return NumberRange{1, game.highest_number};
        case kLargestNumber:
            return NumberRange{game.largest_list_lowest, game.highest_number};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<NumberList> NumberListFor(int condition_row, const game::GameProfile& game) {
    // Answered before the range lookup, which has no range for this row and would turn it into
    // "leave the list as it is".
    if (condition_row == kNoCondition) return NumberList{{kNoNumberText}, 0};
    const std::optional<NumberRange> range = RangeFor(condition_row, game);
    if (!range) return std::nullopt;
    NumberList list;
    for (int n = range->lowest; n <= range->highest; ++n) list.rows.push_back(game::TwoDigit(n));
    switch (condition_row) {
        case kAnyNumber:
            list.opening_row = game.any_list_opening - range->lowest;
            break;
        case kLargestNumber:
            list.opening_row = static_cast<int>(list.rows.size()) - 1;
            break;
        default:
            list.opening_row = 0;
            break;
    }
    return list;
}

std::optional<int32_t> JumpNumberFor(int condition_row, int number_row,
                                     const game::GameProfile& game) {
    const std::optional<NumberRange> range = RangeFor(condition_row, game);
    if (!range) return std::nullopt;
    // The last valid row is the range's width: for 5 to 43, row 38 gives 43 and row 39 is refused.
    if (number_row < 0 || number_row > range->highest - range->lowest) return std::nullopt;
    return range->lowest + number_row;
}

std::optional<int32_t> JumpChoiceLastIndexForRow(int row) {
    if (row < 0 || row >= static_cast<int>(std::size(kJumpChoiceCounts))) return std::nullopt;
    return kJumpChoiceCounts[row] - 1;
}

}  // namespace jump
