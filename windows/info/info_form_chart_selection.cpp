// The draw chart's selection: the lamp panel shows the selected draw, its main numbers pressed
// and its bonus numbers pressed and captioned with a star.

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "windows/info/draw_lamps.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

void infoForm::StrGrid_Change() {
    const game::GameProfile& game = game::Game();
    if (StrGrid->ListCount() <= 0) return;
    // No row selected: select the first. That raises this handler again for row 0; this run
    // then goes on and shows the row selected now, so the panel ends showing row 0 either way.
    if (StrGrid->ListIndex() == -1) StrGrid->SetListIndex(0);

    // Every lamp back to its number and released.
    for (int i = 0; i < game.highest_number; ++i) {
        Number[static_cast<size_t>(i)]->SetCaption(game::TwoDigit(i + 1));
        if (i >= 9) fw::Yield();
    }
    for (int i = 0; i < game.highest_number; ++i) {
        Number[static_cast<size_t>(i)]->SetValue(false);
        fw::Yield();
    }

    // The draw-table row of the selected chart row, read now: a chart row beyond the draws the
    // file holds has no draw and lights nothing.
    const int row = StrGrid->ListIndex();
    const fw::Listbox& table = *Mainform::Instance().matchGrid;
    if (row < 0 || row >= table.ListCount()) return;
    std::vector<std::string> fields;
    for (int j = 0; j < game.FieldsPerDrawLine(); ++j) fields.push_back(table.Cell(row, j));

    for (const draw_lamps::LitLamp& lamp : draw_lamps::LampsOfDraw(
             fields, game.numbers_per_set, game.bonus_numbers, game.highest_number)) {
        fw::BevelButton& button = *Number[static_cast<size_t>(lamp.index)];
        if (lamp.starred) button.SetCaption(game::kBonusChartMark);
        button.SetValue(true);
    }
}
