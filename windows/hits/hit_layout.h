#pragma once
// What the hit list window looks like in each game: the draw row above the count label and the
// list of winning sets on the left, two lamp panels on the right (the selected winner, then the
// stored draw), "GO" and "閉じる" along the bottom. The games differ in widths and in where the
// panels and "閉じる" stand; those are one row per game here, the rest is shared.

#include "game/bounds.h"
#include "game/colours.h"
#include "game/game_profile.h"
#include "game/lamp_panel.h"

namespace hit_layout {

using Bounds = game::Bounds;

// The values that differ between the games.
struct GameLayout {
    int window_width = 0;
    int list_width = 0;                // the draw row, the count label and the hit list
    const char* hit_list_widths = "";  // K + 3 columns
    const char* draw_row_widths = "";  // K + B columns
    int close_button_left = 0;
    int number_lamps_left = 0;  // first column of the selected winner's panel
    int draw_lamps_left = 0;    // first column of the stored draw's panel
};

const GameLayout& ForGame(const game::GameProfile& game);

// ---- Values the games share ----
inline constexpr int kWindowHeight = 330;
inline constexpr int kListLeft = 20;

inline constexpr int kDrawRowTop = 20;
inline constexpr int kDrawRowHeight = 14;

inline constexpr int kCountLabelTop = 37;
inline constexpr int kCountLabelHeight = 14;
inline constexpr int kCountLabelTextSize = 10;
inline constexpr game::Colour kCountLabelColour = 0x000000;

inline constexpr int kHitListTop = 51;
inline constexpr int kHitListHeight = 227;
inline constexpr int kListTextSize = 8;
// The draw row's numbers: black, although the row is a disabled list.
inline constexpr game::Colour kDrawRowTextColour = 0x000000;

inline constexpr int kButtonTop = 290;
inline constexpr int kJumpButtonLeft = 20;
inline constexpr int kJumpButtonWidth = 20;
inline constexpr int kJumpButtonHeight = 22;
inline constexpr int kJumpButtonTextSize = 8;
inline constexpr char kJumpCaption[] = "GO";
inline constexpr int kCloseButtonWidth = 92;
inline constexpr int kCloseButtonHeight = 20;
inline constexpr char kCloseCaption[] = "閉じる";

// Lamp panels: columns of ten, lamp i at (left + 19·(i div 10), 20 + 26·(i mod 10)).
using game::kLampTextSize;
inline constexpr int kLampTop = 20;
// The caption of a bonus number's lamp on the stored draw's panel.
inline constexpr char kBonusLampCaption[] = "★";

// ---- Places that follow from the values above ----
Bounds DrawRowBounds(const game::GameProfile& game);
Bounds CountLabelBounds(const game::GameProfile& game);
Bounds HitListBounds(const game::GameProfile& game);
Bounds JumpButtonBounds();
Bounds CloseButtonBounds(const game::GameProfile& game);
Bounds NumberLampBounds(const game::GameProfile& game, int index);  // index 0 to M − 1
Bounds DrawLampBounds(const game::GameProfile& game, int index);

}  // namespace hit_layout
