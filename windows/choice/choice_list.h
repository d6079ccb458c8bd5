#pragma once
// Rules of the choice list that need no window: the duplicate test that keeps a set from being
// chosen twice, which texts light a lamp of the choice window, and where the drawer button puts
// the choice window. Plain functions over texts and numbers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_profile.h"

namespace choice_list {

// Whether a list already holds `set`: some row whose first K cells (K = the set's size) equal
// the set's texts exactly, column 0 first ("5" is not "05", " 5" is not "5"). Rows are scanned
// from row 0; `row_count` is asked again before every row, so rows that appear while the scan
// pauses are scanned too and rows that vanish are not read. `cell` reads one cell, `pause` is
// called after every row that differs.
bool ListHoldsSet(const std::vector<std::string>& set, const std::function<int()>& row_count,
                  const std::function<std::string(int row, int column)>& cell,
                  const std::function<void()>& pause);

// The lamp (number − 1) that the text in number column `column` (0 to K − 1) of a choice
// presses: the two-digit "01" to M in every column; in a game whose last column also accepts
// them, "1" to "9" there as well. Nothing for any other text.
std::optional<int> LampIndex(std::string_view text, int column, const game::GameProfile& game);

// Where the drawer button shows the choice window, in a game that places it: one pixel below
// the main window's top, 10 pixels right of the main window while the main window's left edge
// lies in the left half of the screen (2 · left < screen width), else 515 pixels left of that
// edge. Never clamped to the screen.
struct DrawerPlace {
    int left = 0;
    int top = 0;
    friend bool operator==(const DrawerPlace&, const DrawerPlace&) = default;
};
DrawerPlace DrawerPlaceBeside(int main_left, int main_top, int main_width, int screen_width);

}  // namespace choice_list
