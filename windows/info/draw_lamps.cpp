/*
 * Turns one draw's text fields into the lamps to light, deciding by a field's position whether its
 * lamp is starred.
 */
#include "windows/info/draw_lamps.h"

#include "game/number_text.h"

namespace draw_lamps {

std::vector<LitLamp> LampsOfDraw(const std::vector<std::string>& fields, int main_numbers,
                                 int bonus_numbers, int highest_number) {
    std::vector<LitLamp> lamps;
    for (int j = 0; j < main_numbers + bonus_numbers; ++j) {
        if (j >= static_cast<int>(fields.size())) break;
        if (auto number = game::ParseNumberText(fields[static_cast<size_t>(j)], highest_number)) {
            // With six main numbers, "07" in field 6 gives {6, true}.
            lamps.push_back({*number - 1, j >= main_numbers});
        }
    }
    return lamps;
}

}  // namespace draw_lamps
