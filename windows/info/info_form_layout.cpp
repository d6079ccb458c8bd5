// The winning-numbers window's layout: its settings, then every control in creation order, each
// placed from the layout description and bound to its handler right after its settings. The
// labels come first and the commands last, so the two small buttons that lie inside the main
// header's rectangle take the clicks there.

#include <string>

#include "game/colours.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/control_placement.h"
#include "windows/info/info_form.h"
#include "windows/info/info_layout.h"

namespace {

using control_placement::kSystemCaptionAlignment;
using control_placement::Place;
using info_layout::Bounds;

// The framework's alignment codes.
constexpr int kLeftAligned = 0;
// Only the two headers, mainNum and subNum, are centred, since each stands over several columns.
// Row captions, numbers and strip captions start at their left edge.
constexpr int kCentred = 1;

// Builds a label in the one style shared by captions, numbers and headers. The caller keeps the
// returned pointer in the form's field or table, which is how other code reaches the label later.
fw::StaticText* PlaceLabel(fw::Window& window, const std::string& name, const Bounds& bounds,
                           const std::string& text, int text_size, int alignment) {
    auto* label = Place<fw::StaticText>(window, name, bounds);
    // A size of 0 means that the control keeps the text size it came with; the two headers pass 0.
    if (text_size > 0) label->SetTextSize(text_size);
    label->SetText(text);
    label->SetTextColor(game::kUnmarkedColour);
    label->SetAlignment(alignment);
    return label;
}

// The default index of -1 is for a button that stands alone under its name. The lamps all share
// one name and pass 0 and up instead, so the index is what tells them apart.
fw::BevelButton* PlaceButton(fw::Window& window, const std::string& name, const Bounds& bounds,
                             const std::string& caption, int index = -1) {
    auto* button = Place<fw::BevelButton>(window, name, bounds, index);
    button->SetCaption(caption);
    button->SetBevel(fw::BevelButton::kSmallBevel);
    button->SetCaptionAlignment(kSystemCaptionAlignment);
    // Each button starts unpressed, the lamps included, so a lamp is lit only by later code.
    button->SetValue(false);
    return button;
}

// The chart and the strips share columns, widths and text size.
void ApplyListSettings(fw::Listbox& list, const game::GameProfile& game) {
    // The column count and the width list must describe the same number of columns. Both come from
    // highest_number of the same game, so change them together.
    list.SetColumnCount(game.highest_number);
    list.SetColumnWidths(info_layout::ColumnWidths(game));
    list.SetHasHeading(false);
    list.SetGridLines(false, false);
    list.SetTextSize(info_layout::kListTextSize);
}

// The two strips: disabled, so they take no clicks, no selection and no focus (their painters
// still run), and with their numbers in black, which the disabled grey would not be (white on the
// two dark marks, as their painter says).
void ApplyStripSettings(fw::Listbox& strip, const game::GameProfile& game) {
    // The settings shared with the chart come first, then those that set a strip apart. The scroll
    // bar is not among the shared ones, because the chart picks its own for each game.
    ApplyListSettings(strip, game);
    strip.SetScrollBarVertical(fw::Listbox::ScrollBar::Off);
    strip.SetEnabled(false);
    strip.SetTextColor(info_layout::kStripTextColour);
}

}  // namespace

// Sets up the window itself and touches no control. Size comes from the layout of the running
// game, while title and background are the same in all games.
void infoForm::Layout() {
    const info_layout::GameLayout& layout = info_layout::ForGame(game::Game());
    SetTitle(info_layout::kTitle);
    SetFrame(Frame::Floating);
    SetCloseButton(false);
    SetMinimizeButton(false);
    SetBackColor(info_layout::kBackColour);
    SetSize(layout.window_width, layout.window_height);
}

// The order of the three calls is the stacking order and must stay. In vorel7 the main header
// spans x 121 to 392 and y 11 to 31, while the two small buttons cover x 121 to 165 and y 9 to 31.
// Created before the header, they would lie under it.
void infoForm::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

// Builds the recent-draw panel, its headers and its lines. The layout tables hold seven row tops,
// seven column lefts and two bonus lefts, so recent_draws and numbers_per_set may not exceed 7,
// nor bonus_numbers 2; nothing here checks this.
void infoForm::_CreateControls0() {
    const game::GameProfile& game = game::Game();
    const info_layout::GameLayout& layout = info_layout::ForGame(game);

    RowCaptions.clear();
    // Both tables get one empty row per draw before the loop, because the loop reaches them by r
    // and only appends within a row. Assigning also drops pointers from an earlier call.
    MainLabels.assign(static_cast<size_t>(game.recent_draws), {});
    BonusLabels.assign(static_cast<size_t>(game.recent_draws), {});
    for (int r = 0; r < game.recent_draws; ++r) {
        RowCaptions.push_back(
            PlaceLabel(*this, std::string(1, game.RecentDrawRowLetter(r)) + "Label",
                       info_layout::RowCaptionBounds(r), game.RecentDrawRowCaption(r),
                       info_layout::kRowCaptionTextSize, kLeftAligned));
        for (int j = 1; j <= game.numbers_per_set; ++j) {
            // The name serves twice: as the control's name and as the key of the exception lookup
            // below. MainLabelBounds builds the same name for itself.
            const std::string name = game.RecentDrawMainLabelName(r, j);
            fw::StaticText* label = PlaceLabel(
                *this, name, info_layout::MainLabelBounds(game, r, j),
                info_layout::kNumberLabelText, info_layout::kNumberLabelTextSize, kLeftAligned);
            // MainLabelBounds has already applied an exception's top, so only the multiline flag
            // is left to handle here. In vorel7 this reaches c_Text6 and c_Text7.
            const auto* exception = info_layout::FindLabelException(game, name);
            if (exception != nullptr && exception->multiline) label->SetMultiline(true);
            // Number j counts from 1 but lands at index j - 1 of its row, so MainLabels[r][0] is
            // the first number of row r.
            MainLabels[static_cast<size_t>(r)].push_back(label);
        }
        for (int b = 1; b <= game.bonus_numbers; ++b) {
            // Bonus labels are placed by row and column alone. No exception is looked up for them,
            // so a table entry with a bonus label's name would have no effect.
            BonusLabels[static_cast<size_t>(r)].push_back(
                PlaceLabel(*this, game.RecentDrawBonusLabelName(r, b),
                           info_layout::BonusLabelBounds(game, r, b), info_layout::kNumberLabelText,
                           info_layout::kNumberLabelTextSize, kLeftAligned));
        }
    }

    mainNum = PlaceLabel(*this, "mainNum",
                         {info_layout::kColumnLefts[0], info_layout::kHeaderTop,
                          layout.main_header_width, info_layout::kHeaderHeight},
                         info_layout::kMainHeaderText, 0, kCentred);
    subNum = PlaceLabel(*this, "subNum",
                        {layout.bonus_header_left, info_layout::kHeaderTop,
                         info_layout::kBonusHeaderWidth, info_layout::kHeaderHeight},
                        info_layout::kBonusHeaderText, 0, kCentred);
    Separator1 = Place<fw::Separator>(*this, "Separator1", layout.separator1);
    // The vorel5 layout has no second line; Separator2 is then not assigned here, so code that
    // uses it must allow for that.
    if (layout.separator2) {
        Separator2 = Place<fw::Separator>(*this, "Separator2", *layout.separator2);
    }
}

void infoForm::_CreateControls1() {
    const game::GameProfile& game = game::Game();
    const info_layout::GameLayout& layout = info_layout::ForGame(game);

    StrGrid = Place<fw::Listbox>(*this, "StrGrid", layout.chart);
    ApplyListSettings(*StrGrid, game);
    StrGrid->SetScrollBarVertical(layout.chart_scroll_bar ? fw::Listbox::ScrollBar::Auto
                                                          : fw::Listbox::ScrollBar::Off);
    // This handler and the others capture the form by plain pointer, so they may run only while
    // the form exists.
    StrGrid->Change = [this] { StrGrid_Change(); };
    StrGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return StrGrid_CellBackgroundPaint(g, row, column);
    };

    // The strip takes its left edge and width from the chart and its column widths from the same
    // function, so each number stands under its chart column.
    mainGrid = Place<fw::Listbox>(*this, "mainGrid", info_layout::MainStripBounds(game));
    ApplyStripSettings(*mainGrid, game);
    mainGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return mainGrid_CellBackgroundPaint(g, row, column);
    };
    mNum = PlaceLabel(*this, "mNum", info_layout::MainCaptionBounds(game),
                      info_layout::kMainStripCaption, info_layout::kStripCaptionTextSize,
                      kLeftAligned);

    choiceGrid = Place<fw::Listbox>(*this, "choiceGrid", info_layout::ChoiceStripBounds(game));
    ApplyStripSettings(*choiceGrid, game);
    choiceGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return choiceGrid_CellBackgroundPaint(g, row, column);
    };
    cNum = PlaceLabel(*this, "cNum", info_layout::ChoiceCaptionBounds(game),
                      info_layout::kChoiceStripCaption, info_layout::kStripCaptionTextSize,
                      kLeftAligned);
}

void infoForm::_CreateControls2() {
    const game::GameProfile& game = game::Game();
    const info_layout::GameLayout& layout = info_layout::ForGame(game);
    // Only top, width and height of this rectangle are used. The left of 0 is a filler, and each
    // small button supplies its own.
    const Bounds small_button{0, info_layout::kButtonTop, info_layout::kSmallButtonWidth,
                              info_layout::kButtonHeight};

    eButton = PlaceButton(*this, "eButton",
                          {info_layout::kResultsButtonLeft, small_button.top, small_button.width,
                           small_button.height},
                          info_layout::kResultsCaption);
    eButton->Action = [this] { eButton_Action(); };
    // This button ends where eButton begins: 121 + 22 = 143. A wider small button would make the
    // two overlap.
    txtButton = PlaceButton(
        *this, "txtButton",
        {info_layout::kTextButtonLeft, small_button.top, small_button.width, small_button.height},
        info_layout::kTextCaption);
    txtButton->Action = [this] { txtButton_Action(); };

    // Display-only lamps: no handler, captioned "01" to M.
    Number.clear();
    // Lamp i stands for number i + 1 and is stored at Number[i], so lamp 0 reads "01". Code that
    // lights a number has to subtract 1 first.
    for (int i = 0; i < game.highest_number; ++i) {
        fw::BevelButton* lamp = PlaceButton(*this, "Number", info_layout::LampBounds(game, i),
                                            game::TwoDigit(i + 1), i);
        lamp->SetTextSize(info_layout::kLampTextSize);
        lamp->SetBold(true);
        Number.push_back(lamp);
    }

    updateButton = PlaceButton(*this, "updateButton",
                               {info_layout::kUpdateButtonLeft, info_layout::kButtonTop,
                                layout.update_button_width, info_layout::kButtonHeight},
                               info_layout::kUpdateCaption);
    updateButton->Action = [this] { updateButton_Action(); };
}
