/*
 * Holds the main window's geometry and starting state as data, and answers lookups on it for the
 * code that creates the controls. A value that differs between games is stored as three entries,
 * and GameColumn tells which entry belongs to the running program. Single controls are rows of one
 * list that is built on first use and searched by name. The lamps and position cells have no rows:
 * their bounds are computed from an index and a shared starting point. The tables are constant
 * once built, so references handed out stay valid while the program runs.
 */
#include "windows/main/mainform_layout_table.h"

#include <stdexcept>

#include "framework/controls.h"
#include "game/colours.h"
#include "game/game_texts.h"
#include "game/lamp_panel.h"
#include "windows/main/mainform_texts.h"

namespace mainform_layout {

namespace {

using fw::BevelButton;

// Default bounds mark a control that a game does not have; Place refuses to create a control from
// them.
constexpr Bounds kAbsent{};
// A label's colour mirrors the starting state of its command: black where the command starts
// enabled, grey where it starts disabled. Changing the enabled flag of a row therefore means
// changing the colour of its label too.
constexpr fw::Color kBlack = game::kCommandEnabledColour;
constexpr fw::Color kGrey = game::kCommandDisabledColour;
constexpr fw::Color kPink = game::kCommandActiveColour;

// These codes are handed unchanged to the static text's SetAlignment.
constexpr int kLeft = 0;
constexpr int kCentred = 1;
constexpr int kRight = 2;

// Command buttons: 40 x 40 squares without caption; their caption labels say what they do.
ControlLayout Command(const char* name, PerGame<Bounds> bounds, bool enabled) {
    // Fields that are not named here take the defaults of ControlLayout. Designated initializers
    // must keep the order in which the struct declares its fields, so a new one has to be inserted
    // at its proper place.
    return {.name = name,
            .kind = Kind::BevelButton,
            .bounds = bounds,
            .bevel = BevelButton::kSquareBevel,
            .enabled = enabled};
}

// Caption labels and displays: single-line texts of size 10.
ControlLayout Label(const char* name, PerGame<Bounds> bounds, const char* text, int alignment,
                    fw::Color colour) {
    // Same puts one value into all three game entries. A label that needs another size, several
    // lines or a hidden start is written out as a full row instead, as SettingLabel and
    // JumpChoiceText are.
    return {.name = name,
            .kind = Kind::StaticText,
            .bounds = bounds,
            .text = text,
            .text_size = Same(10),
            .alignment = alignment,
            .text_colour = colour};
}

// The caption is drawn by the check box itself, so unlike a command it needs no separate label,
// and its bounds must leave room for the text.
ControlLayout Check(const char* name, PerGame<Bounds> bounds, const char* caption, bool enabled) {
    return {.name = name,
            .kind = Kind::CheckBox,
            .bounds = bounds,
            .text = caption,
            .text_size = Same(10),
            .enabled = enabled};
}

// Only place, text size and enabled state are given; the rows of a pop-up are not part of the
// layout.
ControlLayout Popup(const char* name, PerGame<Bounds> bounds, bool enabled) {
    return {.name = name,
            .kind = Kind::PopupMenu,
            .bounds = bounds,
            .text_size = Same(8),
            .enabled = enabled};
}

// Draw buttons: 30 x 22 round buttons, text size 10 unless given.
ControlLayout DrawButton(const char* name, PerGame<Bounds> bounds,
                         PerGame<int> text_size = Same(10)) {
    // Draw buttons start with their value set and disabled. No caption is given because
    // PlaceMainDrawButton and PlaceBonusDrawButton set it after creation.
    return {.name = name,
            .kind = Kind::BevelButton,
            .bounds = bounds,
            .text_size = text_size,
            .bevel = BevelButton::kRoundBevel,
            .value = true,
            .enabled = false};
}

// Builds the rows of all games at once, including controls that some games lack. The order of the
// rows has no effect on the window, because controls are created in the order of the Mainform code
// and looked up here by name. Names must be unique, as Find stops at the first match.
std::vector<ControlLayout> MakeControls() {
    namespace texts = mainform_texts;
    // Each group of four numbers is left, top, width and height, and the three groups follow the
    // numbering of GameColumn. SetText, for example, lies at left 322 in column 0, 302 for vorel6
    // and 271 for vorel5. A label and its button are separate rows, so moving one means moving the
    // other in all three groups.
    return {
        // ---- Left column: the set list ----
        Label("CountLabel", {{{20, 6, 234, 14}, {20, 5, 218, 14}, {20, 6, 186, 14}}},
              game::kEmptySetCountText, kRight, kBlack),
        {.name = "StrGrid",
         .kind = Kind::Listbox,
         .bounds = {{{20, 20, 236, 568}, {20, 20, 211, 568}, {20, 20, 186, 568}}},
         .text_size = Same(8),
         .column_widths = {"25,25,25,25,25,25,25,30,15", "25,25,25,25,25,25,30,15",
                           "25,25,25,25,25,30,15"},
         .heading = true,
         .grid_lines = true,
         .scroll_bar = true},
        Label("TimerLabel", {{{141, 590, 113, 20}, {118, 590, 113, 20}, {104, 590, 100, 20}}},
              texts::kTimerZero, kRight, kBlack),
        {.name = "SetBar",
         .kind = Kind::ProgressBar,
         .bounds = {{{20, 592, 110, 16}, {20, 592, 90, 16}, {20, 592, 70, 12}}},
         .visible = false,
         .maximum = 90},

        // ---- Top right: generation and file commands ----
        {.name = "SetProgress",
         .kind = Kind::ProgressWheel,
         .bounds = {{{287, 2, 16, 16}, {267, 2, 16, 16}, {236, 2, 16, 16}}},
         .visible = false},
        {.name = "SettingLabel",
         .kind = Kind::StaticText,
         .bounds = {{{306, 5, 100, 14}, {286, 5, 100, 14}, {255, 5, 100, 14}}},
         .text = texts::kSetting,
         .text_size = Same(10),
         .alignment = kLeft,
         .text_colour = kPink,
         .visible = false},
        Command("SetButton", {{{276, 13, 40, 40}, {256, 13, 40, 40}, {225, 13, 40, 40}}}, true),
        Label("SetText", {{{322, 30, 40, 14}, {302, 30, 40, 14}, {271, 30, 40, 14}}},
              texts::kSetIdle, kLeft, kBlack),
        Command("ResetButton", {{{276, 56, 40, 40}, {256, 56, 40, 40}, {225, 56, 40, 40}}}, false),
        Label("ResetText", {{{322, 71, 40, 14}, {302, 72, 40, 14}, {271, 73, 40, 14}}}, "リセット",
              kLeft, kGrey),
        Command("ChoiceButton", {{{276, 99, 40, 40}, {256, 99, 40, 40}, {225, 99, 40, 40}}}, false),
        Label("ChoiceText", {{{322, 114, 40, 14}, {302, 115, 40, 14}, {271, 116, 40, 14}}},
              "チョイス", kLeft, kGrey),
        Command("matchButton", {{{377, 13, 40, 40}, {357, 13, 40, 40}, {326, 13, 40, 40}}}, false),
        Label("matchText", {{{423, 28, 55, 14}, {403, 28, 55, 14}, {372, 30, 55, 14}}},
              "マッチング", kLeft, kGrey),
        Command("SaveButton", {{{377, 56, 40, 40}, {357, 56, 40, 40}, {326, 56, 40, 40}}}, false),
        Label("SaveText", {{{423, 71, 40, 14}, {403, 72, 40, 14}, {372, 73, 40, 14}}}, "セーブ",
              kLeft, kGrey),
        Command("LoadButton", {{{377, 99, 40, 40}, {357, 99, 40, 40}, {326, 99, 40, 40}}}, true),
        Label("LoadText", {{{423, 112, 40, 14}, {403, 113, 40, 14}, {372, 114, 40, 14}}}, "ロード",
              kLeft, kBlack),

        // ---- Set count and filters ----
        Label("CounterText", {{{322, 149, 50, 14}, {302, 149, 50, 14}, {271, 149, 50, 14}}},
              "セット回数", kLeft, kBlack),
        Popup("CounterPop", {{{381, 145, 65, 20}, {361, 145, 65, 20}, {330, 145, 65, 20}}}, true),
        Check("old5Check", {{{281, 187, 50, 20}, {261, 187, 50, 20}, {230, 182, 50, 20}}}, "過去５",
              true),
        // Captioned with the count of numbers in the five newest draws (from the game).
        Check("check25", {{{337, 187, 40, 20}, {317, 187, 40, 20}, {281, 182, 40, 20}}}, "", true),
        Check("DoubleNumberCheck", {{{387, 187, 80, 20}, {367, 187, 80, 20}, {326, 182, 80, 20}}},
              "連番を除外", true),
        Check("JumpNumberCheck", {{{281, 208, 50, 20}, {261, 208, 50, 20}, {230, 203, 50, 20}}},
              "連飛", true),

        // ---- Jump column ----
        Popup("JumpSelectPop", {{{286, 253, 50, 20}, {266, 253, 50, 20}, {236, 251, 50, 20}}},
              false),
        Popup("JumpMathPop", {{{286, 274, 50, 20}, {266, 274, 50, 20}, {236, 272, 50, 20}}}, false),
        Label("JumpSelectText", {{{292, 296, 40, 14}, {272, 296, 40, 14}, {242, 294, 40, 14}}},
              "該当条件", kCentred, kGrey),
        Command("JumpButton", {{{293, 307, 40, 40}, {274, 307, 40, 40}, {242, 304, 40, 40}}},
                false),
        Label("JumpText", {{{292, 350, 40, 14}, {272, 350, 40, 14}, {242, 348, 40, 14}}},
              "ジャンプ", kCentred, kGrey),
        {.name = "Separator1",
         .kind = Kind::Separator,
         .bounds = {{{286, 366, 50, 4}, {266, 366, 50, 4}, {236, 364, 50, 4}}}},
        Popup("JumpChoicePop", {{{286, 377, 50, 20}, {266, 377, 50, 20}, {236, 375, 50, 20}}},
              false),
        Label("JumpChoiceSelectText",
              {{{292, 399, 40, 14}, {272, 399, 40, 14}, {242, 397, 40, 14}}}, "回数", kCentred,
              kGrey),
        Check("ShiftCheck", {{{286, 411, 55, 20}, {266, 411, 55, 20}, {236, 409, 55, 20}}},
              "シフト", false),
        Command("JumpChoiceButton", {{{292, 425, 40, 40}, {272, 425, 40, 40}, {242, 423, 40, 40}}},
                false),
        {.name = "JumpChoiceText",
         .kind = Kind::StaticText,
         .bounds = {{{286, 468, 50, 40}, {266, 468, 50, 40}, {236, 466, 50, 40}}},
         .text = texts::kJumpChoiceIdle,
         .text_size = Same(10),
         .alignment = kLeft,
         .text_colour = kGrey,
         .multiline = true},

        // ---- Draw buttons (captions from the game: "１" ... and "☆") ----
        DrawButton("match1Button", {{{327, 523, 30, 22}, {307, 523, 30, 22}, {276, 523, 30, 22}}}),
        DrawButton("match2Button", {{{357, 510, 30, 22}, {337, 510, 30, 22}, {306, 510, 30, 22}}},
                   {9, 9, 10}),
        DrawButton("match3Button", {{{387, 523, 30, 22}, {367, 523, 30, 22}, {336, 523, 30, 22}}}),
        DrawButton("match4Button", {{{387, 554, 30, 22}, {367, 555, 30, 22}, {331, 558, 30, 22}}}),
        DrawButton("match5Button", {{{357, 566, 30, 22}, {337, 566, 30, 22}, {281, 558, 30, 22}}}),
        DrawButton("match6Button", {{{327, 555, 30, 22}, {307, 555, 30, 22}, kAbsent}}),
        DrawButton("match7Button", {{{298, 538, 30, 22}, kAbsent, kAbsent}}),
        DrawButton("bonus1Button", {{{357, 538, 30, 22}, kAbsent, kAbsent}}),
        DrawButton("bonus2Button", {{{416, 538, 30, 22}, kAbsent, kAbsent}}),
        DrawButton("bonusButton", {{kAbsent, {337, 538, 30, 22}, {306, 538, 30, 22}}}),
        {.name = "DrawerButton",
         .kind = Kind::BevelButton,
         .bounds = {{{450, 495, 16, 24}, {430, 495, 16, 24}, {399, 495, 16, 24}}},
         .text = "◆",
         .text_size = Same(10),
         .bevel = BevelButton::kStarBevel},

        // ---- Outside the visible window (the window is narrower than their left edge) ----
        {.name = "matchGrid",
         .kind = Kind::Listbox,
         .bounds = {{{522, 242, 215, 68}, {522, 242, 215, 68}, {522, 304, 180, 68}}},
         .text_size = Same(8),
         .enabled = false,
         .column_widths = {"25,25,25,25,25,25,15,30,15", "25,25,25,25,25,25,25",
                           "25,25,25,25,25,25"}},
    };
}

}  // namespace

// The list is built on the first call and then shared. Later calls return the same vector, which
// is why Find can return a reference into it.
const std::vector<ControlLayout>& Controls() {
    static const std::vector<ControlLayout> controls = MakeControls();
    return controls;
}

// A plain search from the front, comparing the whole name with case, so "matchGrid" and
// "MatchGrid" would differ. An unknown name throws instead of returning a default row, which makes
// a misspelt name show up when the window is created.
const ControlLayout& Find(std::string_view name) {
    for (const ControlLayout& control : Controls()) {
        if (name == control.name) return control;
    }
    throw std::logic_error("the main window's layout has no control named " + std::string(name));
}

// The numbers returned are positions in every three-entry value of the tables, so they must change
// together with the order of those entries. Any program name other than the two tested gets column
// 0.
int GameColumn(const game::GameProfile& game) {
    if (game.program_name == "vorel6") return 1;
    if (game.program_name == "vorel5") return 2;
    return 0;
}

// Only the left and top of each origin are used; the zero width and height are placeholders, since
// the lamp's size comes from game::LampBounds.
const LampPanel& Lamps() {
    static const LampPanel lamps{
        .origin = {{{377, 235, 0, 0}, {343, 235, 0, 0}, {326, 228, 0, 0}}},
        .bold = true,
        .bevel = BevelButton::kSmallBevel,
    };
    return lamps;
}

// The index counts from zero, so index 0 is the lamp for number 1. This function supplies just the
// panel's corner for the game, such as 343, 235 for vorel6, and game::LampBounds works out the
// place within the panel.
Bounds LampBounds(int index, const game::GameProfile& game) {
    const LampPanel& lamps = Lamps();
    const Bounds& origin = ForGame(lamps.origin, game);
    return game::LampBounds(origin.left, origin.top, index);
}

// One set of values serves all games, so unlike the lamps no game has to be passed to CellBounds.
const PositionCells& Cells() {
    static const PositionCells cells{
        .left = 522,
        .first_row_top = 55,
        .first_row_cells = 8,
        .later_rows_top = 71,
        .later_row_cells = 9,
        .size = 16,
        .text_size = 9,
        .bevel = BevelButton::kSmallBevel,
    };
    return cells;
}

// The first row is one cell shorter than the later ones, so it is handled apart. Index 7 is its
// last cell, at left 522 + 16 * 7 = 634 and top 55; index 8 starts the next row at left 522 and
// top 71.
Bounds CellBounds(int index) {
    const PositionCells& cells = Cells();
    if (index < cells.first_row_cells) {
        return {cells.left + cells.size * index, cells.first_row_top, cells.size, cells.size};
    }
    // Counting restarts after the first row so that remainder and quotient give column and row.
    // Index 20 becomes 12, which is column 3 of the second later row: left 522 + 48 = 570, top 71
    // + 16 = 87.
    const int later = index - cells.first_row_cells;
    return {cells.left + cells.size * (later % cells.later_row_cells),
            cells.later_rows_top + cells.size * (later / cells.later_row_cells), cells.size,
            cells.size};
}

// Gives a width for the count label only where the game has a special one; an empty result tells
// the caller that there is none.
std::optional<int> OpenedCountLabelWidth(const game::GameProfile& game) {
    // Zero stands for no special width, so only vorel6 yields a value: 210, against the 218 in its
    // CountLabel row.
    static constexpr PerGame<int> kWidths = {0, 210, 0};
    const int width = ForGame(kWidths, game);
    if (width == 0) return std::nullopt;
    return width;
}

// The sequence is the order in which the keyboard focus moves, independent of the creation order.
// CreateControls looks up each name among the created controls, so a name added here must exist in
// every game.
const std::vector<std::string>& FocusOrder() {
    static const std::vector<std::string> order = {
        "StrGrid",         "CounterPop",    "old5Check",   "check25",       "DoubleNumberCheck",
        "JumpNumberCheck", "JumpSelectPop", "JumpMathPop", "JumpChoicePop", "ShiftCheck",
    };
    return order;
}

}  // namespace mainform_layout
