#pragma once
// What the draw entry window looks like in each game: a small untitled window with one narrow
// field per number of a draw (K main fields in a row, the B bonus fields after a wider gap) and
// the two buttons "O.K" and "Cancel" below them. The games differ only in the window's width and
// the places of the bonus fields and the buttons; those are one row per game here.

#include "game/bounds.h"
#include "game/game_profile.h"

namespace match_layout {

using Bounds = game::Bounds;

// The values that differ between the games.
struct GameLayout {
    int window_width = 0;
    int bonus_field_lefts[2] = {0, 0};  // one per bonus number
    int ok_left = 0;
    int ok_width = 0;
    int cancel_left = 0;
    int cancel_width = 0;
};

const GameLayout& ForGame(const game::GameProfile& game);

// ---- Values the games share ----
inline constexpr int kWindowHeight = 130;

inline constexpr int kFieldTop = 41;
inline constexpr int kFieldWidth = 26;
inline constexpr int kFieldHeight = 16;
inline constexpr int kFirstMainFieldLeft = 32;
inline constexpr int kMainFieldStep = 32;  // 26 wide, 6 apart
inline constexpr int kFieldCharacters = 2;
inline constexpr int kFieldTextSize = 10;

inline constexpr int kButtonTop = 83;
inline constexpr int kButtonHeight = 20;
inline constexpr int kButtonTextSize = 10;
inline constexpr char kOKCaption[] = "O.K";
inline constexpr char kCancelCaption[] = "Cancel";

// ---- Places that follow from the values above ----
Bounds MainFieldBounds(int i);                                  // main-number field i, 1 to K
Bounds BonusFieldBounds(const game::GameProfile& game, int b);  // bonus field b, 1 to B
Bounds OKButtonBounds(const game::GameProfile& game);
Bounds CancelButtonBounds(const game::GameProfile& game);

}  // namespace match_layout
