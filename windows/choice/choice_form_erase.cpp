// The two commands that shrink the choice list: イレース removes the selected choice, リセット
// all of them. Neither asks or reports anything. When the list ends up empty both write the look
// of an empty list; an erase that leaves rows selects the first one and lets the selection
// display show it.

#include "game/colours.h"
#include "game/game_profile.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_form.h"

void ChoiceForm::EraseButton_Action() {
    // Without a selected row (an empty list after a load that gave no sets) nothing is removed.
    StrGrid->RemoveRow(StrGrid->ListIndex());
    if (StrGrid->ListCount() == 0) {
        ShowEmptyList_Func();
    } else {
        StrGrid->SetListIndex(0);
        command_states::ApplyChoiceCountText(*this);
        command_states::ApplyChoiceErasedWithRowsLeft(*this);
    }
    StrGrid->Refresh();
}

void ChoiceForm::ResetButton_Action() {
    StrGrid->DeleteAllRows();
    ShowEmptyList_Func();
}

void ChoiceForm::ShowEmptyList_Func() {
    const int highest = game::Game().highest_number;
    command_states::ApplyChoiceListEmpty(*this);
    color_flag2 = false;
    for (fw::BevelButton* lamp : Number) lamp->SetValue(false);
    for (int i = 0; i < highest; ++i) infoForm::Instance().choiceGrid->SetCell(0, i, " ");
    infoForm::Instance().RefreshStrips();
    for (fw::StaticText* label : infoForm::Instance().PanelLabels()) {
        label->SetTextColor(game::kUnmarkedColour);
    }
}
