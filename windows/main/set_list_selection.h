#pragma once
// How the selected set's number texts reach the displays of the selection: the main window's
// lamp panel reads a cell by its exact text, the winning-numbers window's main strip and the
// strip's positions by its numeric value. So "5" and "05" light the same lamp, while a text such
// as "5.0" lights none but still goes into the strip. Plain rules over texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace set_list_selection {

// The position value of a cell text: its numeric value (0 for a text that is not a number) minus
// one, truncated toward zero into 32 bits, saturating. "05" and "5" give 4, "" and "00" give −1,
// "0.5" gives 0 (the one is subtracted before the truncation), "38" gives 37.
int32_t PositionValue(std::string_view text);

// The lamp (number − 1) that a cell text presses: exactly a two-digit "01" to the highest number,
// or, while `one_digit_forms` (the main list's panel), also "1" to "9". Nothing for any other
// text (" 5", "00", "005", a number above the highest).
std::optional<int> LampIndex(std::string_view text, int highest_number,
                             bool one_digit_forms = true);

// The strip column that a cell text fills: its position value when that lies within 0 to M − 1.
std::optional<int> StripColumn(std::string_view text, int highest_number);

}  // namespace set_list_selection
