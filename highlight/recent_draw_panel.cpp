/*
 * Carries a list's selection through to the panel: the selected cell is read and all writes are
 * computed from it before the first label changes.
 */
#include "highlight/recent_draw_panel.h"

#include <string>

#include "framework/controls.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

namespace highlight {

void ApplyToRecentDrawPanel(const std::vector<PanelWrite>& writes) {
    for (const PanelWrite& write : writes) {
        // Main and bonus numbers both count from 1, so row and number alone do not identify a
        // label; the flag picks the accessor.
        fw::StaticText* label =
            write.label.bonus
                ? infoForm::Instance().BonusNumberLabel(write.label.row, write.label.number)
                : infoForm::Instance().MainNumberLabel(write.label.row, write.label.number);
        if (write.kind == PanelWrite::Kind::TextColour) {
            label->SetTextColor(write.colour);
        } else {
            label->SetText(write.text);
        }
    }
}

void RunPositionRoutine(const fw::Listbox& list, int position, PanelTextRefresh refresh) {
    const int row = list.ListIndex();
    // The index is read once, so the row checked here is the row read below.
    if (row < 0 || row >= list.ListCount()) return;
    const std::string number = list.Cell(row, position - 1);
    ApplyToRecentDrawPanel(PositionRoutineWrites(
        position, number, Mainform::Instance().matchBase_List, game::Game(), refresh));
}

}  // namespace highlight
