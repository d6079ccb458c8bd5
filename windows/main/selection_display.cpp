/*
 * Copies a list's selected row onto the lamps, the strip and the marks around it. Show drives the
 * sequence through the caller's callbacks and takes the row from SelectedSet only after each run
 * of pauses, because another thread may change the list at a yield. HasSelectedRow guards both the
 * pauses and the reads.
 */
#include "windows/main/selection_display.h"

#include <string>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/set_list_selection.h"

namespace selection_display {

namespace {

// True while the list has rows and one of them is selected.
bool HasSelectedRow(const fw::Listbox& list) {
    const int row = list.ListIndex();
    return row >= 0 && row < list.ListCount();
}

}  // namespace

std::optional<std::vector<std::string>> SelectedSet(const fw::Listbox& list) {
    if (!HasSelectedRow(list)) return std::nullopt;
    const int row = list.ListIndex();
    std::vector<std::string> set;
    for (int j = 0; j < game::Game().numbers_per_set; ++j) set.push_back(list.Cell(row, j));
    return set;
}

void Show(const Parts& parts) {
    const game::GameProfile& game = game::Game();
    const int numbers = game.numbers_per_set;
    const int highest = game.highest_number;
    fw::Listbox& list = *parts.list;

    if (list.ListCount() <= 0) return;
    if (list.ListIndex() == -1) {
        list.SetListIndex(0);
        // Selecting row 0 can run a nested display that pauses, so the row may already be gone
        // here.
        if (!HasSelectedRow(list)) return;
    }

    parts.write_count_text();

    // Every lamp released first, so nothing of the previous set survives.
    for (fw::BevelButton* lamp : *parts.lamps) {
        lamp->SetValue(false);
        fw::Yield();
        if (!HasSelectedRow(list)) return;
    }
    // There is no pause after the loop's last check, so the optional holds a set when it is
    // dereferenced.
    const std::vector<std::string> lit = *SelectedSet(list);
    for (int j = 0; j < numbers; ++j) {
        if (const std::optional<int> lamp = parts.lamp_of(lit[static_cast<size_t>(j)], j)) {
            (*parts.lamps)[static_cast<size_t>(*lamp)]->SetValue(true);
        }
    }

    for (int k = 1; k <= numbers; ++k) parts.run_position_routine(k);

    list.SetFocus();

    for (int i = 0; i < highest; ++i) {
        parts.strip()->SetCell(0, i, " ");
        fw::Yield();
        if (!HasSelectedRow(list)) return;
    }
    // Read afresh, since the selection may have moved during the blanking; strip texts and mark
    // positions then come from one set.
    const std::vector<std::string> set = *SelectedSet(list);
    for (const std::string& text : set) {
        if (const std::optional<int> column = set_list_selection::StripColumn(text, highest)) {
            parts.strip()->SetCell(0, *column, text);
        }
    }

    // The positions must be stored before the repaint that draws the marks from them.
    for (int k = 0; k < numbers; ++k) {
        parts.positions[static_cast<size_t>(k)] =
            set_list_selection::PositionValue(set[static_cast<size_t>(k)]);
    }
    infoForm::Instance().RefreshStrips();
}

}  // namespace selection_display
