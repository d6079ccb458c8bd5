// The main window's layout: its settings, then every control in creation order, each created
// from its row of the layout table and bound to its handler right after its settings. Later
// controls lie above earlier ones, but the labels, displays and check boxes lie above the commands
// they overlap (the run label over the start/stop and matching commands, the jump's condition
// label, the shift box and the run's wheel), and the commands still take their whole squares.

#include <stdexcept>
#include <string>

#include "app/menu_bar.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/lamp_panel.h"
#include "game/number_text.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_layout_table.h"

namespace {

using mainform_layout::Bounds;
using mainform_layout::ControlLayout;
using mainform_layout::ForGame;
using mainform_layout::Kind;

// The framework's caption alignment code "system default", used by every bevel button.
constexpr int kSystemCaptionAlignment = 3;

// The primary template has no body, so Place<C> does not build for a control class that lacks a
// specialization below. Each specialization ties a framework class to the kind its table row must
// carry, which Place compares before it creates anything.
template <class C>
constexpr Kind KindOf();
template <>
constexpr Kind KindOf<fw::StaticText>() {
    return Kind::StaticText;
}
template <>
constexpr Kind KindOf<fw::BevelButton>() {
    return Kind::BevelButton;
}
template <>
constexpr Kind KindOf<fw::CheckBox>() {
    return Kind::CheckBox;
}
template <>
constexpr Kind KindOf<fw::PopupMenu>() {
    return Kind::PopupMenu;
}
template <>
constexpr Kind KindOf<fw::Listbox>() {
    return Kind::Listbox;
}
template <>
constexpr Kind KindOf<fw::ProgressBar>() {
    return Kind::ProgressBar;
}
template <>
constexpr Kind KindOf<fw::ProgressWheel>() {
    return Kind::ProgressWheel;
}
template <>
constexpr Kind KindOf<fw::Separator>() {
    return Kind::Separator;
}

// The number of columns a width text like "25,25,30" describes.
int ColumnCountOf(const std::string& widths) {
    // Counting starts at one because the commas only stand between the widths: "25,25,30" has two
    // commas and gives three columns. An empty text would still give one column.
    int columns = 1;
    for (char c : widths) columns += c == ',' ? 1 : 0;
    return columns;
}

// The overloads of ApplyOwnSettings share one parameter list, so Place can call them for whatever
// class it creates and the compiler picks by the control's static type. An overload that does not
// depend on the game leaves that parameter unnamed.
void ApplyOwnSettings(fw::StaticText& label, const ControlLayout& layout,
                      const game::GameProfile&) {
    label.SetText(layout.text);
    label.SetTextColor(layout.text_colour);
    label.SetAlignment(layout.alignment);
    label.SetMultiline(layout.multiline);
}

void ApplyOwnSettings(fw::BevelButton& button, const ControlLayout& layout,
                      const game::GameProfile&) {
    button.SetCaption(layout.text);
    button.SetBevel(layout.bevel);
    button.SetCaptionAlignment(kSystemCaptionAlignment);
    // The starting pressed state comes from the table; the draw buttons are the rows that set it
    // to true there.
    button.SetValue(layout.value);
}

void ApplyOwnSettings(fw::CheckBox& box, const ControlLayout& layout, const game::GameProfile&) {
    box.SetCaption(layout.text);
    box.SetValue(layout.value);
}

// A pop-up has no settings of its own in the table, but Place still needs an overload to call. Its
// text size and enabled state come from ApplyCommonSettings, and the rows of JumpMathPop are
// filled in by JumpSelectPop_Change.
void ApplyOwnSettings(fw::PopupMenu&, const ControlLayout&, const game::GameProfile&) {}

void ApplyOwnSettings(fw::Listbox& list, const ControlLayout& layout,
                      const game::GameProfile& game) {
    const std::string widths = ForGame(layout.column_widths, game);
    // The column count is derived from the width text, so the two cannot disagree. For the set
    // list the three game columns give 9, 8 and 7 columns.
    list.SetColumnCount(ColumnCountOf(widths));
    list.SetColumnWidths(widths);
    list.SetHasHeading(layout.heading);
    // The table has a single grid line flag, which is passed for both arguments.
    list.SetGridLines(layout.grid_lines, layout.grid_lines);
    list.SetScrollBarVertical(layout.scroll_bar ? fw::Listbox::ScrollBar::On
                                                : fw::Listbox::ScrollBar::Off);
}

void ApplyOwnSettings(fw::ProgressBar& bar, const ControlLayout& layout, const game::GameProfile&) {
    bar.SetMaximum(layout.maximum);
    bar.SetValue(0);
}

void ApplyOwnSettings(fw::ProgressWheel&, const ControlLayout&, const game::GameProfile&) {}

void ApplyOwnSettings(fw::Separator&, const ControlLayout&, const game::GameProfile&) {}

// Runs after the class's own settings and covers what any control can have, whatever its kind. The
// size is looked up for the running game, since a row may give a different size per game.
void ApplyCommonSettings(fw::Control& control, const ControlLayout& layout,
                         const game::GameProfile& game) {
    const int text_size = ForGame(layout.text_size, game);
    // A size of zero or less means the table states none, and the control keeps the size it was
    // created with. Bold likewise is only ever switched on here.
    if (text_size > 0) control.SetTextSize(text_size);
    if (layout.bold) control.SetBold(true);
    control.SetEnabled(layout.enabled);
    control.SetVisible(layout.visible);
}

}  // namespace

// Turns one table row into a live control: find the row by name, pick the bounds for the running
// game, check both, create the control, then apply its own and the common settings. Both checks
// come before Add, so a wrong row throws std::logic_error without leaving a half-configured
// control in the window. The caller binds the handler afterwards, which means no handler is
// attached yet while the settings are applied.
template <class C>
C* Mainform::Place(const std::string& name) {
    const game::GameProfile& game = game::Game();
    const ControlLayout& layout = mainform_layout::Find(name);
    const Bounds& bounds = ForGame(layout.bounds, game);
    // The class asked for and the kind in the table must agree, because ApplyOwnSettings reads
    // just the fields meant for its class and would ignore the others without notice.
    if (layout.kind != KindOf<C>()) {
        throw std::logic_error("the main window's control " + name + " is of another kind");
    }
    // A control that the running game lacks has absent bounds, such as match7Button outside the
    // first game column. Callers therefore have to test the game profile before they ask for such
    // a control.
    if (!bounds.Present()) {
        throw std::logic_error("the main window of " + game.program_name + " has no " + name);
    }
    C* control = Add<C>(name, bounds.left, bounds.top, bounds.width, bounds.height);
    ApplyOwnSettings(*control, layout, game);
    ApplyCommonSettings(*control, layout, game);
    return control;
}

// The profile turns the number into the control's name, which must exist in the layout table with
// bounds for this game; otherwise Place throws.
fw::BevelButton* Mainform::PlaceMainDrawButton(int number) {
    const game::GameProfile& game = game::Game();
    fw::BevelButton* button = Place<fw::BevelButton>(game.MainDrawButtonName(number));
    // This has to follow Place, which sets the caption from the table row, and the draw button
    // rows carry no text.
    button->SetCaption(game.MainDrawButtonCaption(number));
    return button;
}

// The name depends on the game as well as the number: number 1 is requested both for bonusButton
// and for bonus1Button, and the profile decides which table row is meant.
fw::BevelButton* Mainform::PlaceBonusDrawButton(int number) {
    fw::BevelButton* button = Place<fw::BevelButton>(game::Game().BonusDrawButtonName(number));
    button->SetCaption(game::kBonusRestingCaption);
    return button;
}

// Sets up the window itself and creates no controls. The size is taken from the game because the
// three sets of bounds in the layout table need different widths.
void Mainform::Layout() {
    const game::GameProfile& game = game::Game();
    AttachMenuBar(MenuBar1());
    SetTitle(game.main_window_title);
    SetFrame(Frame::Document);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetSize(game.main_window_width, game.main_window_height);
}

// The three steps together fix the creation order, so moving a control between them changes how
// overlapping controls stack. The focus order comes last because FindControl can return only
// controls that already exist.
void Mainform::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();

    // Only the set list, the pop-ups and the check boxes take the keyboard focus, in this order.
    std::vector<fw::Control*> focus_order;
    // Each name in this list has to belong to a control that is created in every game, since the
    // pointer found is used directly.
    for (const std::string& name : mainform_layout::FocusOrder()) {
        fw::Control* control = FindControl(name);
        control->SetAcceptFocus(true);
        focus_order.push_back(control);
    }
    SetFocusOrder(focus_order);
}

// Creates the displays, labels and check boxes that need no handler, then the two control arrays,
// whose bounds are computed from an index instead of being read from table rows.
void Mainform::_CreateControls0() {
    const game::GameProfile& game = game::Game();

    CountLabel = Place<fw::StaticText>("CountLabel");
    TimerLabel = Place<fw::StaticText>("TimerLabel");
    SetBar = Place<fw::ProgressBar>("SetBar");
    SetProgress = Place<fw::ProgressWheel>("SetProgress");
    SettingLabel = Place<fw::StaticText>("SettingLabel");
    SetText = Place<fw::StaticText>("SetText");
    ResetText = Place<fw::StaticText>("ResetText");
    ChoiceText = Place<fw::StaticText>("ChoiceText");
    matchText = Place<fw::StaticText>("matchText");
    SaveText = Place<fw::StaticText>("SaveText");
    LoadText = Place<fw::StaticText>("LoadText");
    CounterText = Place<fw::StaticText>("CounterText");
    DoubleNumberCheck = Place<fw::CheckBox>("DoubleNumberCheck");
    JumpNumberCheck = Place<fw::CheckBox>("JumpNumberCheck");
    JumpSelectText = Place<fw::StaticText>("JumpSelectText");
    JumpText = Place<fw::StaticText>("JumpText");
    Separator1 = Place<fw::Separator>("Separator1");
    JumpChoiceSelectText = Place<fw::StaticText>("JumpChoiceSelectText");
    ShiftCheck = Place<fw::CheckBox>("ShiftCheck");
    JumpChoiceText = Place<fw::StaticText>("JumpChoiceText");

    // The lamp panel: one lamp per number, captioned with its number. A click changes nothing.
    const mainform_layout::LampPanel& lamps = mainform_layout::Lamps();
    // Clearing first keeps the vector in step with the indices: element i is the lamp for number i
    // + 1, and code that looks up a lamp must subtract one. All lamps share one name and are told
    // apart by the index passed to Add.
    Number.clear();
    for (int i = 0; i < game.highest_number; ++i) {
        const Bounds bounds = mainform_layout::LampBounds(i, game);
        auto* lamp =
            Add<fw::BevelButton>("Number", bounds.left, bounds.top, bounds.width, bounds.height, i);
        lamp->SetCaption(game::TwoDigit(i + 1));
        lamp->SetBold(lamps.bold);
        lamp->SetTextSize(game::kLampTextSize);
        lamp->SetBevel(lamps.bevel);
        lamp->SetCaptionAlignment(kSystemCaptionAlignment);
        lamp->SetValue(false);
        Number.push_back(lamp);
    }

    // The position cells: one per place of the random generator's permutation, disabled and
    // right of the window's edge, so they are never seen or clicked.
    const mainform_layout::PositionCells& cells = mainform_layout::Cells();
    // As with the lamps, element i is the cell created with index i, and there are as many cells
    // as the game has numbers.
    SelectNumberButton.clear();
    for (int i = 0; i < game.highest_number; ++i) {
        const Bounds bounds = mainform_layout::CellBounds(i);
        auto* cell = Add<fw::BevelButton>("SelectNumberButton", bounds.left, bounds.top,
                                          bounds.width, bounds.height, i);
        cell->SetCaption("");
        cell->SetTextSize(cells.text_size);
        cell->SetBevel(cells.bevel);
        cell->SetCaptionAlignment(kSystemCaptionAlignment);
        cell->SetValue(false);
        cell->SetEnabled(false);
        SelectNumberButton.push_back(cell);
    }
}

// Creates the commands, lists and pop-ups with their handlers. Each handler captures only the
// window's pointer, so it is valid only as long as the window exists.
void Mainform::_CreateControls1() {
    const game::GameProfile& game = game::Game();

    SetButton = Place<fw::BevelButton>("SetButton");
    SetButton->Action = [this] { SetButton_Action(); };
    SaveButton = Place<fw::BevelButton>("SaveButton");
    SaveButton->Action = [this] { SaveButton_Action(); };
    LoadButton = Place<fw::BevelButton>("LoadButton");
    LoadButton->Action = [this] { LoadButton_Action(); };
    matchButton = Place<fw::BevelButton>("matchButton");
    matchButton->Action = [this] { matchButton_Action(); };
    ResetButton = Place<fw::BevelButton>("ResetButton");
    ResetButton->Action = [this] { ResetButton_Action(); };

    match1Button = PlaceMainDrawButton(1);
    match1Button->Action = [this] { match1Button_Action(); };
    match2Button = PlaceMainDrawButton(2);
    match2Button->Action = [this] { match2Button_Action(); };
    match3Button = PlaceMainDrawButton(3);
    match3Button->Action = [this] { match3Button_Action(); };
    // Button 5 is created ahead of button 4. Name, caption and handler still go by the number, so
    // only the creation order is affected.
    match5Button = PlaceMainDrawButton(5);
    match5Button->Action = [this] { match5Button_Action(); };
    match4Button = PlaceMainDrawButton(4);
    match4Button->Action = [this] { match4Button_Action(); };
    // With fewer than six numbers per set this member is not assigned, so code that uses it must
    // depend on the same condition.
    if (game.numbers_per_set >= 6) {
        match6Button = PlaceMainDrawButton(6);
        match6Button->Action = [this] { match6Button_Action(); };
    }
    // Exactly one of the two members is assigned here. A game with two bonus numbers gets
    // bonus1Button now and bonus2Button in _CreateControls2; any other game gets the single
    // bonusButton.
    if (game.bonus_numbers >= 2) {
        bonus1Button = PlaceBonusDrawButton(1);
        bonus1Button->Action = [this] { bonus1Button_Action(); };
    } else {
        bonusButton = PlaceBonusDrawButton(1);
        bonusButton->Action = [this] { bonusButton_Action(); };
    }

    ChoiceButton = Place<fw::BevelButton>("ChoiceButton");
    ChoiceButton->Action = [this] { ChoiceButton_Action(); };
    CounterPop = Place<fw::PopupMenu>("CounterPop");
    CounterPop->Change = [this] { CounterPop_Change(); };
    DrawerButton = Place<fw::BevelButton>("DrawerButton");
    DrawerButton->Action = [this] { DrawerButton_Action(); };

    matchGrid = Place<fw::Listbox>("matchGrid");
    // The paint handler's result has to be returned to the list, so the lambda passes it through;
    // the same holds for StrGrid's painting and sorting.
    matchGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return matchGrid_CellBackgroundPaint(g, row, column);
    };
    StrGrid = Place<fw::Listbox>("StrGrid");
    StrGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return StrGrid_CellBackgroundPaint(g, row, column);
    };
    StrGrid->SortColumn = [this](int column) { return StrGrid_SortColumn(column); };
    StrGrid->Change = [this] { StrGrid_Change(); };

    JumpButton = Place<fw::BevelButton>("JumpButton");
    JumpButton->Action = [this] { JumpButton_Action(); };
    JumpMathPop = Place<fw::PopupMenu>("JumpMathPop");
    // JumpSelectPop_Change relies on this binding: it selects the opening row and leaves it to
    // this handler to set JumpMath. Without it the jumps would go on looking for the previous
    // number.
    JumpMathPop->Change = [this] { JumpMathPop_Change(); };
    JumpSelectPop = Place<fw::PopupMenu>("JumpSelectPop");
    JumpSelectPop->Change = [this] { JumpSelectPop_Change(); };
    JumpChoiceButton = Place<fw::BevelButton>("JumpChoiceButton");
    JumpChoiceButton->Action = [this] { JumpChoiceButton_Action(); };
    // This only says what the thread will execute. The run starts when JumpChoiceButton_Action
    // calls Run, so the body must be in place before the first click.
    JumpChoiceThread.Body = [this] { JumpChoiceThread_Run(); };
    JumpChoicePop = Place<fw::PopupMenu>("JumpChoicePop");
    JumpChoicePop->Change = [this] { JumpChoicePop_Change(); };
}

// Creates the remaining controls and gives the other threads their bodies; no thread is started
// here.
void Mainform::_CreateControls2() {
    const game::GameProfile& game = game::Game();

    Generate.Body = [this] { Generate_Run(); };
    old5Check = Place<fw::CheckBox>("old5Check");
    old5Check->Action = [this] { old5Check_Action(); };
    // Follows the same rule as button 6: the table has bounds for this button in the first game
    // column only, and Place would throw for the others.
    if (game.numbers_per_set >= 7) {
        match7Button = PlaceMainDrawButton(7);
        match7Button->Action = [this] { match7Button_Action(); };
    }
    if (game.bonus_numbers >= 2) {
        bonus2Button = PlaceBonusDrawButton(2);
        bonus2Button->Action = [this] { bonus2Button_Action(); };
    }
    check25 = Place<fw::CheckBox>("check25");
    // The table row has an empty caption because the text depends on the game, so it is filled in
    // after Place has applied the row.
    check25->SetCaption(game.recent_generator_caption);
    check25->Action = [this] { check25_Action(); };
    Gen25.Body = [this] { Gen25_Run(); };
    JumpThread.Body = [this] { JumpThread_Run(); };
}
