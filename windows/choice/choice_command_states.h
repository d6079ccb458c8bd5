#pragma once
// The command states of the choice window: which of its four commands are usable and how their
// caption labels are coloured (black usable, grey not), together with the count label that
// every such event rewrites. As for the main window, each function is the complete set of
// writes of one event, in the order the event makes them, so a handler or a thread calls one
// function where its event changes the commands and writes no other command state. None of
// them yields.

class ChoiceForm;

namespace command_states {

// The state the layout gives the window, which is also the look of an emptied list: only ロード
// usable and "セット数：0".
void ApplyChoiceListEmpty(ChoiceForm& form);

// A set has been added to the list (by the choice command or the jump-and-choice run): the
// count text of the selection, then リセット, イレース and セーブ usable.
void ApplyChoiceAdded(ChoiceForm& form);

// A file has been read into the list, whatever it gave, before the first row is selected:
// リセット and イレース usable, セーブ not (the list is what the file holds).
void ApplyChoiceLoaded(ChoiceForm& form);

// The end of a load or of an erase that left rows, after the first row has been selected: the
// count text ("セット数：0" when the list is empty).
void ApplyChoiceCountText(ChoiceForm& form);

// An erase that left rows: セーブ usable again.
void ApplyChoiceErasedWithRowsLeft(ChoiceForm& form);

// A click that stops a jump-and-choice run: リセット and イレース usable, whatever the list holds;
// the run's end then sets them by the list.
void ApplyJumpChoiceStopped(ChoiceForm& form);

// A jump-and-choice run ends, stopped or not: リセット and イレース unusable when the list is
// empty, セーブ usable when it has rows. The count text comes last, after the run's end has
// selected the only row: ApplyJumpChoiceEndedCountText.
void ApplyJumpChoiceEnded(ChoiceForm& form);
// The count text written at the very end of a jump-and-choice run: position and count even for
// an empty list ("セット数：0 / 0").
void ApplyJumpChoiceEndedCountText(ChoiceForm& form);

}  // namespace command_states
