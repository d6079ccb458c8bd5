/*
 * Keeps one constant row of pixel places per game and turns it into bounds on request. ForGame
 * picks the row by program name, and the functions after it join that row's values with the sizes
 * all games share. Nothing is cached, so each call depends only on its arguments.
 */
#include "windows/choice/choice_layout.h"

namespace choice_layout {

namespace {

// The column widths add up to 16 less than list_width: 7 · 25 + 30 + 15 = 220 against 236. The
// other two rows keep the same difference, so change both values together.
constexpr GameLayout kVorel7{
    .window_width = 500,
    .list_width = 236,
    .list_widths = "25,25,25,25,25,25,25,30,15",
    .reset_button = {295, 13, 40, 40},
    .reset_text = {340, 29, 40, 14},
    .erase_button = {295, 56, 40, 40},
    .erase_text = {340, 72, 40, 14},
    .save_button = {396, 13, 40, 40},
    .save_text = {443, 29, 40, 14},
    .load_button = {396, 56, 40, 40},
    .load_text = {443, 72, 40, 14},
    .banner_left = 277,
    .lamps_left = 415,
    .lamps_top = 235,
};
// One number column fewer makes the list 25 narrower, yet the commands, banner and lamps move left
// by only 23.
constexpr GameLayout kVorel6{
    .window_width = 500,
    .list_width = 211,
    .list_widths = "25,25,25,25,25,25,30,15",
    .reset_button = {272, 13, 40, 40},
    .reset_text = {317, 29, 40, 14},
    .erase_button = {272, 56, 40, 40},
    .erase_text = {317, 72, 40, 14},
    .save_button = {373, 13, 40, 40},
    .save_text = {420, 29, 40, 14},
    .load_button = {373, 56, 40, 40},
    .load_text = {420, 72, 40, 14},
    .banner_left = 254,
    .lamps_left = 392,
    .lamps_top = 235,
};
constexpr GameLayout kVorel5{
    .window_width = 452,
    .list_width = 186,
    .list_widths = "25,25,25,25,25,30,15",
    .reset_button = {244, 14, 40, 40},
    .reset_text = {289, 30, 40, 14},
    .erase_button = {244, 57, 40, 40},
    .erase_text = {289, 73, 40, 14},
    .save_button = {345, 14, 40, 40},
    .save_text = {392, 30, 40, 14},
    .load_button = {345, 57, 40, 40},
    .load_text = {392, 73, 40, 14},
    .banner_left = 229,
    .lamps_left = 361,
    .lamps_top = 236,
};

}  // namespace

// Any name other than the two tested gets the seven-number row. The reference stays valid, as the
// rows are constants.
const GameLayout& ForGame(const game::GameProfile& game) {
    if (game.program_name == "vorel6") return kVorel6;
    if (game.program_name == "vorel5") return kVorel5;
    return kVorel7;
}

Bounds ListBounds(const game::GameProfile& game) {
    return {kListLeft, kListTop, ForGame(game).list_width, kListHeight};
}

Bounds CountLabelBounds(const game::GameProfile& game) {
    return {kListLeft, kCountLabelTop, ForGame(game).list_width, kCountLabelHeight};
}

Bounds BannerBounds(const game::GameProfile& game) {
    return {ForGame(game).banner_left, kBannerTop, kBannerWidth, kBannerHeight};
}

// Flush with the banner's right and bottom edges: left 120 − 23 = 97, top 388 − 22 = 366.
Bounds SecondLinkBoundsInBanner() {
    return {kBannerWidth - kSecondLinkWidth, kBannerHeight - kSecondLinkHeight, kSecondLinkWidth,
            kSecondLinkHeight};
}

Bounds LampBounds(const game::GameProfile& game, int index) {
    const GameLayout& layout = ForGame(game);
    return game::LampBounds(layout.lamps_left, layout.lamps_top, index);
}

}  // namespace choice_layout
