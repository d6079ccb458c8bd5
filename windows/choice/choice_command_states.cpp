/*
 * Sets the choice window's command buttons and, in step with them, the colours of the separate
 * labels that caption them. The functions keep no state: what depends on the list is read from
 * StrGrid at the moment of the call, so rows and selection must be changed first. Commands that a
 * function does not mention keep the state an earlier event gave them.
 */
#include "windows/choice/choice_command_states.h"

#include "game/colours.h"
#include "game/number_text.h"
#include "windows/choice/choice_form.h"

namespace command_states {

namespace {

constexpr fw::Color kUsable = game::kCommandEnabledColour;
constexpr fw::Color kUnusable = game::kCommandDisabledColour;

}  // namespace

void ApplyChoiceListEmpty(ChoiceForm& form) {
    form.ResetButton->SetEnabled(false);
    form.EraseButton->SetEnabled(false);
    form.SaveButton->SetEnabled(false);
    // No other function here writes the load command, so it stays usable through adding, loading
    // and erasing unless a caller changes it.
    form.LoadButton->SetEnabled(true);
    form.ResetText->SetTextColor(kUnusable);
    form.EraseText->SetTextColor(kUnusable);
    form.SaveText->SetTextColor(kUnusable);
    form.LoadText->SetTextColor(kUsable);
    form.CountLabel->SetText(game::SetCountText(0, 0));
}

void ApplyChoiceAdded(ChoiceForm& form) {
    ApplyChoiceCountText(form);
    form.ResetButton->SetEnabled(true);
    form.EraseButton->SetEnabled(true);
    form.SaveButton->SetEnabled(true);
    form.ResetText->SetTextColor(kUsable);
    form.EraseText->SetTextColor(kUsable);
    form.SaveText->SetTextColor(kUsable);
}

void ApplyChoiceLoaded(ChoiceForm& form) {
    form.ResetButton->SetEnabled(true);
    form.EraseButton->SetEnabled(true);
    form.SaveButton->SetEnabled(false);
    form.ResetText->SetTextColor(kUsable);
    form.EraseText->SetTextColor(kUsable);
    form.SaveText->SetTextColor(kUnusable);
}

void ApplyChoiceCountText(ChoiceForm& form) {
    // The list counts rows from 0 and the text from 1: index 4 of 120 rows is shown as 5.
    form.CountLabel->SetText(
        game::SetCountText(form.StrGrid->ListIndex() + 1, form.StrGrid->ListCount()));
}

void ApplyChoiceErasedWithRowsLeft(ChoiceForm& form) {
    form.SaveButton->SetEnabled(true);
    form.SaveText->SetTextColor(kUsable);
}

void ApplyJumpChoiceStopped(ChoiceForm& form) {
    form.ResetButton->SetEnabled(true);
    form.EraseButton->SetEnabled(true);
    form.ResetText->SetTextColor(kUsable);
    form.EraseText->SetTextColor(kUsable);
}

void ApplyJumpChoiceEnded(ChoiceForm& form) {
    if (form.StrGrid->ListCount() == 0) {
        form.ResetButton->SetEnabled(false);
        form.EraseButton->SetEnabled(false);
        form.ResetText->SetTextColor(kUnusable);
        form.EraseText->SetTextColor(kUnusable);
    } else {
        // Reset and erase are not written here; with rows in the list they rely on
        // ApplyChoiceAdded or ApplyJumpChoiceStopped having enabled them.
        form.SaveButton->SetEnabled(true);
        form.SaveText->SetTextColor(kUsable);
    }
}

void ApplyJumpChoiceEndedCountText(ChoiceForm& form) {
    form.CountLabel->SetText(
        game::SetPositionText(form.StrGrid->ListIndex() + 1, form.StrGrid->ListCount()));
}

}  // namespace command_states
