#pragma once
// What the winning-numbers window looks like in each game: its size, the places of the recent-
// draw panel, the draw chart, the two strips, the lamp panel and the three commands. The three
// games share one design; the values that differ are one row per game here, and the window's
// layout code takes every place and text from this description.

#include <optional>
#include <string>

#include "game/bounds.h"
#include "game/colours.h"
#include "game/game_profile.h"
#include "game/lamp_panel.h"
#include "windows/info/strip_marks.h"

namespace info_layout {

using Bounds = game::Bounds;

// A panel label placed or shaped other than its row and column say.
struct LabelException {
    const char* name = "";
    std::optional<int> top;  // another top
    bool multiline = false;
};

// The values that differ between the games.
struct GameLayout {
    int window_width = 0;
    int window_height = 0;
    // Lefts of the bonus-number labels of a panel row (one per bonus number).
    int bonus_label_lefts[2] = {0, 0};
    int main_header_width = 0;  // "本数字", centred over the main-number columns
    int bonus_header_left = 0;  // "ボーナス数字"
    Bounds separator1;          // vertical line between main and bonus numbers
    // Horizontal line above the five newest draws; a game showing only five draws has none.
    std::optional<Bounds> separator2;
    Bounds chart;  // as laid out; the opening shortens it (kChartShortening)
    int main_caption_top = 0;
    int main_strip_top = 0;
    int choice_caption_top = 0;
    int choice_strip_top = 0;
    bool chart_scroll_bar = false;
    int lamp_left = 0;  // left of the first lamp column
    int update_button_width = 0;
    const LabelException* label_exceptions = nullptr;
    int label_exception_count = 0;
};

const GameLayout& ForGame(const game::GameProfile& game);

// ---- Values the games share ----
inline constexpr char kTitle[] = "当選番号";
inline constexpr game::Colour kBackColour = 0x99CC66;

// Recent-draw panel: row r at kRowTops[r], main number j (1-based) at kColumnLefts[j − 1].
inline constexpr int kRowTops[7] = {43, 85, 127, 169, 211, 252, 294};
inline constexpr int kColumnLefts[7] = {121, 163, 205, 247, 289, 331, 370};
inline constexpr int kRowCaptionLeft = 20;
inline constexpr int kRowCaptionWidth = 100;
inline constexpr int kRowCaptionTextSize = 12;
inline constexpr int kNumberLabelSize = 30;  // width and height
inline constexpr int kNumberLabelTextSize = 20;
inline constexpr char kNumberLabelText[] = "??";

// Headers over the panel.
inline constexpr int kHeaderTop = 11;
inline constexpr int kHeaderHeight = 20;
inline constexpr int kBonusHeaderWidth = 100;
inline constexpr char kMainHeaderText[] = "本数字";
inline constexpr char kBonusHeaderText[] = "ボーナス数字";

// Chart and strips.
inline constexpr int kFirstColumnWidth = 18;
inline constexpr int kColumnWidth = 16;
inline constexpr int kListTextSize = 10;
inline constexpr int kStripHeight = 15;
inline constexpr int kChartShortening = 14;
inline constexpr int kStripCaptionWidth = 50;
inline constexpr int kStripCaptionHeight = 20;
inline constexpr int kStripCaptionTextSize = 10;
inline constexpr char kMainStripCaption[] = "予想番号";
inline constexpr char kChoiceStripCaption[] = "チョイス";
// The strips' numbers are black although the strips are disabled; their painter makes them white
// on the two dark marks.
inline constexpr game::Colour kStripTextColour = strip_marks::kNumberColour;

// Lamp panel: columns of ten, lamp i at (lamp_left + 19·(i div 10), 37 + 26·(i mod 10)).
using game::kLampTextSize;
inline constexpr int kLampTop = 37;

// Commands.
inline constexpr int kButtonTop = 9;
inline constexpr int kButtonHeight = 22;
inline constexpr int kUpdateButtonLeft = 20;
inline constexpr int kTextButtonLeft = 121;
inline constexpr int kResultsButtonLeft = 143;
inline constexpr int kSmallButtonWidth = 22;
inline constexpr char kUpdateCaption[] = "再読み込み";
inline constexpr char kTextCaption[] = "txt";
inline constexpr char kResultsCaption[] = "hit";

// ---- Places that follow from the values above ----
Bounds RowCaptionBounds(int row);
Bounds MainLabelBounds(const game::GameProfile& game, int row, int j);   // j from 1 to K
Bounds BonusLabelBounds(const game::GameProfile& game, int row, int b);  // b from 1 to B
Bounds LampBounds(const game::GameProfile& game, int index);
Bounds MainStripBounds(const game::GameProfile& game);
Bounds ChoiceStripBounds(const game::GameProfile& game);
Bounds MainCaptionBounds(const game::GameProfile& game);
Bounds ChoiceCaptionBounds(const game::GameProfile& game);
// The column widths of the chart and the strips: "18,16,16,...", M columns.
std::string ColumnWidths(const game::GameProfile& game);
// The exception for a panel label, or nullptr.
const LabelException* FindLabelException(const game::GameProfile& game, const std::string& name);

// Cell borders of the chart and the strips: thin dotted lines under every chart row and left of
// every cell; a thin solid line under the chart row above the five newest draws and left of the
// columns of 11, 21, 31 and 41.
inline constexpr int kFiveNewestDraws = 5;
std::optional<int> ChartSolidBottomRow(const game::GameProfile& game);
bool HasSolidLeftBorder(int column);

}  // namespace info_layout
