// Cell backgrounds of the winning-numbers window's chart and strips. The chart is striped like
// every list; each strip paints its background and, while its switch is on, the gap and run
// marks of the set selected in its list, read from the main window or the choice window at
// every paint, and the colour of each strip number on its mark.

#include <optional>
#include <span>

#include "game/colours.h"
#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_form.h"
#include "windows/info/strip_marks.h"
#include "windows/main/mainform.h"
#include "windows/row_stripe.h"

namespace {

// Both strips: the background, the mark while the strip's switch is on, and the colour of the
// number the list then draws over them.
void PaintStripCell(fw::Graphics& g, game::Colour background, std::span<const int32_t> positions,
                    bool marks_shown, int32_t column) {
    g.SetForeColor(background);
    g.FillRect(0, 0, g.Width(), g.Height());
    const std::optional<game::Colour> mark =
        marks_shown ? strip_marks::MarkColour(positions, column) : std::nullopt;
    if (mark) {
        g.SetForeColor(*mark);
        g.FillRect(0, 0, strip_marks::kMarkWidth, strip_marks::kMarkHeight);
    }
    g.SetTextColor(strip_marks::NumberColour(mark));
}

}  // namespace

bool infoForm::StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

bool infoForm::mainGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column) {
    const Mainform& main = Mainform::Instance();
    const std::span<const int32_t> positions(main.mathG.data(),
                                             static_cast<size_t>(game::Game().PositionCount()));
    PaintStripCell(g, strip_marks::MainStripBackground(row), positions, main.color_flag1, column);
    return false;
}

bool infoForm::choiceGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column) {
    const ChoiceForm& choice = ChoiceForm::Instance();
    const std::span<const int32_t> positions(choice.mathGc.data(),
                                             static_cast<size_t>(game::Game().PositionCount()));
    PaintStripCell(g, strip_marks::ChoiceStripBackground(row), positions, choice.color_flag2,
                   column);
    return false;
}
