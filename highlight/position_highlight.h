#pragma once
// Recent-draw position highlighting: when a set is selected in a list, the winning-numbers
// window's recent-draw panel writes every recent-draw main number equal to the set's k-th number
// in the colour of position k. One routine per position of the set; the first one turns every
// main-number label black before it colours, so running positions 1 to K in order leaves the
// panel showing the selected set and nothing else.
//
// The main list and the choice list share this rule; they differ only in the list the set comes
// from and in an option of the main list (one game also rewrites the panel's texts from the
// recent-draw list whenever the main list's selection changes). These are plain rules over the
// recent-draw list: a routine is turned into the writes it makes, which the windows apply to the
// panel's labels in order.

#include <string>
#include <string_view>
#include <vector>

#include "game/colours.h"
#include "game/game_profile.h"

namespace highlight {

// A number label of the recent-draw panel: draw row `row` (0 the oldest draw shown, R − 1 the
// newest) and main number `number` (1 to K), or bonus number `number` (1 to B) when `bonus`.
struct PanelLabel {
    int row = 0;
    int number = 1;
    bool bonus = false;
    friend bool operator==(const PanelLabel&, const PanelLabel&) = default;
};

// The main-number labels that a set number lights: in every draw row, in row order, the first
// main number (in number order) whose text is exactly `set_number` — "5" is not "05", " 5" is not
// "5", and an empty number equals an empty draw element. At most one label per row; the bonus
// numbers are never compared. An element the recent-draw list lacks counts as empty text.
std::vector<PanelLabel> MatchingLabels(std::string_view set_number,
                                       const std::vector<std::string>& recent_draws,
                                       const game::GameProfile& game);

// One write into the panel: a label's text colour, or its text.
struct PanelWrite {
    enum class Kind { TextColour, Text };
    Kind kind = Kind::TextColour;
    PanelLabel label;
    game::Colour colour = game::kUnmarkedColour;  // for TextColour
    std::string text;                             // for Text
    friend bool operator==(const PanelWrite&, const PanelWrite&) = default;
};

// Whether the first position routine also writes the panel's texts from the recent-draw list
// (main numbers row by row, then the bonus numbers row by row), after turning the labels black
// and before colouring; the bonus labels keep their colour.
enum class PanelTextRefresh { Off, FromRecentDraws };

// The writes of position routine `position` (1 to K) for the selected set's number at that
// position, in the order they are made:
// - position 1 only: every main-number label black, row by row and within a row by number;
//   then, with `refresh` on, the panel's texts;
// - the labels that the number lights (MatchingLabels), in the position's colour.
// Labels not written keep the colour they had, so a later position overrides an earlier one.
std::vector<PanelWrite> PositionRoutineWrites(int position, std::string_view set_number,
                                              const std::vector<std::string>& recent_draws,
                                              const game::GameProfile& game,
                                              PanelTextRefresh refresh = PanelTextRefresh::Off);

}  // namespace highlight
