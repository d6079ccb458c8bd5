// The main list's recent-draw highlighting: position routine k lights, in the winning-numbers
// window's recent-draw panel, the recent-draw main numbers equal to the k-th number of the set
// selected in the main list. The set list's selection display runs x1_Func to the K-th routine
// in order after every selection change. In one game the first routine also rewrites the
// panel's texts from the recent-draw list.

#include "game/game_profile.h"
#include "highlight/position_highlight.h"
#include "highlight/recent_draw_panel.h"
#include "windows/main/mainform.h"

namespace {

void RunMainListRoutine(Mainform& form, int position) {
    highlight::RunPositionRoutine(*form.StrGrid, position,
                                  game::Game().highlight_rewrites_panel_texts
                                      ? highlight::PanelTextRefresh::FromRecentDraws
                                      : highlight::PanelTextRefresh::Off);
}

}  // namespace

void Mainform::x1_Func() {
    RunMainListRoutine(*this, 1);
}
void Mainform::x2_Func() {
    RunMainListRoutine(*this, 2);
}
void Mainform::x3_Func() {
    RunMainListRoutine(*this, 3);
}
void Mainform::x4_Func() {
    RunMainListRoutine(*this, 4);
}
void Mainform::x5_Func() {
    RunMainListRoutine(*this, 5);
}
void Mainform::x6_Func() {
    RunMainListRoutine(*this, 6);
}
void Mainform::x7_Func() {
    RunMainListRoutine(*this, 7);
}
