#pragma once
// What the recent-draw panel shows after a list's position routines have run for a set, for the
// highlighting tests of the main list and the choice list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/colours.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

namespace test {

// The colour a main-number label should have for the set: the colour of the last position whose
// number is the label's text, black when none is. (The draw file's rows hold distinct numbers,
// so the first-label-per-row rule picks that label.)
inline game::Colour ExpectedLabelColour(const std::vector<std::string>& set,
                                        const std::string& text) {
    game::Colour colour = game::kUnmarkedColour;
    for (size_t k = 0; k < set.size(); ++k) {
        if (set[k] == text) colour = game::PositionColour(static_cast<int>(k) + 1);
    }
    return colour;
}

// Every main-number label in the colour the set gives it, every bonus label black, and at least
// one label coloured.
inline void ExpectPanelShows(const game::GameProfile& game, const std::vector<std::string>& set) {
    int coloured = 0;
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int j = 1; j <= game.numbers_per_set; ++j) {
            const fw::StaticText* label = infoForm::Instance().MainNumberLabel(r, j);
            EXPECT_EQ(label->TextColor(), ExpectedLabelColour(set, label->Text()))
                << game.program_name << " " << label->Name();
            if (label->TextColor() != game::kUnmarkedColour) ++coloured;
        }
        for (int b = 1; b <= game.bonus_numbers; ++b) {
            EXPECT_EQ(infoForm::Instance().BonusNumberLabel(r, b)->TextColor(),
                      game::kUnmarkedColour);
        }
    }
    EXPECT_GT(coloured, 0) << game.program_name;
}

// A set of the recent draws' numbers: main number k of row k for the first K − 1 positions, then
// the first bonus number of row 0, whose own label must stay black.
inline std::vector<std::string> SetOfRecentNumbers(const Mainform& form,
                                                   const game::GameProfile& game) {
    std::vector<std::string> set;
    for (int k = 0; k + 1 < game.numbers_per_set; ++k) {
        set.push_back(form.matchBase_List[static_cast<size_t>(game.MainNumberElement(k, k))]);
    }
    set.push_back(form.matchBase_List[static_cast<size_t>(game.BonusNumberElement(0, 0))]);
    return set;
}

}  // namespace test
