#pragma once
// Applies the writes of a position routine to the winning-numbers window's recent-draw panel.
// Every label is reached through the window's accessor at the moment it is written, as every
// other writer of the panel does. Shared by the main list's and the choice list's highlighting.

#include <vector>

#include "highlight/position_highlight.h"

namespace highlight {

// Makes the writes in order. Does not pause.
void ApplyToRecentDrawPanel(const std::vector<PanelWrite>& writes);

}  // namespace highlight
