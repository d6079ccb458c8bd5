// The jump commands of the main window. A jump selects a random row of the set list that meets
// the jump condition, on the jump thread. The jump-and-choice run repeats such jumps on its own
// thread and copies each set it lands on (or its shifted form) into the choice list, through
// the same duplicate test and append as the choice command; its command's label text is its
// state: "ジャンプ&&チョイス" idle, "ジャンプ&&チョイス ストップ" while a run is active.
//
// The run pauses only where it waits for other work anyway: between the choice rows its
// duplicate test compares, inside the shift, once after every added set, and inside the
// selection displays and message boxes it causes. Meanwhile the user may reset or reload either
// list, so after every pause it reads the selection afresh and ends quietly when there is none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/listbox.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_form.h"
#include "windows/main/command_states.h"
#include "windows/main/jump_search.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_texts.h"
#include "windows/main/selection_display.h"
#include "windows/main/shifted_set.h"

namespace {

namespace texts = mainform_texts;

// The duplicate that reaches this count in one cycle ends the run with "既にチョイス".
constexpr int32_t kDuplicateLimit = 5000;

// The set list as the search reads it.
class SetListRows : public jump::SearchedRows {
  public:
    explicit SetListRows(const Mainform& form) : form_(form) {}
    int32_t RowCount() const override { return form_.StrGrid->ListCount(); }
    std::string_view Cell(int32_t row, int32_t column) const override {
        return form_.StrGrid->CellView(row, column);
    }

  private:
    const Mainform& form_;
};

// The shift works on the set list's selected row, pauses on the jump-and-choice thread and
// honours that run's stop request.
class JumpChoiceShiftSite : public jump::ShiftSite {
  public:
    explicit JumpChoiceShiftSite(Mainform& form) : form_(form) {}
    std::optional<std::vector<std::string>> SelectedSet() override {
        return selection_display::SelectedSet(*form_.StrGrid);
    }
    double Random() override { return fw::Rnd(); }
    void Pause() override { fw::Yield(); }
    bool StopRequested() override { return form_.JumpChoice_Flag; }

  private:
    Mainform& form_;
};

// What the attempts of one cycle come to.
struct CycleOutcome {
    enum Kind {
        kUnchosenSet,    // `set` is not in the choice list yet
        kChosenAlready,  // the cycle's duplicates reached the limit
        kRunEnds,        // a stop request, "該当なし", or no selected set to read
    };
    Kind kind;
    std::vector<std::string> set;
};

// The attempts of one cycle: a jump, then the set landed on tested against the choice list; a set
// already chosen makes another attempt. The cycle's tries and duplicates count on across its
// attempts.
CycleOutcome JumpToAnUnchosenSet(Mainform& form) {
    int32_t try_counter = 0;
    int32_t duplicates = 0;
    for (;;) {
        if (form.JumpChoice_Flag) return {CycleOutcome::kRunEnds, {}};
        if (!form.JumpSearch_Func(try_counter)) return {CycleOutcome::kRunEnds, {}};
        // The set is read once: the duplicate test pauses between rows, and the set tested is the
        // set added. No selected row (the list was emptied, or a jump on an empty list) ends the
        // run without a word.
        std::optional<std::vector<std::string>> set = selection_display::SelectedSet(*form.StrGrid);
        if (!set) return {CycleOutcome::kRunEnds, {}};
        if (!ChoiceForm::Instance().ChoiceHeld_Func(*set)) {
            return {CycleOutcome::kUnchosenSet, std::move(*set)};
        }
        if (++duplicates >= kDuplicateLimit) return {CycleOutcome::kChosenAlready, {}};
    }
}

// After the last cycle, or after "既にチョイス": the choice window shown with its selection, count
// and commands.
void ShowJumpChoiceSummary(Mainform& form) {
    ChoiceForm& choice = ChoiceForm::Instance();
    if (choice.StrGrid->ListCount() > 0 && choice.StrGrid->ListIndex() == -1) {
        choice.StrGrid->SetListIndex(0);
    }
    // The count text and the three commands, as after an add.
    command_states::ApplyChoiceAdded(choice);
    choice.Show();
    choice.StrGrid->Refresh();
    form.Drawer_flag = true;
    form.DrawerButton->SetValue(true);
}

// The last steps of every run that is not killed: stopped, finished, "該当なし", or no set left
// to read.
void FinishJumpChoice(Mainform& form) {
    ChoiceForm& choice = ChoiceForm::Instance();
    form.JumpChoice_Flag = false;
    command_states::ApplyJumpChoiceEnded(choice);
    if (choice.StrGrid->ListCount() == 1) choice.StrGrid->SetListIndex(0);
    command_states::ApplyJumpChoiceEnded(form);
    command_states::ApplyJumpChoiceEndedCountText(choice);
}

}  // namespace

// ---- Jump ----

void Mainform::JumpButton_Action() {
    // A jump still showing its set or its message keeps the thread: the click is ignored.
    if (JumpThread.IsRunning()) return;
    JumpThread.Run();
}

void Mainform::JumpThread_Run() {
    int32_t try_counter = 0;
    JumpSearch_Func(try_counter);
}

bool Mainform::JumpSearch_Func(int32_t& try_counter) {
    // The draws run without a pause: the search gives way only inside the selection display of
    // the row it selects, or while its message is open.
    const jump::SearchResult result =
        jump::Search(JumpSelectPop->ListIndex(), JumpMath, game::Game().numbers_per_set,
                     SetListRows(*this), fw::Rnd, try_counter);
    switch (result.outcome) {
        case jump::SearchOutcome::kSelect:
            StrGrid->SetListIndex(result.row);
            return true;
        case jump::SearchOutcome::kNotFound:
            fw::MsgBox(jump::kNotFoundMessage);
            return false;
        case jump::SearchOutcome::kNoSearch:
            return true;
    }
    return true;
}

// ---- Jump-and-choice ----

void Mainform::JumpChoiceButton_Action() {
    const std::string state = JumpChoiceText->Text();
    if (state == texts::kJumpChoiceIdle) {
        command_states::ApplyJumpChoiceStarted(*this);
        JumpChoice_Flag = false;
        // A stopped run that has not reached its end yet is ended where it waits, without its
        // end steps; the new run starts from its first cycle.
        JumpChoiceThread.Kill();
        JumpChoiceThread.Run();
    } else if (state == texts::kJumpChoiceRunning) {
        // The run sees the request at its next attempt and ends then.
        ChoiceForm& choice = ChoiceForm::Instance();
        JumpChoice_Flag = true;
        command_states::ApplyJumpChoiceStopped(*this);
        command_states::ApplyJumpChoiceStopped(choice);
        if (choice.StrGrid->ListCount() > 0 && choice.StrGrid->ListIndex() == -1) {
            choice.StrGrid->SetListIndex(0);
        }
    }
}

void Mainform::JumpChoiceThread_Run() {
    for (int32_t cycle = 0; cycle <= JumpChoiceCounter; ++cycle) {
        CycleOutcome outcome = JumpToAnUnchosenSet(*this);
        if (outcome.kind == CycleOutcome::kRunEnds) return FinishJumpChoice(*this);
        if (outcome.kind == CycleOutcome::kChosenAlready) {
            fw::MsgBox(game::kAlreadyChosenMessage);
            break;
        }
        std::vector<std::string> added = std::move(outcome.set);
        if (ShiftCheck->Value()) {
            // A row no shift can make valid, a vanished selection or a stop request: nothing is
            // added and the run ends.
            std::optional<std::vector<std::string>> shifted = ShiftSet_Func();
            if (!shifted) return FinishJumpChoice(*this);
            added = std::move(*shifted);
        }
        ChoiceForm::Instance().ChoiceAppend_Func(added);
        fw::Yield();
    }
    ShowJumpChoiceSummary(*this);
    FinishJumpChoice(*this);
}

std::optional<std::vector<std::string>> Mainform::ShiftSet_Func() {
    JumpChoiceShiftSite site(*this);
    return jump::ShiftedSet(site, game::Game().highest_number);
}
