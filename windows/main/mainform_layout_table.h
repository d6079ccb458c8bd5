#pragma once
// What the main window looks like when it has just been built: one row per control with its
// kind, its place in each of the three games, its texts, font, colours and initial state. The
// lamp panel and the position cells, whose members follow a formula, are described by their
// origins and spacing. The layout code creates the controls in its own order and takes every
// setting from here, so the three games share one description.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core.h"
#include "game/bounds.h"
#include "game/game_profile.h"

namespace mainform_layout {

enum class Kind {
    StaticText,
    BevelButton,
    CheckBox,
    PopupMenu,
    Listbox,
    ProgressBar,
    ProgressWheel,
    Separator,
};

// Left, top, width, height in content-area pixels. A width of 0 marks a control that the game
// does not have.
using Bounds = game::Bounds;

// One value per game, in the order vorel7, vorel6, vorel5.
template <class T>
using PerGame = std::array<T, 3>;

template <class T>
constexpr PerGame<T> Same(T value) {
    return {value, value, value};
}

struct ControlLayout {
    const char* name = "";
    Kind kind = Kind::StaticText;
    PerGame<Bounds> bounds{};
    // Label text or caption; empty for a caption that the game profile supplies.
    const char* text = "";
    PerGame<int> text_size = Same(0);  // pixels; 0 keeps the framework's size
    bool bold = false;
    int alignment = 0;  // labels: 0 left, 1 centred, 2 right
    fw::Color text_colour = 0x000000;
    bool multiline = false;
    int bevel = 0;       // bevel buttons
    bool value = false;  // bevel buttons: pressed; check boxes: ticked
    bool enabled = true;
    bool visible = true;
    // Lists: column widths per game, heading row, grid lines, vertical scroll bar.
    PerGame<const char*> column_widths{"", "", ""};
    bool heading = false;
    bool grid_lines = false;
    bool scroll_bar = false;
    // Progress bars.
    int maximum = 0;
};

// Every control of the table.
const std::vector<ControlLayout>& Controls();
// The row of the named control; throws std::logic_error when there is none.
const ControlLayout& Find(std::string_view name);

// The column of the game in the per-game arrays: 0 for vorel7, 1 for vorel6, 2 for vorel5.
int GameColumn(const game::GameProfile& game);

template <class T>
const T& ForGame(const PerGame<T>& values, const game::GameProfile& game) {
    return values[static_cast<size_t>(GameColumn(game))];
}

// ---- The lamp panel `Number`: M lamps in columns of ten, 01 to 10 in the first column ----
struct LampPanel {
    PerGame<Bounds> origin;  // left and top of lamp 0
    bool bold;
    int bevel;
};
const LampPanel& Lamps();
// Place of lamp i (0 to M − 1).
Bounds LampBounds(int index, const game::GameProfile& game);

// ---- The position cells `SelectNumberButton`: M disabled cells right of the window ----
// The first row holds eight cells, every further row nine.
struct PositionCells {
    int left;
    int first_row_top;
    int first_row_cells;
    int later_rows_top;
    int later_row_cells;
    int size;  // width and height
    int text_size;
    int bevel;
};
const PositionCells& Cells();
Bounds CellBounds(int index);

// ---- Settings the open handler changes before the draw history is read ----
// The width the open handler gives `CountLabel`; nothing when it keeps the layout's.
std::optional<int> OpenedCountLabelWidth(const game::GameProfile& game);

// ---- Keyboard focus ----
// The controls that take the keyboard focus, in focus order; no other control takes it.
const std::vector<std::string>& FocusOrder();

}  // namespace mainform_layout
