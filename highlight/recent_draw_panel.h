#pragma once
// Applies the position routines to the winning-numbers window's recent-draw panel. Every label
// is reached through the window's accessor at the moment it is written, as every other writer
// of the panel does. Shared by the main list's and the choice list's highlighting.

#include <array>
#include <cstddef>
#include <vector>

#include "framework/listbox.h"
#include "highlight/position_highlight.h"

namespace highlight {

// Makes the writes in order. Does not pause.
void ApplyToRecentDrawPanel(const std::vector<PanelWrite>& writes);

// Position routine `position` (1 to K) for the set selected in `list`: the writes for the
// number in column position − 1 of the selected row, against the main window's recent-draw
// list, applied to the panel. A routine may run on a thread that paused before it, and the list
// may have lost the row meanwhile: then it changes nothing. Does not pause.
void RunPositionRoutine(const fw::Listbox& list, int position, PanelTextRefresh refresh);

// Calls position routine `position` (1 to 7) of a list's window, x1_Func to x7_Func.
// (A std::array: the undefined-behaviour checker of our compiler misreads the index into a
// plain local array of member-function pointers and reports every call as out of bounds.)
template <class Form>
void CallPositionRoutine(Form& form, int position) {
    using Routine = void (Form::*)();
    constexpr std::array<Routine, 7> kRoutines = {&Form::x1_Func, &Form::x2_Func, &Form::x3_Func,
                                                  &Form::x4_Func, &Form::x5_Func, &Form::x6_Func,
                                                  &Form::x7_Func};
    (form.*kRoutines[static_cast<size_t>(position - 1)])();
}

}  // namespace highlight
