#pragma once
// What the choice window looks like in each game: the list with its count label on the left, the
// four commands (リセット, イレース above left, セーブ, ロード above right) with their caption
// labels, the banner below them and the lamp panel beside the banner. The games differ in the
// list's width and in where the commands, the banner and the panel stand; those are one row per
// game here, the rest is shared.

#include "game/bounds.h"
#include "game/game_profile.h"
#include "game/lamp_panel.h"

namespace choice_layout {

using Bounds = game::Bounds;

// The values that differ between the games.
struct GameLayout {
    int window_width = 0;
    int list_width = 0;            // the list and the count label above it
    const char* list_widths = "";  // K number columns, then two blank columns
    Bounds reset_button;
    Bounds reset_text;
    Bounds erase_button;
    Bounds erase_text;
    Bounds save_button;
    Bounds save_text;
    Bounds load_button;
    Bounds load_text;
    int banner_left = 0;
    int lamps_left = 0;  // the first lamp column
    int lamps_top = 0;
};

const GameLayout& ForGame(const game::GameProfile& game);

// ---- Values the games share ----
inline constexpr char kTitle[] = "チョイス";
inline constexpr int kWindowHeight = 592;

inline constexpr int kListLeft = 20;
inline constexpr int kListTop = 20;
inline constexpr int kListHeight = 568;
inline constexpr int kListTextSize = 8;
// Heading of the two columns after the numbers.
inline constexpr char kBlankHeading[] = " ";

inline constexpr int kCountLabelTop = 5;
inline constexpr int kCountLabelHeight = 14;
inline constexpr int kCountLabelTextSize = 10;

// The commands: 40 x 40 squares without caption; the labels beside them say what they do.
inline constexpr char kResetCaption[] = "リセット";
inline constexpr char kEraseCaption[] = "イレース";
inline constexpr char kSaveCaption[] = "セーブ";
inline constexpr char kLoadCaption[] = "ロード";
inline constexpr int kCommandTextSize = 10;

// The banner: a 120 x 388 picture whose bottom-right corner holds the 23 x 22 "2" button.
inline constexpr int kBannerTop = 161;
inline constexpr int kBannerWidth = 120;
inline constexpr int kBannerHeight = 388;
inline constexpr int kSecondLinkWidth = 23;
inline constexpr int kSecondLinkHeight = 22;
inline constexpr char kSecondLinkCaption[] = "2";

// ---- Places that follow from the values above ----
Bounds ListBounds(const game::GameProfile& game);
Bounds CountLabelBounds(const game::GameProfile& game);
Bounds BannerBounds(const game::GameProfile& game);
// The "2" button inside the banner, in the banner's own coordinates.
Bounds SecondLinkBoundsInBanner();
Bounds LampBounds(const game::GameProfile& game, int index);  // index 0 to M − 1

}  // namespace choice_layout
