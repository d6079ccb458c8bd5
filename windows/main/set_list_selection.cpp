/*
 * Turns a cell text into a zero-based index, either by its exact form (LampIndex) or by its
 * numeric value, range-checked afterwards (StripColumn through PositionValue).
 */
#include "windows/main/set_list_selection.h"

#include "game/number_text.h"

namespace set_list_selection {

int32_t PositionValue(std::string_view text) {
    return game::ToInt32(game::CDbl(text) - 1.0);
}

std::optional<int> LampIndex(std::string_view text, int highest_number, bool one_digit_forms) {
    const std::optional<int> number = one_digit_forms
                                          ? game::ParseNumberText(text, highest_number)
                                          : game::ParseTwoDigitNumberText(text, highest_number);
    if (number) {
        return *number - 1;
    }
    return std::nullopt;
}

std::optional<int> StripColumn(std::string_view text, int highest_number) {
    const int32_t position = PositionValue(text);
    // Empty or non-numeric text arrives here as −1; with a highest number of 37, "38" gives 37 and
    // is refused too.
    if (position < 0 || position >= highest_number) return std::nullopt;
    return position;
}

}  // namespace set_list_selection
