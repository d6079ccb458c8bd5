// The selected winner: while the hit list has rows one of them is always selected, the count
// label shows its position, and the first lamp panel shows its numbers. Rows are striped.

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/hits/hit_form.h"
#include "windows/row_stripe.h"

bool HitForm::StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

void HitForm::StrGrid_Change() {
    const game::GameProfile& game = game::Game();
    if (StrGrid->ListCount() <= 0) return;
    // A click below the rows clears the selection; the first winner is selected instead (which
    // runs this display for it, and this run goes on showing the same row).
    if (StrGrid->ListIndex() == -1) StrGrid->SetListIndex(0);

    CountLabel->SetText(game::SetCountText(StrGrid->ListIndex() + 1, StrGrid->ListCount()));

    for (NumberLamp* lamp : Number) {
        lamp->SetValue(false);
        fw::Yield();
    }

    // Only the two-digit texts that the program writes light a lamp; a repeated number lights
    // one lamp.
    const int32_t row = StrGrid->ListIndex();
    if (row < 0 || row >= StrGrid->ListCount()) return;
    for (int column = 0; column < game.numbers_per_set; ++column) {
        if (const std::optional<int> number =
                game::ParseTwoDigitNumberText(StrGrid->Cell(row, column), game.highest_number)) {
            Number[static_cast<size_t>(*number - 1)]->SetValue(true);
        }
    }
}

void HitForm::ReleaseNumberLamps_Func() {
    for (NumberLamp* lamp : Number) lamp->SetValue(false);
}
