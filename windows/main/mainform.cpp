/*
 * Sizes the main window's shared arrays from the game profile, as upper bound plus one so that
 * numbering can start at 1, and collects the draw buttons the game has.
 */
#include "windows/main/mainform.h"

#include "game/game_profile.h"

// The arrays are sized from the game: each holds the elements 0 to its upper bound.
Mainform::Mainform()
    : RndNumber(static_cast<size_t>(game::Game().highest_number) + 1, 0),
      R_List(static_cast<size_t>(game::Game().numbers_per_set) + 1),
      Data1_List(static_cast<size_t>(game::Game().numbers_per_set) + 1),
      DataBase_List(1),
      match_List(static_cast<size_t>(game::Game().FieldsPerDrawLine()) + 1),
      matchBase_List(static_cast<size_t>(game::Game().RecentDrawListUpperBound()) + 1) {}

Mainform::~Mainform() = default;

std::vector<fw::BevelButton*> Mainform::DrawButtons() const {
    std::vector<fw::BevelButton*> buttons;
    // This order is the order of the result, main before bonus; buttons the game lacks are null
    // and leave no gap.
    for (fw::BevelButton* button :
         {match1Button, match2Button, match3Button, match4Button, match5Button, match6Button,
          match7Button, bonus1Button, bonus2Button, bonusButton}) {
        if (button != nullptr) buttons.push_back(button);
    }
    return buttons;
}
