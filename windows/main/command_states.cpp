/*
 * Sets the main window's buttons, labels and progress controls to suit each stage of its work:
 * layout, a generation run, a loaded list, a reset, jump-and-choice and draw entry. The functions
 * keep no state of their own; they write to the form they are given and decide by its list's row
 * count, matchOpen_Flag and GenerateCounter at that moment. Most write only part of the controls,
 * and the others keep what an earlier call left. The controls must therefore exist first, and the
 * calls must follow the order of the events.
 */
#include "windows/main/command_states.h"

#include <cstddef>

#include "game/colours.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_layout_table.h"
#include "windows/main/mainform_texts.h"

namespace command_states {

namespace {

namespace texts = mainform_texts;

// A command's caption is a separate label that does not follow its button, so enabling or
// disabling a command takes two writes: the button's state and the label's colour. The third
// colour marks a command that is running.
constexpr fw::Color kUsable = game::kCommandEnabledColour;
constexpr fw::Color kUnusable = game::kCommandDisabledColour;
constexpr fw::Color kActive = game::kCommandActiveColour;

// Jump-and-choice needs a list of fifty sets or more.
constexpr int kJumpChoiceLeastRows = 50;

bool ListHasRows(const Mainform& form) {
    return form.StrGrid->ListCount() > 0;
}

bool ListHasJumpChoiceRows(const Mainform& form) {
    // The limit is inclusive: 49 rows are too few and 50 are enough.
    return form.StrGrid->ListCount() >= kJumpChoiceLeastRows;
}

// The four generation boxes, in the order every writer sets them.
void SetGenerationBoxesEnabled(Mainform& form, bool enabled) {
    form.old5Check->SetEnabled(enabled);
    form.check25->SetEnabled(enabled);
    form.JumpNumberCheck->SetEnabled(enabled);
    form.DoubleNumberCheck->SetEnabled(enabled);
}

// The Count text of the set list's selection.
void WriteCountText(Mainform& form) {
    // ListIndex counts from 0, so 1 is added for display: index 4 in a list of 20 is shown as the
    // fifth of 20. Selection and rows must be up to date before the call.
    form.CountLabel->SetText(
        game::SetCountText(form.StrGrid->ListIndex() + 1, form.StrGrid->ListCount()));
}

// Jump-and-choice usable: the command, its pop-up and the shift box, then its two labels.
void EnableJumpChoiceGroup(Mainform& form) {
    // This group is only ever switched on here, never off. Callers skip it for a short list, which
    // leaves the group as it was; only ApplyLayout and ApplyReset disable it.
    form.JumpChoiceButton->SetEnabled(true);
    form.JumpChoicePop->SetEnabled(true);
    form.ShiftCheck->SetEnabled(true);
    form.JumpChoiceText->SetTextColor(kUsable);
    form.JumpChoiceSelectText->SetTextColor(kUsable);
}

}  // namespace

// Puts the draw buttons back to showing no draw and disables them. Main buttons get their own
// captions, while the bonus buttons share the one the caller picks: the resting caption or the
// no-draw caption.
void ShowNoDraw(Mainform& form, const std::string& bonus_caption) {
    const game::GameProfile& game = game::Game();
    const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // DrawButtons has to list the main buttons before the bonus ones. With 6 numbers per set,
        // indexes 0 to 5 become numbers 1 to 6, and index 6 gets the bonus caption.
        buttons[i]->SetCaption(number <= game.numbers_per_set ? game.MainDrawButtonCaption(number)
                                                              : bonus_caption);
    }
    for (fw::BevelButton* button : buttons) button->SetEnabled(false);
}

// Gives the window its starting state. It does not look at the list or the flags, so list commands
// start disabled while set, load and the generation boxes start enabled.
void ApplyLayout(Mainform& form) {
    form.SetButton->SetEnabled(true);
    form.SetText->SetTextColor(kUsable);
    form.SetText->SetText(texts::kSetIdle);
    form.ResetButton->SetEnabled(false);
    form.ResetText->SetTextColor(kUnusable);
    form.SaveButton->SetEnabled(false);
    form.SaveText->SetTextColor(kUnusable);
    form.LoadButton->SetEnabled(true);
    form.LoadText->SetTextColor(kUsable);
    form.matchButton->SetEnabled(false);
    form.matchText->SetTextColor(kUnusable);
    form.ChoiceButton->SetEnabled(false);
    form.ChoiceText->SetTextColor(kUnusable);
    form.CounterPop->SetEnabled(true);
    form.CounterText->SetTextColor(kUsable);
    SetGenerationBoxesEnabled(form, true);
    form.JumpButton->SetEnabled(false);
    form.JumpSelectPop->SetEnabled(false);
    form.JumpMathPop->SetEnabled(false);
    form.JumpText->SetTextColor(kUnusable);
    form.JumpSelectText->SetTextColor(kUnusable);
    form.JumpChoiceButton->SetEnabled(false);
    form.JumpChoicePop->SetEnabled(false);
    form.ShiftCheck->SetEnabled(false);
    form.JumpChoiceText->SetTextColor(kUnusable);
    form.JumpChoiceSelectText->SetTextColor(kUnusable);
    form.SetProgress->SetVisible(false);
    form.SettingLabel->SetVisible(false);
    form.SettingLabel->SetText(texts::kSetting);
    form.SetBar->SetVisible(false);
    // The maximum comes from the layout table only until a run starts; ApplyRunStartedProgressBar
    // then replaces it with the run's own count.
    form.SetBar->SetMaximum(mainform_layout::Find("SetBar").maximum);
    form.SetBar->SetValue(0);
    form.TimerLabel->SetText(texts::kTimerZero);
    form.TimerLabel->SetTextColor(kUsable);
    form.CountLabel->SetText(game::kEmptySetCountText);
    ShowNoDraw(form, game::kBonusRestingCaption);
    form.StrGrid->SetEnabled(true);
}

// Only the reset command depends on the list here: with rows already present it becomes usable,
// otherwise it is disabled.
void ApplyHistoryLoaded(Mainform& form) {
    form.SetButton->SetEnabled(true);
    const bool rows = ListHasRows(form);
    form.ResetButton->SetEnabled(rows);
    form.ResetText->SetTextColor(rows ? kUsable : kUnusable);
}

// Locks what must not change during a run: load, save, match, the counter and the generation
// boxes. Choice and jump commands are left alone, because ApplySetAccepted enables them as soon as
// a set arrives.
void ApplyRunStarted(Mainform& form) {
    form.SetText->SetText(texts::kSetRunning);
    // Reset is enabled even while the list is still empty; ApplyRunEnded and ApplyStoppedByUser
    // disable it again if no row came in.
    form.ResetButton->SetEnabled(true);
    form.matchButton->SetEnabled(false);
    form.SaveButton->SetEnabled(false);
    form.LoadButton->SetEnabled(false);
    form.SetText->SetTextColor(kActive);
    form.ResetText->SetTextColor(kUsable);
    form.matchText->SetTextColor(kUnusable);
    form.SaveText->SetTextColor(kUnusable);
    form.LoadText->SetTextColor(kUnusable);
    form.CounterText->SetTextColor(kUnusable);
    form.TimerLabel->SetTextColor(kActive);
    form.CounterPop->SetEnabled(false);
    SetGenerationBoxesEnabled(form, false);
    form.SetProgress->SetVisible(true);
    form.SettingLabel->SetVisible(true);
    form.TimerLabel->SetText(texts::kTimerZero);
    ShowNoDraw(form, game::kNoDrawCaption);
}

void ApplyRunStartedProgressBar(Mainform& form) {
    // GenerateCounter must already hold this run's count. The bar gets its new scale and goes back
    // to 0 before it is shown, so the previous run's position never appears.
    form.SetBar->SetMaximum(form.GenerateCounter);
    form.SetBar->SetValue(0);
    form.SetBar->SetVisible(true);
}

void ApplyEachSet(Mainform& form, int32_t set_index) {
    // The set being worked on counts as remaining. With a GenerateCounter of 10, index 1 shows 10
    // and index 10 shows 1, so set_index has to start at 1.
    form.SettingLabel->SetText(texts::SettingRemaining(form.GenerateCounter + 1 - set_index));
}

// Runs after a set has entered the list, since both the count text and the row limit read the
// list. The enabling is repeated for each set and changes nothing after the first.
void ApplySetAccepted(Mainform& form, int32_t set_index) {
    form.SetBar->SetValue(set_index);
    WriteCountText(form);
    form.ChoiceButton->SetEnabled(true);
    form.JumpButton->SetEnabled(true);
    form.ChoiceText->SetTextColor(kUsable);
    form.JumpText->SetTextColor(kUsable);
    form.JumpSelectText->SetTextColor(kUsable);
    form.JumpSelectPop->SetEnabled(true);
    form.JumpMathPop->SetEnabled(true);
    // The test is made on each accepted set, so the group becomes usable during the run, as the
    // fiftieth row arrives.
    if (ListHasJumpChoiceRows(form)) EnableJumpChoiceGroup(form);
}

// Undoes the locks of ApplyRunStarted. The jump commands are not written here, because
// ApplySetAccepted has already enabled them if the run added a set.
void ApplyRunEnded(Mainform& form) {
    form.SetText->SetText(texts::kSetIdle);
    form.SetButton->SetEnabled(true);
    form.LoadButton->SetEnabled(true);
    form.SetText->SetTextColor(kUsable);
    form.LoadText->SetTextColor(kUsable);
    // One reading of the list decides both buttons and label colours, so the two cannot disagree.
    // A run that produced nothing leaves the list commands disabled.
    const bool rows = ListHasRows(form);
    form.ResetButton->SetEnabled(rows);
    form.ChoiceButton->SetEnabled(rows);
    form.matchButton->SetEnabled(rows);
    form.SaveButton->SetEnabled(rows);
    const fw::Color list_commands = rows ? kUsable : kUnusable;
    form.ResetText->SetTextColor(list_commands);
    form.ChoiceText->SetTextColor(list_commands);
    form.matchText->SetTextColor(list_commands);
    form.SaveText->SetTextColor(list_commands);
    form.CounterText->SetTextColor(kUsable);
    form.TimerLabel->SetTextColor(kUsable);
    form.CounterPop->SetEnabled(true);
    SetGenerationBoxesEnabled(form, true);
    form.SetProgress->SetVisible(false);
    form.SettingLabel->SetVisible(false);
    form.SetBar->SetVisible(false);
    // Replaces the last remaining count, so the label does not open the next run with an old
    // number.
    form.SettingLabel->SetText(texts::kSetting);
}

// Ends a run early. The list commands are first enabled as a whole and then disabled again if the
// list turns out empty, so the later block has the last word and must stay after the first.
void ApplyStoppedByUser(Mainform& form) {
    form.SetText->SetText(texts::kSetIdle);
    // The set command comes back only if matchOpen_Flag is set, while ApplyRunEnded enables it
    // without asking.
    form.SetButton->SetEnabled(form.matchOpen_Flag);
    form.SetProgress->SetVisible(false);
    form.SetBar->SetVisible(false);
    form.ResetButton->SetEnabled(true);
    form.ChoiceButton->SetEnabled(true);
    form.matchButton->SetEnabled(true);
    form.SaveButton->SetEnabled(true);
    form.LoadButton->SetEnabled(true);
    form.SetText->SetTextColor(kUsable);
    form.ResetText->SetTextColor(kUsable);
    form.ChoiceText->SetTextColor(kUsable);
    form.matchText->SetTextColor(kUsable);
    form.SaveText->SetTextColor(kUsable);
    form.LoadText->SetTextColor(kUsable);
    form.CounterText->SetTextColor(kUsable);
    if (!ListHasRows(form)) {
        form.ResetButton->SetEnabled(false);
        form.ChoiceButton->SetEnabled(false);
        form.matchButton->SetEnabled(false);
        form.SaveButton->SetEnabled(false);
        form.ResetText->SetTextColor(kUnusable);
        form.ChoiceText->SetTextColor(kUnusable);
        form.matchText->SetTextColor(kUnusable);
        form.SaveText->SetTextColor(kUnusable);
    } else {
        // Jump commands are enabled only with rows in the list. The empty case does not write
        // them, so they keep their earlier state.
        form.JumpButton->SetEnabled(true);
        form.JumpSelectPop->SetEnabled(true);
        form.JumpMathPop->SetEnabled(true);
        if (ListHasJumpChoiceRows(form)) EnableJumpChoiceGroup(form);
        form.JumpText->SetTextColor(kUsable);
        form.JumpSelectText->SetTextColor(kUsable);
    }
    form.TimerLabel->SetTextColor(kUsable);
    form.CounterPop->SetEnabled(true);
    SetGenerationBoxesEnabled(form, true);
    form.SettingLabel->SetVisible(false);
    form.SettingLabel->SetText(texts::kSetting);
    ShowNoDraw(form, game::kNoDrawCaption);
}

// Takes for granted that the loaded list has rows: only the jump-and-choice limit is tested, the
// rest is enabled outright. Call it once the rows are in place and not after a load that left the
// list empty.
void ApplySetListLoaded(Mainform& form) {
    form.TimerLabel->SetText(texts::kTimerZero);
    form.ResetButton->SetEnabled(true);
    form.ChoiceButton->SetEnabled(true);
    form.matchButton->SetEnabled(true);
    // Save stays off for a loaded list; it becomes usable only when a run ends or is stopped with
    // rows present.
    form.SaveButton->SetEnabled(false);
    form.JumpButton->SetEnabled(true);
    form.JumpSelectPop->SetEnabled(true);
    form.JumpMathPop->SetEnabled(true);
    form.JumpText->SetTextColor(kUsable);
    form.JumpSelectText->SetTextColor(kUsable);
    if (ListHasJumpChoiceRows(form)) EnableJumpChoiceGroup(form);
    form.ResetText->SetTextColor(kUsable);
    form.ChoiceText->SetTextColor(kUsable);
    form.matchText->SetTextColor(kUsable);
    form.SaveText->SetTextColor(kUnusable);
    form.TimerLabel->SetTextColor(kUsable);
}

// Kept apart from ApplySetListLoaded because the count text reads the selected row, which has to
// be set before this call.
void ApplySetListLoadedAfterSelection(Mainform& form) {
    WriteCountText(form);
    ShowNoDraw(form, game::kNoDrawCaption);
}

// Returns to the state of an empty list without touching the list itself, so the caller must clear
// the rows. Unlike ApplyLayout, it lets matchOpen_Flag decide whether a new run may start.
void ApplyReset(Mainform& form) {
    form.SetButton->SetEnabled(form.matchOpen_Flag);
    form.SetText->SetTextColor(form.matchOpen_Flag ? kUsable : kUnusable);
    form.TimerLabel->SetText(texts::kTimerZero);
    form.SetProgress->SetVisible(false);
    form.SetBar->SetVisible(false);
    form.ResetButton->SetEnabled(false);
    form.ChoiceButton->SetEnabled(false);
    form.matchButton->SetEnabled(false);
    form.SaveButton->SetEnabled(false);
    form.LoadButton->SetEnabled(true);
    form.ResetText->SetTextColor(kUnusable);
    form.ChoiceText->SetTextColor(kUnusable);
    form.matchText->SetTextColor(kUnusable);
    form.SaveText->SetTextColor(kUnusable);
    form.LoadText->SetTextColor(kUsable);
    form.CounterText->SetTextColor(kUsable);
    form.TimerLabel->SetTextColor(kUsable);
    form.JumpButton->SetEnabled(false);
    form.JumpSelectPop->SetEnabled(false);
    form.JumpMathPop->SetEnabled(false);
    form.JumpChoiceButton->SetEnabled(false);
    form.JumpChoicePop->SetEnabled(false);
    form.ShiftCheck->SetEnabled(false);
    form.JumpText->SetTextColor(kUnusable);
    form.JumpSelectText->SetTextColor(kUnusable);
    form.JumpChoiceText->SetTextColor(kUnusable);
    form.JumpChoiceSelectText->SetTextColor(kUnusable);
    form.CounterPop->SetEnabled(true);
    SetGenerationBoxesEnabled(form, true);
    form.SettingLabel->SetVisible(false);
    form.SettingLabel->SetText(texts::kSetting);
    // Writes the fixed empty text instead of reading the list, so the result is the same whether
    // the rows are removed before or after this call.
    form.CountLabel->SetText(game::kEmptySetCountText);
    form.SetText->SetText(texts::kSetIdle);
    ShowNoDraw(form, game::kNoDrawCaption);
}

void ApplyHeaderClick(Mainform& form) {
    ShowNoDraw(form, game::kBonusRestingCaption);
}

void ApplySelectionChange(Mainform& form) {
    // With an empty list the count text stays as it is, so a selection change caused by clearing
    // the list does not overwrite the empty text.
    if (ListHasRows(form)) WriteCountText(form);
}

void ApplyJumpChoiceStarted(Mainform& form) {
    form.JumpChoiceText->SetText(texts::kJumpChoiceRunning);
    form.JumpChoiceText->SetTextColor(kActive);
    // Asks for the repaint now, so the running caption need not wait until the work that follows
    // is over.
    form.JumpChoiceText->Refresh();
    // The list is disabled so that the user cannot move the selection while jump-and-choice runs.
    // Both ApplyJumpChoiceStopped and ApplyJumpChoiceEnded enable it again, and one of them has to
    // follow.
    form.StrGrid->SetEnabled(false);
}

void ApplyJumpChoiceStopped(Mainform& form) {
    form.JumpChoiceText->SetText(texts::kJumpChoiceIdle);
    form.JumpChoiceText->SetTextColor(kUsable);
    form.StrGrid->SetEnabled(true);
}

// Does the same as ApplyJumpChoiceStopped and also enables the button, which the stopped case
// leaves in its current state.
void ApplyJumpChoiceEnded(Mainform& form) {
    form.JumpChoiceButton->SetEnabled(true);
    form.JumpChoiceText->SetText(texts::kJumpChoiceIdle);
    form.JumpChoiceText->SetTextColor(kUsable);
    form.StrGrid->SetEnabled(true);
}

// Shows a draw's numbers on the buttons without enabling them; that is left to ApplyDrawMatched.
void ApplyDrawEntered(Mainform& form, const std::vector<std::string>& main_numbers,
                      const std::vector<std::string>& bonus_numbers) {
    const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
    const size_t main_count = static_cast<size_t>(game::Game().numbers_per_set);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const std::vector<std::string>& numbers = i < main_count ? main_numbers : bonus_numbers;
        // Bonus buttons start again at element 0: with 6 main numbers, button 6 shows the first
        // bonus number. If a list is too short, the button gets an empty caption instead of a read
        // past the end.
        const size_t element = i < main_count ? i : i - main_count;
        buttons[i]->SetCaption(element < numbers.size() ? numbers[element] : std::string());
    }
}

void ApplyDrawMatched(Mainform& form) {
    // The enabled state lasts until the next ShowNoDraw, which a new run, a reset, a header click
    // or an invalid draw brings about.
    for (fw::BevelButton* button : form.DrawButtons()) button->SetEnabled(true);
}

void ApplyDrawInvalid(Mainform& form) {
    ShowNoDraw(form, game::kNoDrawCaption);
}

}  // namespace command_states
