#pragma once
// The set counts a generation run can make: the rows of the count pop-up, in order. The run
// keeps the count minus one (the index of its last set), taken from the selected row's index,
// never parsed from the row's text.

#include <array>
#include <cstdint>
#include <optional>

namespace generate {

inline constexpr std::array<int32_t, 8> kSetCountChoices = {50,   100,  250,  500,
                                                            1000, 2500, 5000, 10000};

// The last set index of a run for the count pop-up's row; nothing for a row outside the list
// (-1 while no row is selected), which leaves the count as it was.
inline std::optional<int32_t> LastSetIndexForRow(int row) {
    if (row < 0 || row >= static_cast<int>(kSetCountChoices.size())) return std::nullopt;
    return kSetCountChoices[static_cast<size_t>(row)] - 1;
}

}  // namespace generate
