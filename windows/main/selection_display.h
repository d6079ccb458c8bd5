#pragma once
// What a selection shows, for the two lists whose selected set lights the displays around it:
// the main window's set list and the choice window's list. Both show it in the same steps:
//   1. an empty list shows nothing new; a list without a selected row selects row 0 (which runs
//      the display for it) and goes on showing row 0 itself;
//   2. the count text;
//   3. every lamp of the list's panel released, one pause per lamp, then the set's lamps
//      pressed;
//   4. the recent-draw highlighting, positions 1 to K back to back;
//   5. the keyboard focus to the list;
//   6. every cell of the list's strip in the winning-numbers window blanked, one pause per cell,
//      then each number written into the cell of its value;
//   7. the positions that the strip's painter reads for its marks, and a repaint of the strips.
// The lists differ in their controls, in which texts light a lamp and in their position
// routines; those are the parts below.
//
// The display may run on a thread, and another may empty or replace the list while it pauses.
// So after every pause it makes sure the list still has a selected row, and ends quietly when it
// has not: whoever emptied or replaced the list also set what the displays show.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls.h"
#include "framework/listbox.h"

namespace selection_display {

struct Parts {
    fw::Listbox* list = nullptr;
    // Writes the count text of the selection (step 2).
    void (*write_count_text)() = nullptr;
    const std::vector<fw::BevelButton*>* lamps = nullptr;
    // The lamp that the text in number column `column` presses, if any.
    std::optional<int> (*lamp_of)(std::string_view text, int column) = nullptr;
    // Runs position routine k (1 to K) of the list's highlighting.
    void (*run_position_routine)(int position) = nullptr;
    // The list's strip, asked for again at every write.
    fw::Listbox* (*strip)() = nullptr;
    // The K positions of the strip's marks.
    std::span<int32_t> positions;
};

// Shows the list's selected set in every display (steps 1 to 7 above).
void Show(const Parts& parts);

// The K number texts of the list's selected row, read now; nothing when no row is selected (an
// empty list, or one whose selection was cleared). Whoever tests a set and then adds it reads it
// once here, so the set tested is the set added.
std::optional<std::vector<std::string>> SelectedSet(const fw::Listbox& list);

}  // namespace selection_display
