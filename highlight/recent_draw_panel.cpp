#include "highlight/recent_draw_panel.h"

#include "framework/controls.h"
#include "windows/info/info_form.h"

namespace highlight {

void ApplyToRecentDrawPanel(const std::vector<PanelWrite>& writes) {
    for (const PanelWrite& write : writes) {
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

}  // namespace highlight
