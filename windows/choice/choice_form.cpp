#include "windows/choice/choice_form.h"

#include "game/game_profile.h"

namespace {

constexpr char kTitle[] = "チョイス";
constexpr int kHeight = 592;
// The list is one column narrower in a game of five numbers.
int WindowWidth(const game::GameProfile& game) {
    return game.program_name == "vorel5" ? 452 : 500;
}

}  // namespace

ChoiceForm::ChoiceForm() = default;
ChoiceForm::~ChoiceForm() = default;

void ChoiceForm::Layout() {
    SetTitle(kTitle);
    SetFrame(Frame::Document);
    SetCloseButton(false);
    SetMinimizeButton(false);
    SetSize(WindowWidth(game::Game()), kHeight);
    // Built hidden: the winning-numbers window creates it while it opens, and only the choice
    // commands show it.
    SetVisibleAtOpen(false);
}
