// The main list's recent-draw highlighting: position routine k lights, in the winning-numbers
// window's recent-draw panel, the recent-draw main numbers equal to the k-th number of the set
// selected in the main list. The set list's selection display runs x1_Func to the K-th routine
// in order after every selection change.

#include <string>

#include "game/game_profile.h"
#include "highlight/position_highlight.h"
#include "highlight/recent_draw_panel.h"
#include "windows/main/mainform.h"

namespace {

// Runs position routine `position` on the set selected in the main list. A routine may run on a
// thread that paused before it, and the list may have lost the row meanwhile (a reset or a load
// on the user-interface thread): then it changes nothing.
void RunPositionRoutine(Mainform& form, int position) {
    const game::GameProfile& game = game::Game();
    const int row = form.StrGrid->ListIndex();
    if (row < 0 || row >= form.StrGrid->ListCount()) return;
    const std::string number = form.StrGrid->Cell(row, position - 1);
    const highlight::PanelTextRefresh refresh = game.highlight_rewrites_panel_texts
                                                    ? highlight::PanelTextRefresh::FromRecentDraws
                                                    : highlight::PanelTextRefresh::Off;
    highlight::ApplyToRecentDrawPanel(
        highlight::PositionRoutineWrites(position, number, form.matchBase_List, game, refresh));
}

}  // namespace

void Mainform::x1_Func() {
    RunPositionRoutine(*this, 1);
}
void Mainform::x2_Func() {
    RunPositionRoutine(*this, 2);
}
void Mainform::x3_Func() {
    RunPositionRoutine(*this, 3);
}
void Mainform::x4_Func() {
    RunPositionRoutine(*this, 4);
}
void Mainform::x5_Func() {
    RunPositionRoutine(*this, 5);
}
void Mainform::x6_Func() {
    RunPositionRoutine(*this, 6);
}
void Mainform::x7_Func() {
    RunPositionRoutine(*this, 7);
}
