// The stored draw's lamp panel: it follows the draw row. Each run first returns every lamp to its
// plain look (its number, not pressed, small bevel), then presses the main numbers' lamps and
// presses and stars the bonus numbers' lamps. O.K raises it by selecting the draw row after
// writing it; the row's selection itself plays no part.

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/hits/draw_row_cells.h"
#include "windows/hits/hit_form.h"
#include "windows/hits/hit_layout.h"
#include "windows/row_stripe.h"

bool HitForm::matchGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

void HitForm::matchGrid_Change() {
    const game::GameProfile& game = game::Game();

    for (size_t w = 0; w < mNumber.size(); ++w) {
        mNumber[w]->SetCaption(game::TwoDigit(static_cast<int>(w) + 1));
        mNumber[w]->SetValue(false);
        mNumber[w]->SetBevel(fw::BevelButton::kSmallBevel);
        fw::Yield();
    }

    // A row that is missing reads as empty cells, which light nothing.
    for (int column = 0; column < game.numbers_per_set; ++column) {
        if (const std::optional<int> number =
                game::ParseTwoDigitNumberText(matchGrid->Cell(0, column), game.highest_number)) {
            mNumber[static_cast<size_t>(*number - 1)]->SetValue(true);
        }
    }
    for (int column = game.numbers_per_set; column < game.FieldsPerDrawLine(); ++column) {
        if (const std::optional<int> number =
                draw_row_cells::BonusCellNumber(matchGrid->Cell(0, column), game.highest_number)) {
            mNumberLamp* lamp = mNumber[static_cast<size_t>(*number - 1)];
            lamp->SetBevel(fw::BevelButton::kStarBevel);
            lamp->SetCaption(hit_layout::kBonusLampCaption);
            lamp->SetValue(true);
        }
    }
}
