// Adding a set to the choice list: the duplicate test and the append that the main window's
// choice command and the jump-and-choice run share.

#include <string>
#include <vector>

#include "framework/listbox.h"
#include "framework/thread.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_list.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

bool ChoiceForm::ChoiceHeld_Func(const std::vector<std::string>& set) {
    return choice_list::ListHoldsSet(
        set, [] { return Instance().StrGrid->ListCount(); },
        [](int row, int column) { return Instance().StrGrid->Cell(row, column); },
        [] { fw::Yield(); });
}

void ChoiceForm::ChoiceAppend_Func(const std::vector<std::string>& set) {
    // The row and its cells in one go: no other thread sees the row before it is complete.
    StrGrid->AddRow("");
    const int row = StrGrid->ListCount() - 1;
    for (size_t column = 0; column < set.size(); ++column) {
        StrGrid->SetCell(row, static_cast<int>(column), set[column]);
    }
    // The first choice is selected, which shows it at once; a later one leaves the selection and
    // its display where they are.
    if (StrGrid->ListCount() == 1) StrGrid->SetListIndex(0);
    // The display pauses: an erase or a reset meanwhile may have emptied the list, and the look
    // of an empty list that it wrote stands.
    if (StrGrid->ListCount() == 0) return;

    StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
    command_states::ApplyChoiceAdded(*this);
    Show();
    Mainform::Instance().Drawer_flag = true;
    Mainform::Instance().DrawerButton->SetValue(true);
    color_flag2 = true;
    infoForm::Instance().RefreshStrips();
}
