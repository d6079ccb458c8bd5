#pragma once
// Which lamps of the winning-numbers window's number panel show a past draw: every main number
// pressed, every bonus number pressed and captioned with a star. A cell counts when it reads
// "1" to M or "01" to "09"; any other text lights nothing. A plain rule over a draw's fields.

#include <string>
#include <vector>

namespace draw_lamps {

// One lamp to light: index n − 1 for number n; `starred` for a bonus number.
struct LitLamp {
    int index = 0;
    bool starred = false;
    friend bool operator==(const LitLamp&, const LitLamp&) = default;
};

// The lamps a draw lights, in the order of its fields (main numbers first, then the bonus
// numbers, so a bonus number equal to a main number ends starred). Fields beyond the record's
// size read as empty text.
std::vector<LitLamp> LampsOfDraw(const std::vector<std::string>& fields, int main_numbers,
                                 int bonus_numbers, int highest_number);

}  // namespace draw_lamps
