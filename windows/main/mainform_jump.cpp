#include "windows/main/mainform.h"

// Will start JumpThread for one jump search.
void Mainform::JumpButton_Action() {}

// Will run one jump search.
void Mainform::JumpThread_Run() {}

// Will start a jump-and-choice run while its label is idle and ask it to stop while it runs.
void Mainform::JumpChoiceButton_Action() {}

// Will fill the choice list with JumpChoiceCounter + 1 jumped (optionally shifted) sets.
void Mainform::JumpChoiceThread_Run() {}

// Will draw random rows of the set list until one meets the jump condition and select it.
bool Mainform::JumpSearch_Func(int32_t&) {
    return false;
}

// Will move each number of the selected set by a random offset from -3 to +3.
std::optional<std::vector<std::string>> Mainform::ShiftSet_Func() {
    return std::nullopt;
}
