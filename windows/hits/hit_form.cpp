// The hit list window's opening and its commands "閉じる" and "GO".

#include "windows/hits/hit_form.h"

#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "windows/main/mainform.h"

HitForm::HitForm() : DataBase_List(1) {}
HitForm::~HitForm() = default;

// The window answers no menu command.
void HitForm::AddMenuHandlers() {}

// The hit list's headings: " 1" to the K-th number, the tier, an empty column and the row number.
void HitForm::Event_Open() {
    const game::GameProfile& game = game::Game();
    for (int column = 0; column < game.numbers_per_set; ++column) {
        StrGrid->SetHeading(column, game::NumberColumnHeading(column));
    }
    StrGrid->SetHeading(game.ResultColumn(), game::kResultHeading);
    StrGrid->SetHeading(game.MarkColumn(), " ");
    StrGrid->SetHeading(game.HitRowNumberColumn(), game::kHitRowNumberHeading);
}

// Hides the window; the rows, the selection, the label, the draw row and the lamps stay.
void HitForm::WindowCloseButton_Action() {
    Instance().Hide();
}

// Selects in the main list the row whose number the selected winner carries. The hit list is a
// snapshot: when the main list has since lost that row, nothing happens; when it was sorted or
// reloaded, the row at that position is selected whatever it now holds.
void HitForm::JumpButton_Action() {
    const int32_t hit_row = StrGrid->ListIndex();
    if (hit_row < 0) return;
    const std::string row_number = StrGrid->Cell(hit_row, game::Game().HitRowNumberColumn());
    const int32_t row = game::ToInt32(game::CDbl(row_number) - 1.0);
    if (row < 0 || row >= Mainform::Instance().StrGrid->ListCount()) return;
    Mainform::Instance().StrGrid->SetListIndex(row);
}
