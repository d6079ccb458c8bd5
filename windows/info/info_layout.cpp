/*
 * Chooses one of three constant layouts by the game's program name and works out the rectangles of
 * labels, lamps, strips and captions from it and the shared constants. No state is kept: functions
 * that need a game's values fetch its layout again through ForGame. Labels that break the row and
 * column pattern are found by control name in that layout's exception table. Row, column and bonus
 * indexes go straight into fixed arrays, so callers must keep them in range.
 */
#include "windows/info/info_layout.h"

namespace info_layout {

namespace {

// An empty top keeps the label on its row's normal top, so these two entries change only the
// multiline flag.
constexpr LabelException kVorel7Exceptions[] = {
    {.name = "c_Text6", .top = std::nullopt, .multiline = true},
    {.name = "c_Text7", .top = std::nullopt, .multiline = true},
};
// The second entry is the opposite case: it moves its label to top 210 and leaves multiline at its
// default of false.
constexpr LabelException kVorel6Exceptions[] = {
    {.name = "c_Text6", .top = std::nullopt, .multiline = true},
    {.name = "e_Text3", .top = 210},
};
constexpr LabelException kVorel5Exceptions[] = {
    {.name = "e_Text4", .top = 210},
};

// label_exception_count has to equal the length of the table it goes with, because the lookup
// walks the table by that count. Adding an exception means raising it.
const GameLayout kVorel7{
    .window_width = 625,
    .window_height = 547,
    .bonus_label_lefts = {428, 468},
    .main_header_width = 271,
    .bonus_header_left = 412,
    .separator1 = {413, 39, 1, 280},
    .separator2 = Bounds{17, 113, 481, 4},
    .chart = {14, 342, 596, 114},
    .main_caption_top = 464,
    .main_strip_top = 481,
    .choice_caption_top = 502,
    .choice_strip_top = 519,
    .chart_scroll_bar = true,
    .lamp_left = 537,
    .update_button_width = 77,
    .label_exceptions = kVorel7Exceptions,
    .label_exception_count = 2,
};

// The second bonus left of 0 only fills the array; BonusLabelBounds would read it for b = 2.
const GameLayout kVorel6{
    .window_width = 724,
    .window_height = 517,
    .bonus_label_lefts = {379, 0},
    .main_header_width = 230,
    .bonus_header_left = 363,
    .separator1 = {368, 39, 1, 238},
    .separator2 = Bounds{17, 71, 394, 4},
    .chart = {14, 320, 692, 100},
    .main_caption_top = 427,
    .main_strip_top = 444,
    .choice_caption_top = 465,
    .choice_strip_top = 482,
    .chart_scroll_bar = true,
    .lamp_left = 537,
    .update_button_width = 77,
    .label_exceptions = kVorel6Exceptions,
    .label_exception_count = 2,
};

const GameLayout kVorel5{
    .window_width = 534,
    .window_height = 493,
    .bonus_label_lefts = {345, 0},
    .main_header_width = 190,
    .bonus_header_left = 323,
    .separator1 = {330, 39, 1, 196},
    .separator2 = std::nullopt,
    .chart = {15, 311, 500, 86},
    .main_caption_top = 403,
    .main_strip_top = 420,
    .choice_caption_top = 441,
    .choice_strip_top = 458,
    .chart_scroll_bar = false,
    .lamp_left = 442,
    .update_button_width = 89,
    .label_exceptions = kVorel5Exceptions,
    .label_exception_count = 1,
};

// Strip captions stand this far above their strip.
constexpr int kStripCaptionRise = 17;

}  // namespace

// A program name that matches neither test gets the vorel7 layout, so a new game needs its own
// branch. The reference is to a constant that lasts as long as the program.
const GameLayout& ForGame(const game::GameProfile& game) {
    if (game.program_name == "vorel6") return kVorel6;
    if (game.program_name == "vorel5") return kVorel5;
    return kVorel7;
}

Bounds RowCaptionBounds(int row) {
    return {kRowCaptionLeft, kRowTops[row], kRowCaptionWidth, kNumberLabelSize};
}

Bounds MainLabelBounds(const game::GameProfile& game, int row, int j) {
    Bounds bounds{kColumnLefts[j - 1], kRowTops[row], kNumberLabelSize, kNumberLabelSize};
    const LabelException* exception =
        FindLabelException(game, game.RecentDrawMainLabelName(row, j));
    // In vorel6, e_Text3 gets top 210 here, whatever its row's entry in kRowTops; left and size
    // stay as computed.
    if (exception != nullptr && exception->top) bounds.top = *exception->top;
    return bounds;
}

Bounds BonusLabelBounds(const game::GameProfile& game, int row, int b) {
    return {ForGame(game).bonus_label_lefts[b - 1], kRowTops[row], kNumberLabelSize,
            kNumberLabelSize};
}

Bounds LampBounds(const game::GameProfile& game, int index) {
    return game::LampBounds(ForGame(game).lamp_left, kLampTop, index);
}

Bounds MainStripBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    return {layout.chart.left, layout.main_strip_top, layout.chart.width, kStripHeight};
}

Bounds ChoiceStripBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    return {layout.chart.left, layout.choice_strip_top, layout.chart.width, kStripHeight};
}

Bounds MainCaptionBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    // The caption's top follows from the strip's: in vorel7, 481 - 17 = 464. Moving the strip
    // moves its caption along.
    return {layout.chart.left, layout.main_strip_top - kStripCaptionRise, kStripCaptionWidth,
            kStripCaptionHeight};
}

Bounds ChoiceCaptionBounds(const game::GameProfile& game) {
    const GameLayout& layout = ForGame(game);
    return {layout.chart.left, layout.choice_strip_top - kStripCaptionRise, kStripCaptionWidth,
            kStripCaptionHeight};
}

// The first column has its own width, so the loop starts at 1. Four columns give "18,16,16,16".
std::string ColumnWidths(const game::GameProfile& game) {
    std::string widths = std::to_string(kFirstColumnWidth);
    for (int c = 1; c < game.highest_number; ++c) widths += "," + std::to_string(kColumnWidth);
    return widths;
}

const LabelException* FindLabelException(const game::GameProfile& game, const std::string& name) {
    const GameLayout& layout = ForGame(game);
    for (int i = 0; i < layout.label_exception_count; ++i) {
        // Compares the text, not the pointers, and returns the address of the table's own entry,
        // which the caller must not free.
        if (name == layout.label_exceptions[i].name) return &layout.label_exceptions[i];
    }
    return nullptr;
}

std::optional<int> ChartSolidBottomRow(const game::GameProfile& game) {
    // Rows run from oldest to newest, so the five newest are the last five. With 7 draws the line
    // goes under row 1, above rows 2 to 6; with 5 the result is -1, and no row gets a line.
    const int row = game.recent_draws - kFiveNewestDraws - 1;
    if (row < 0) return std::nullopt;
    return row;
}

bool HasSolidLeftBorder(int column) {
    // Column c holds number c + 1, so column 10 is number 11. Column 0 also divides by 10 and has
    // to be excluded by hand.
    return column > 0 && column % 10 == 0;
}

}  // namespace info_layout
