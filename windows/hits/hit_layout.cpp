/*
 * Works out where each control of the hit list window stands. ForGame picks the running game's row
 * of widths and left edges, and the Bounds functions combine it with the shared constants, so a
 * changed width moves every control that uses it.
 */
#include "windows/hits/hit_layout.h"

namespace hit_layout {

namespace {

// The eighth width of the ロト７ draw row follows a tab, as the window was first drawn up; the
// width parser skips it.
constexpr GameLayout kVorel7{
    525, 286, "25,25,25,25,25,25,25,30,15,50", "25,25,25,25,25,25,25,\t30,30", 413, 328, 424};
// The hit list's column widths add up to 245, which is 16 less than the list width of 261. The
// other two games keep the same difference.
constexpr GameLayout kVorel6{524, 261, "25,25,25,25,25,25,30,15,50", "25,25,25,25,25,25,30", 406,
                             302, 417};
constexpr GameLayout kVorel5{474, 236, "25,25,25,25,25,30,15,50", "25,25,25,25,25,30", 362,
                             277, 372};

// Index 12, the lamp of number 13, falls in the second column and third row: 19 right of `left`,
// at top 72.
Bounds LampBounds(int left, int index) {
    return game::LampBounds(left, kLampTop, index);
}

}  // namespace

// Any program name other than the two tested gets the kVorel7 row.
const GameLayout& ForGame(const game::GameProfile& game) {
    if (game.program_name == "vorel6") return kVorel6;
    if (game.program_name == "vorel5") return kVorel5;
    return kVorel7;
}

Bounds DrawRowBounds(const game::GameProfile& game) {
    return {kListLeft, kDrawRowTop, ForGame(game).list_width, kDrawRowHeight};
}

Bounds CountLabelBounds(const game::GameProfile& game) {
    return {kListLeft, kCountLabelTop, ForGame(game).list_width, kCountLabelHeight};
}

Bounds HitListBounds(const game::GameProfile& game) {
    return {kListLeft, kHitListTop, ForGame(game).list_width, kHitListHeight};
}

Bounds JumpButtonBounds() {
    return {kJumpButtonLeft, kButtonTop, kJumpButtonWidth, kJumpButtonHeight};
}

Bounds CloseButtonBounds(const game::GameProfile& game) {
    return {ForGame(game).close_button_left, kButtonTop, kCloseButtonWidth, kCloseButtonHeight};
}

Bounds NumberLampBounds(const game::GameProfile& game, int index) {
    return LampBounds(ForGame(game).number_lamps_left, index);
}

Bounds DrawLampBounds(const game::GameProfile& game, int index) {
    return LampBounds(ForGame(game).draw_lamps_left, index);
}

}  // namespace hit_layout
