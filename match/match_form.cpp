// The draw entry window: its layout, Cancel and the rejection of an entry. The fields are made in
// the window's creation order (main fields 1 to 6, the first bonus field, the two buttons, then
// main field 7 and the second bonus field); the Tab key goes through the main fields, the bonus
// fields, O.K and Cancel.

#include "match/match_form.h"

#include "game/game_profile.h"
#include "match/match_layout.h"

namespace {

// Centred text in the framework's alignment codes.
constexpr int kCentred = 1;

using match_layout::Bounds;

fw::EditField* PlaceField(fw::Window& window, const std::string& name, const Bounds& bounds) {
    auto* field =
        window.Add<fw::EditField>(name, bounds.left, bounds.top, bounds.width, bounds.height);
    field->SetLimitText(match_layout::kFieldCharacters);
    field->SetAlignment(kCentred);
    field->SetTextSize(match_layout::kFieldTextSize);
    field->SetText("");
    return field;
}

fw::PushButton* PlaceButton(fw::Window& window, const std::string& name, const Bounds& bounds,
                            const std::string& caption) {
    auto* button =
        window.Add<fw::PushButton>(name, bounds.left, bounds.top, bounds.width, bounds.height);
    button->SetCaption(caption);
    button->SetTextSize(match_layout::kButtonTextSize);
    return button;
}

}  // namespace

// Nothing is stored yet: the stored draw's elements are all empty.
matchForm::matchForm()
    : R_List(static_cast<size_t>(game::Game().numbers_per_set) + 1),
      B_List(static_cast<size_t>(game::Game().bonus_numbers) + 1) {}

matchForm::~matchForm() = default;

std::vector<fw::EditField*> matchForm::MainFields() const {
    const std::vector<fw::EditField*> all = {matchEdit1, matchEdit2, matchEdit3, matchEdit4,
                                             matchEdit5, matchEdit6, matchEdit7};
    return {all.begin(), all.begin() + game::Game().numbers_per_set};
}

std::vector<fw::EditField*> matchForm::BonusFields() const {
    if (game::Game().bonus_numbers >= 2) return {bonus1Edit, bonus2Edit};
    return {bonusEdit};
}

std::vector<int32_t*> matchForm::MainValues() {
    const std::vector<int32_t*> all = {&match1, &match2, &match3, &match4,
                                       &match5, &match6, &match7};
    return {all.begin(), all.begin() + game::Game().numbers_per_set};
}

std::vector<int32_t*> matchForm::BonusValues() {
    if (game::Game().bonus_numbers >= 2) return {&bonus1, &bonus2};
    return {&bonus};
}

void matchForm::Layout() {
    SetTitle("");
    SetFrame(Frame::Plain);
    SetCloseButton(false);
    SetMinimizeButton(false);
    // The window is shown for typing the draw: showing it gives it the keyboard.
    SetActivatedWhenShown(true);
    SetSize(match_layout::ForGame(game::Game()).window_width, match_layout::kWindowHeight);
}

void matchForm::CreateControls() {
    _CreateControls0();
    std::vector<fw::Control*> focus_order;
    for (fw::EditField* field : MainFields()) focus_order.push_back(field);
    for (fw::EditField* field : BonusFields()) focus_order.push_back(field);
    focus_order.push_back(OKButton);
    focus_order.push_back(CancelButton);
    SetFocusOrder(focus_order);
}

void matchForm::_CreateControls0() {
    const game::GameProfile& game = game::Game();
    const int main_fields = game.numbers_per_set;

    fw::EditField** main_slots[] = {&matchEdit1, &matchEdit2, &matchEdit3, &matchEdit4,
                                    &matchEdit5, &matchEdit6, &matchEdit7};
    for (int i = 1; i <= main_fields && i <= 6; ++i) {
        *main_slots[i - 1] =
            PlaceField(*this, "matchEdit" + std::to_string(i), match_layout::MainFieldBounds(i));
    }
    if (game.bonus_numbers >= 2) {
        bonus1Edit = PlaceField(*this, "bonus1Edit", match_layout::BonusFieldBounds(game, 1));
    } else {
        bonusEdit = PlaceField(*this, "bonusEdit", match_layout::BonusFieldBounds(game, 1));
    }

    // Return confirms the entry, Escape cancels it.
    OKButton = PlaceButton(*this, "OKButton", match_layout::OKButtonBounds(game),
                           match_layout::kOKCaption);
    OKButton->SetDefault(true);
    OKButton->SetCancel(false);
    OKButton->Action = [this] { OKButton_Action(); };
    CancelButton = PlaceButton(*this, "CancelButton", match_layout::CancelButtonBounds(game),
                               match_layout::kCancelCaption);
    CancelButton->SetDefault(false);
    CancelButton->SetCancel(true);
    CancelButton->Action = [this] { CancelButton_Action(); };

    if (main_fields >= 7) {
        matchEdit7 = PlaceField(*this, "matchEdit7", match_layout::MainFieldBounds(7));
    }
    if (game.bonus_numbers >= 2) {
        bonus2Edit = PlaceField(*this, "bonus2Edit", match_layout::BonusFieldBounds(game, 2));
    }
}

// Hides the window; what was typed stays in the fields, and the stored draw, the main window and
// the hit list window stay as they are.
void matchForm::CancelButton_Action() {
    Instance().Hide();
}

// The window answers no menu command.
void matchForm::AddMenuHandlers() {}

void matchForm::matchReset_Func() {
    for (int32_t* value : MainValues()) *value = 0;
    for (int32_t* value : BonusValues()) *value = 0;
}
