// The jump commands of the main window. A jump selects a random row of the set list that meets
// the jump condition, on the jump thread; the jump-and-choice run repeats such jumps and copies
// each set it lands on (or its shifted form) into the choice list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/listbox.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/main/jump_search.h"
#include "windows/main/mainform.h"
#include "windows/main/shifted_set.h"

namespace {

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

// The K number texts of the set list's selected row, read without a pause between them;
// nothing when the list has no selected row (it was emptied meanwhile, or a jump found none).
std::optional<std::vector<std::string>> SelectedSet(const Mainform& form) {
    const int row = form.StrGrid->ListIndex();
    if (row < 0 || row >= form.StrGrid->ListCount()) return std::nullopt;
    std::vector<std::string> set;
    for (int column = 0; column < game::Game().numbers_per_set; ++column) {
        set.push_back(form.StrGrid->Cell(row, column));
    }
    return set;
}

// The shift works on the selected row, pauses on the jump-and-choice thread and honours that
// run's stop request.
class JumpChoiceShiftSite : public jump::ShiftSite {
  public:
    explicit JumpChoiceShiftSite(Mainform& form) : form_(form) {}
    std::optional<std::vector<std::string>> SelectedSet() override { return ::SelectedSet(form_); }
    double Random() override { return fw::Rnd(); }
    void Pause() override { fw::Yield(); }
    bool StopRequested() override { return form_.JumpChoice_Flag; }

  private:
    Mainform& form_;
};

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

// Will start a jump-and-choice run while its label is idle and ask it to stop while it runs.
void Mainform::JumpChoiceButton_Action() {}

// Will fill the choice list with JumpChoiceCounter + 1 jumped (optionally shifted) sets.
void Mainform::JumpChoiceThread_Run() {}

std::optional<std::vector<std::string>> Mainform::ShiftSet_Func() {
    JumpChoiceShiftSite site(*this);
    return jump::ShiftedSet(site, game::Game().highest_number);
}
