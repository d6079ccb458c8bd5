/*
 * Turns a game and a 1-based field number into the rectangles of the draw entry window, joining
 * the header's shared sizes with the row of per-game values that ForGame picks by program name.
 */
#include "match/match_layout.h"

namespace match_layout {

namespace {

constexpr GameLayout kVorel7{364, {273, 305}, 80, 80, 204, 80};
constexpr GameLayout kVorel6{305, {246, 0}, 52, 80, 176, 80};
constexpr GameLayout kVorel5{273, {213, 0}, 51, 70, 149, 70};

}  // namespace

const GameLayout& ForGame(const game::GameProfile& game) {
    if (game.program_name == "vorel6") return kVorel6;
    if (game.program_name == "vorel5") return kVorel5;
    return kVorel7;
}

Bounds MainFieldBounds(int i) {
    // Field 7 starts at 32 + 32 * 6 = 224 and ends at 250.
    return {kFirstMainFieldLeft + kMainFieldStep * (i - 1), kFieldTop, kFieldWidth, kFieldHeight};
}

Bounds BonusFieldBounds(const game::GameProfile& game, int b) {
    // With one bonus number b must be 1: the unused second left is 0.
    return {ForGame(game).bonus_field_lefts[b - 1], kFieldTop, kFieldWidth, kFieldHeight};
}

Bounds OKButtonBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    return {layout.ok_left, kButtonTop, layout.ok_width, kButtonHeight};
}

Bounds CancelButtonBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    return {layout.cancel_left, kButtonTop, layout.cancel_width, kButtonHeight};
}

}  // namespace match_layout
