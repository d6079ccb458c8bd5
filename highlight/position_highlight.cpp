/*
 * Works out what a position routine changes in the panel as a list of writes, without touching a
 * label. MatchingLabels finds the labels by text through the game's element mapping, and
 * PositionRoutineWrites appends them after the resets. That order matters because the writes are
 * applied front to back, so a reset placed later would wipe out the colouring.
 */
#include "highlight/position_highlight.h"

#include <cstddef>

namespace highlight {

namespace {

// Element `index` of the recent-draw list, empty text when the list is shorter.
std::string_view Element(const std::vector<std::string>& recent_draws, int index) {
    // The returned view points into recent_draws and holds only while that list is unchanged.
    if (index < 0 || static_cast<size_t>(index) >= recent_draws.size()) return {};
    return recent_draws[static_cast<size_t>(index)];
}

}  // namespace

std::vector<PanelLabel> MatchingLabels(std::string_view set_number,
                                       const std::vector<std::string>& recent_draws,
                                       const game::GameProfile& game) {
    std::vector<PanelLabel> labels;
    for (int row = 0; row < game.recent_draws; ++row) {
        for (int j = 1; j <= game.numbers_per_set; ++j) {
            // Labels count numbers from 1 but MainNumberElement from 0, hence j - 1. A row of
            // "05", "12", "30" searched for "12" matches at j = 2 and yields {row, 2, false}.
            if (Element(recent_draws, game.MainNumberElement(row, j - 1)) == set_number) {
                labels.push_back({row, j, false});
                break;  // the rest of the row is not compared
            }
        }
    }
    return labels;
}

std::vector<PanelWrite> PositionRoutineWrites(int position, std::string_view set_number,
                                              const std::vector<std::string>& recent_draws,
                                              const game::GameProfile& game,
                                              PanelTextRefresh refresh) {
    using Kind = PanelWrite::Kind;
    std::vector<PanelWrite> writes;

    if (position == 1) {
        for (int row = 0; row < game.recent_draws; ++row) {
            for (int j = 1; j <= game.numbers_per_set; ++j) {
                writes.push_back({Kind::TextColour, {row, j, false}, game::kUnmarkedColour, {}});
            }
        }
        if (refresh == PanelTextRefresh::FromRecentDraws) {
            for (int row = 0; row < game.recent_draws; ++row) {
                for (int j = 1; j <= game.numbers_per_set; ++j) {
                    // The write owns a copy of the text, so it does not depend on the list element
                    // afterwards; its colour merely fills the field, since a Text write sets no
                    // colour.
                    writes.push_back(
                        {Kind::Text,
                         {row, j, false},
                         game::kUnmarkedColour,
                         std::string(Element(recent_draws, game.MainNumberElement(row, j - 1)))});
                }
            }
            for (int row = 0; row < game.recent_draws; ++row) {
                for (int b = 1; b <= game.bonus_numbers; ++b) {
                    writes.push_back(
                        {Kind::Text,
                         {row, b, true},
                         game::kUnmarkedColour,
                         std::string(Element(recent_draws, game.BonusNumberElement(row, b - 1)))});
                }
            }
        }
    }

    const game::Colour colour = game::PositionColour(position);
    // Matches come from recent_draws, not from the labels' current texts, so with refresh off the
    // colouring still follows the list.
    for (const PanelLabel& label : MatchingLabels(set_number, recent_draws, game)) {
        writes.push_back({Kind::TextColour, label, colour, {}});
    }
    return writes;
}

}  // namespace highlight
