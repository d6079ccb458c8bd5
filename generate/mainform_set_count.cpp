// The set count pop-up and the two generator boxes of the main window. At most one of the boxes
// "過去５" (the recent-draw filter) and the recent-draw generator box is ticked after a click.

#include "generate/set_count.h"
#include "windows/main/mainform.h"

void Mainform::CounterPop_Change() {
    if (const auto last_index = generate::LastSetIndexForRow(CounterPop->ListIndex())) {
        GenerateCounter = *last_index;
    }
}

void Mainform::old5Check_Action() {
    if (old5Check->Value()) check25->SetValue(false);
}

void Mainform::check25_Action() {
    if (check25->Value()) old5Check->SetValue(false);
}
