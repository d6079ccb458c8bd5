// The jump condition pop-ups of the main window: the condition rebuilds the number list and
// selects its opening row, whose selection sets the number the jumps look for; the count
// pop-up sets the length of a jump-and-choice run.

#include "game/game_profile.h"
#include "windows/main/jump_condition.h"
#include "windows/main/mainform.h"

void Mainform::JumpSelectPop_Change() {
    const auto list = jump::NumberListFor(JumpSelectPop->ListIndex(), game::Game());
    if (!list) return;
    JumpMathPop->DeleteAllRows();
    for (const std::string& row : list->rows) JumpMathPop->AddRow(row);
    // Selecting the opening row runs JumpMathPop_Change, which sets JumpMath for it.
    JumpMathPop->SetListIndex(list->opening_row);
}

void Mainform::JumpMathPop_Change() {
    const auto number =
        jump::JumpNumberFor(JumpSelectPop->ListIndex(), JumpMathPop->ListIndex(), game::Game());
    if (number) JumpMath = *number;
}

void Mainform::JumpChoicePop_Change() {
    if (const auto last_index = jump::JumpChoiceLastIndexForRow(JumpChoicePop->ListIndex())) {
        JumpChoiceCounter = *last_index;
    }
}
