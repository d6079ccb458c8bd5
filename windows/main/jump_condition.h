#pragma once
// The jump condition: which sets a jump may land on (any set, or one whose smallest, any or
// largest number equals a chosen number), the number lists offered for each condition, and the
// number of sets a jump-and-choice run adds. Plain rules over the game profile; the main
// window's pop-up handlers apply them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_profile.h"

namespace jump {

// Rows of the condition pop-up. Row 1 is a separator line that occupies a row of its own.
enum ConditionRow : int {
    kNoCondition = 0,
    kSeparatorRow = 1,
    kSmallestNumber = 2,
    kAnyNumber = 3,
    kLargestNumber = 4,
};

// Texts of the condition rows ("最大 " ends in a blank).
inline constexpr char kNoConditionText[] = "なし";
inline constexpr char kSmallestNumberText[] = "最小";
inline constexpr char kAnyNumberText[] = "全て";
inline constexpr char kLargestNumberText[] = "最大 ";

// The number pop-up's single row before any condition has been chosen: a minus sign (U+2212).
inline constexpr char kNumberListPlaceholder[] = "−";
// The number pop-up's single row under "なし".
inline constexpr char kNoNumberText[] = " ";

// The numbers offered for a condition and the row selected after the list is rebuilt.
struct NumberList {
    std::vector<std::string> rows;
    int opening_row = 0;
};

// The number list of a condition row; nothing for the separator or a row that names no
// condition (the list is then left as it is).
std::optional<NumberList> NumberListFor(int condition_row, const game::GameProfile& game);

// The number a jump looks for when the number pop-up shows the given row under the given
// condition; nothing under "なし", the separator, no condition, or a row outside the condition's
// list (the number is then left as it was). Computed from the row index, never parsed.
std::optional<int32_t> JumpNumberFor(int condition_row, int number_row,
                                     const game::GameProfile& game);

// Rows of the jump-and-choice count pop-up.
inline constexpr int kJumpChoiceCounts[] = {5, 10, 25, 50};

// The sets of a jump-and-choice run minus one, for the count pop-up's row; nothing for any
// other row, which leaves the count as it was.
std::optional<int32_t> JumpChoiceLastIndexForRow(int row);

}  // namespace jump
