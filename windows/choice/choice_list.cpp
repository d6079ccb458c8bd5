#include "windows/choice/choice_list.h"

#include <cstdint>

#include "windows/main/set_list_selection.h"

namespace choice_list {

namespace {

// Gap between the main window and a choice window placed to its right; one placed to its left
// stands this far left of the main window's left edge.
constexpr int kGapToTheRight = 10;
constexpr int kOffsetToTheLeft = 515;

}  // namespace

bool ListHoldsSet(const std::vector<std::string>& set, const std::function<int()>& row_count,
                  const std::function<std::string(int row, int column)>& cell,
                  const std::function<void()>& pause) {
    for (int row = 0; row < row_count(); ++row) {
        bool same = true;
        for (size_t column = 0; column < set.size() && same; ++column) {
            same = cell(row, static_cast<int>(column)) == set[column];
        }
        if (same) return true;
        pause();
    }
    return false;
}

std::optional<int> LampIndex(std::string_view text, int column, const game::GameProfile& game) {
    const bool last_column = column == game.numbers_per_set - 1;
    return set_list_selection::LampIndex(text, game.highest_number,
                                         last_column && game.choice_last_column_accepts_one_digit);
}

DrawerPlace DrawerPlaceBeside(int main_left, int main_top, int main_width, int screen_width) {
    // In 64 bits: the left half holds every left edge with 2 · left < width, odd widths too.
    const bool left_half = 2 * static_cast<int64_t>(main_left) < screen_width;
    return {left_half ? main_left + main_width + kGapToTheRight : main_left - kOffsetToTheLeft,
            main_top + 1};
}

}  // namespace choice_list
