/*
 * Strips the fixed brackets from a cell and leaves digits and range to the shared parser: "( 08 )"
 * passes on "08".
 */
#include "windows/hits/draw_row_cells.h"

#include "game/number_text.h"

namespace draw_row_cells {

std::optional<int> BonusCellNumber(std::string_view cell, int highest) {
    constexpr std::string_view kOpening = "( ";
    constexpr std::string_view kClosing = " )";
    // Must come first: "( )" meets both affix tests by sharing its space, and the length below
    // would then wrap around.
    if (cell.size() <= kOpening.size() + kClosing.size()) return std::nullopt;
    if (!cell.starts_with(kOpening) || !cell.ends_with(kClosing)) return std::nullopt;
    const std::string_view number =
        cell.substr(kOpening.size(), cell.size() - kOpening.size() - kClosing.size());
    return game::ParseTwoDigitNumberText(number, highest);
}

}  // namespace draw_row_cells
