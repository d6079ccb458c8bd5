// The choice list's recent-draw highlighting: position routine k lights, in the winning-numbers
// window's recent-draw panel, the recent-draw main numbers equal to the k-th number of the set
// selected in the choice list, by the same rule and in the same colours as the main list's. The
// choice list's selection display runs x1_Func to the K-th routine in order after every
// selection change. These routines only colour: they never write a label's text.

#include "highlight/position_highlight.h"
#include "highlight/recent_draw_panel.h"
#include "windows/choice/choice_form.h"

namespace {

void RunChoiceListRoutine(ChoiceForm& form, int position) {
    highlight::RunPositionRoutine(*form.StrGrid, position, highlight::PanelTextRefresh::Off);
}

}  // namespace

void ChoiceForm::x1_Func() {
    RunChoiceListRoutine(*this, 1);
}
void ChoiceForm::x2_Func() {
    RunChoiceListRoutine(*this, 2);
}
void ChoiceForm::x3_Func() {
    RunChoiceListRoutine(*this, 3);
}
void ChoiceForm::x4_Func() {
    RunChoiceListRoutine(*this, 4);
}
void ChoiceForm::x5_Func() {
    RunChoiceListRoutine(*this, 5);
}
void ChoiceForm::x6_Func() {
    RunChoiceListRoutine(*this, 6);
}
void ChoiceForm::x7_Func() {
    RunChoiceListRoutine(*this, 7);
}
