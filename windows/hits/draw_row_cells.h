#pragma once
// The draw row of the hit list window holds the stored draw's main numbers as two-digit texts and
// each bonus number as "( " + two-digit text + " )". The draw lamps light only those exact forms.

#include <optional>
#include <string_view>

namespace draw_row_cells {

// The number of a bonus cell: exactly "( ", a two-digit number from "01" to `highest`, " )".
// Nothing for any other text ("( 8 )", "(08)", "08", "( 0 )", "").
std::optional<int> BonusCellNumber(std::string_view cell, int highest);

}  // namespace draw_row_cells
