#pragma once
// The command states of the main window: which commands are usable, how their caption labels
// are coloured (black usable, grey not, pink while a run they control is active), and what the
// run displays show. No part of the program owns these states: the handlers and threads of
// several subsystems write them at their own events, often the same controls. Each function
// below is the complete set of writes of one such event, in the order the event makes them, so
// a handler calls one function at the step where its event changes the commands and writes no
// other command state. None of them yields.

#include <cstdint>
#include <string>
#include <vector>

class Mainform;

namespace command_states {

// The state the layout gives a newly built window.
void ApplyLayout(Mainform& form);

// The draw history has been read (at start-up and at every reload): the generate command, and
// the reset command by whether the set list has rows.
void ApplyHistoryLoaded(Mainform& form);

// A click on the start/stop command while it reads "セット": the stop command and the reset
// stay usable, the inputs and the other list commands are disabled, the run displays appear
// and the draw buttons show no draw. The stop request and the start time belong to the handler.
void ApplyRunStarted(Mainform& form);
// The generator thread's first action: the progress bar, from 0 to the run's last set index.
void ApplyRunStartedProgressBar(Mainform& form);

// The generator begins set `set_index` (0-based) of the run: the run label counts down.
void ApplyEachSet(Mainform& form, int32_t set_index);

// The generator has appended set `set_index` of the run: progress, count text, and the choice
// and jump commands (jump-and-choice from the fiftieth row on).
void ApplySetAccepted(Mainform& form, int32_t set_index);

// The generator leaves its loop, all sets made or the stop request seen: the commands come
// back by whether the list has rows; the jump commands and the draw buttons stay as they are.
void ApplyRunEnded(Mainform& form);

// A click on the start/stop command while it reads "ストップ": the idle look at once, without
// waiting for the thread; the draw buttons show no draw.
void ApplyStoppedByUser(Mainform& form);

// A set-list file has been read into the list, before the first row is selected.
void ApplySetListLoaded(Mainform& form);
// The rest of a load, after the first row has been selected: the count text ("セット数：0"
// when the file gave no rows) and the draw buttons showing no draw.
void ApplySetListLoadedAfterSelection(Mainform& form);

// A click on the reset command: the empty state, with the generate command usable only once
// the draw history has been read.
void ApplyReset(Mainform& form);

// A click on a heading of the set list: the draw buttons look as at start-up.
void ApplyHeaderClick(Mainform& form);

// The selected row of the set list has changed and the list has rows: the count text.
void ApplySelectionChange(Mainform& form);

// Jump-and-choice started, stopped by the user, and ended (stopped or not).
void ApplyJumpChoiceStarted(Mainform& form);
void ApplyJumpChoiceStopped(Mainform& form);
void ApplyJumpChoiceEnded(Mainform& form);

// A confirmed draw entry. A valid draw: its numbers become the captions (K main numbers, then
// B bonus numbers, two-digit texts in ascending order), the buttons' Enabled unchanged; once
// the matching has run, the buttons are enabled. An invalid entry: no draw is shown.
void ApplyDrawEntered(Mainform& form, const std::vector<std::string>& main_numbers,
                      const std::vector<std::string>& bonus_numbers);
void ApplyDrawMatched(Mainform& form);
void ApplyDrawInvalid(Mainform& form);

// The draw buttons' resting look: "１" up to the K-th full-width digit, the bonus buttons
// captioned `bonus_caption` ("☆" at start-up and after a heading click, "★" elsewhere), then
// all disabled. A click on the start/stop command writes this whatever its label reads.
void ShowNoDraw(Mainform& form, const std::string& bonus_caption);

}  // namespace command_states
