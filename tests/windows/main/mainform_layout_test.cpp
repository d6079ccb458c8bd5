// The main window as built, in each game: window settings, spot checks of controls, the lamp
// panel's formula, the controls kept outside the window, and which events are bound.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/listbox.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;

// Bounds as left, top, width and height, not as two corners. The defaulted comparison lets
// EXPECT_EQ check all four values at once.
struct Rect {
    int left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Reads the bounds through the control's own properties, so they are in the same units as the
// numbers in the tables here.
Rect BoundsOf(const fw::Control& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// GoogleTest finds this operator through Rect's namespace and prints the four numbers when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.left << ", " << r.top << ", " << r.width << ", " << r.height;
}

using MainformLayoutTest = test::MainWindowTest;

// The values that differ between the games. The initialisers in kWindowCases are positional, so a
// new or moved field must be put in the same place in each entry.
struct WindowCase {
    const GameProfile& game;
    const char* title;
    int width;
    Rect set_button;
    Rect strgrid;
    Rect match4_button;
    Rect drawer_button;
    Rect set_bar;
    const char* generator_box;
    int match2_text_size;
};

const WindowCase kWindowCases[] = {
    {GameProfile::Vorel7(),
     "７Vorel",
     486,
     {276, 13, 40, 40},
     {20, 20, 236, 568},
     {387, 554, 30, 22},
     {450, 495, 16, 24},
     {20, 592, 110, 16},
     "35",
     9},
    {GameProfile::Vorel6(),
     "６Vorel",
     466,
     {256, 13, 40, 40},
     {20, 20, 211, 568},
     {367, 555, 30, 22},
     {430, 495, 16, 24},
     {20, 592, 90, 16},
     "30",
     9},
    {GameProfile::Vorel5(),
     "５Vorel",
     433,
     {225, 13, 40, 40},
     {20, 20, 186, 568},
     {331, 558, 30, 22},
     {399, 495, 16, 24},
     {20, 592, 70, 12},
     "25",
     10},
};

// Open closes the window of the pass before, so the form reference must not be kept beyond one
// pass of the loop.
TEST_F(MainformLayoutTest, WindowAndControlsSitWhereEachGamePutsThem) {
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.game.program_name);
        Mainform& form = Open(c.game);
        EXPECT_EQ(form.Title(), c.title);
        EXPECT_EQ(form.Width(), c.width);
        EXPECT_EQ(form.Height(), 608);
        EXPECT_EQ(BoundsOf(*form.SetButton), c.set_button);
        EXPECT_EQ(BoundsOf(*form.StrGrid), c.strgrid);
        EXPECT_EQ(BoundsOf(*form.match4Button), c.match4_button);
        EXPECT_EQ(BoundsOf(*form.DrawerButton), c.drawer_button);
        // The bar sits 4 below the set list, which ends at 20 + 568 = 588. With a height of 16 it
        // reaches 608, the window's bottom edge; Vorel5's bar is 12 high and ends at 604.
        EXPECT_EQ(BoundsOf(*form.SetBar), c.set_bar);
        EXPECT_EQ(form.check25->Caption(), c.generator_box);
        EXPECT_EQ(form.match2Button->TextSize(), c.match2_text_size);
        EXPECT_EQ(form.match1Button->TextSize(), 10);
    }
}

// A change to a column width must be matched by the list's width. Vorel7's list is 236 wide, so
// its columns must add up to 220, with 16 left for the scroll bar.
TEST_F(MainformLayoutTest, SetListIsAsWideAsItsColumnsAndTheScrollBar) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        const fw::Listbox& list = *form.StrGrid;
        // The column count is asserted first, since a sum over the wrong columns would say little
        // about the widths.
        ASSERT_EQ(list.ColumnCount(), game->SetListColumnCount()) << game->program_name;
        int widths = 0;
        for (int c = 0; c < list.ColumnCount(); ++c) widths += list.ColumnWidth(c);
        EXPECT_EQ(widths + 16, list.Width()) << game->program_name;
        EXPECT_EQ(form.matchGrid->ColumnCount(), game->FieldsPerDrawLine()) << game->program_name;
    }
}

// The colours go with the state at opening: the label of the start command is black, the one of
// the reset command, which is still disabled, is grey.
TEST_F(MainformLayoutTest, LabelsShowTheirTextsInTheCommandLook) {
    Mainform& form = Open(GameProfile::Vorel7());
    EXPECT_EQ(form.CountLabel->Text(), "セット数：0");
    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：00：00：00");
    EXPECT_EQ(form.SettingLabel->Text(), "セット中");
    EXPECT_EQ(form.SettingLabel->TextColor(), 0xFF0080u);
    EXPECT_EQ(form.SetText->Text(), "セット");
    EXPECT_EQ(form.SetText->TextColor(), 0x000000u);
    EXPECT_EQ(form.ResetText->Text(), "リセット");
    EXPECT_EQ(form.ResetText->TextColor(), 0x999999u);
    // The ampersand is doubled in the stored text, and reading the text back returns it in that
    // form.
    EXPECT_EQ(form.JumpChoiceText->Text(), "ジャンプ&&チョイス");
    EXPECT_EQ(BoundsOf(*form.JumpChoiceText), (Rect{286, 468, 50, 40}));
    EXPECT_EQ(form.old5Check->Caption(), "過去５");
    EXPECT_EQ(form.DoubleNumberCheck->Caption(), "連番を除外");
    EXPECT_EQ(form.JumpNumberCheck->Caption(), "連飛");
    EXPECT_EQ(form.ShiftCheck->Caption(), "シフト");
    EXPECT_EQ(form.DrawerButton->Caption(), "◆");
    EXPECT_EQ(form.DrawerButton->Bevel(), fw::BevelButton::kStarBevel);
    EXPECT_EQ(form.SetButton->Bevel(), fw::BevelButton::kSquareBevel);
    EXPECT_EQ(form.SetButton->Caption(), "");
    EXPECT_EQ(form.SetBar->Maximum(), 90);
    EXPECT_EQ(form.SetBar->Value(), 0);
}

// Position i ties together the button, its expected caption and its name in the game profile, so
// the order of DrawButtons matters as much as its content. The number of buttons follows the game:
// nine, seven and six.
TEST_F(MainformLayoutTest, DrawButtonsArePressedDisabledAndShowNoDraw) {
    struct Case {
        const GameProfile& game;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {GameProfile::Vorel7(), {"１", "２", "３", "４", "５", "６", "７", "☆", "☆"}},
        {GameProfile::Vorel6(), {"１", "２", "３", "４", "５", "６", "☆"}},
        {GameProfile::Vorel5(), {"１", "２", "３", "４", "５", "☆"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.program_name);
        Mainform& form = Open(c.game);
        const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
        // The loop runs over the buttons and indexes the captions, so unequal sizes must end the
        // test here.
        ASSERT_EQ(buttons.size(), c.captions.size());
        const std::vector<std::string> names = c.game.DrawButtonNames();
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Name(), names[i]);
            EXPECT_EQ(buttons[i]->Caption(), c.captions[i]);
            EXPECT_TRUE(buttons[i]->Value());
            EXPECT_FALSE(buttons[i]->Enabled());
            EXPECT_EQ(buttons[i]->Bevel(), fw::BevelButton::kRoundBevel);
            // Looking a button up by name must give the very same object, not just one with an
            // equal caption.
            EXPECT_EQ(form.FindControl(names[i]), buttons[i]);
        }
    }
}

// Lamps fill a column of ten downwards before the next begins, 26 apart down and 19 apart across.
// Vorel7's last lamp has index 36, so column 3 and row 6: 377 + 3 * 19 = 434 and 235 + 6 * 26 =
// 391. Vorel5's lamp 31 has index 30, which starts column 3 at the top.
TEST_F(MainformLayoutTest, LampPanelHasColumnsOfTenFromTheGamesOrigin) {
    struct Case {
        const GameProfile& game;
        Rect first, tenth, eleventh, last;
        const char* last_caption;
    };
    const Case cases[] = {
        {GameProfile::Vorel7(),
         {377, 235, 16, 24},
         {377, 469, 16, 24},
         {396, 235, 16, 24},
         {434, 391, 16, 24},
         "37"},
        {GameProfile::Vorel6(),
         {343, 235, 16, 24},
         {343, 469, 16, 24},
         {362, 235, 16, 24},
         {419, 287, 16, 24},
         "43"},
        {GameProfile::Vorel5(),
         {326, 228, 16, 24},
         {326, 462, 16, 24},
         {345, 228, 16, 24},
         {383, 228, 16, 24},
         "31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.program_name);
        Mainform& form = Open(c.game);
        const size_t m = static_cast<size_t>(c.game.highest_number);
        // Indexes 9, 10 and m - 1 are used below, so the panel's size is asserted before them.
        ASSERT_EQ(form.Number.size(), m);
        EXPECT_EQ(BoundsOf(*form.Number[0]), c.first);
        EXPECT_EQ(BoundsOf(*form.Number[9]), c.tenth);
        EXPECT_EQ(BoundsOf(*form.Number[10]), c.eleventh);
        EXPECT_EQ(BoundsOf(*form.Number[m - 1]), c.last);
        EXPECT_EQ(form.Number[0]->Caption(), "01");
        EXPECT_EQ(form.Number[m - 1]->Caption(), c.last_caption);
        for (size_t i = 0; i < m; ++i) {
            // The index is zero-based while the caption counts from 1: index 0 shows "01". Code
            // that goes from a number to its lamp has to subtract 1.
            EXPECT_EQ(form.Number[i]->Index(), static_cast<int>(i));
            // All lamps share one name, so a lookup needs the index as well.
            EXPECT_EQ(form.FindControl("Number", static_cast<int>(i)), form.Number[i]);
            EXPECT_FALSE(form.Number[i]->Value());
            EXPECT_TRUE(form.Number[i]->Enabled());
        }
    }
}

// These controls are kept out of sight by their position alone. They stay visible to the
// framework, so moving them left or widening the window past them would make them appear.
TEST_F(MainformLayoutTest, DrawTableAndPositionCellsLieOutsideTheWindow) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        EXPECT_GT(form.matchGrid->Left(), form.Width());
        EXPECT_TRUE(form.matchGrid->Visible());
        EXPECT_FALSE(form.matchGrid->Enabled());
        ASSERT_EQ(form.SelectNumberButton.size(), static_cast<size_t>(game->highest_number));
        for (fw::BevelButton* cell : form.SelectNumberButton) {
            EXPECT_GT(cell->Left(), form.Width());
            EXPECT_FALSE(cell->Enabled());
            EXPECT_TRUE(cell->Visible());
            EXPECT_FALSE(cell->Value());
        }
        // Eight cells in the first row, nine in every further row.
        EXPECT_EQ(BoundsOf(*form.SelectNumberButton[7]), (Rect{634, 55, 16, 16}));
        // Index 8 opens the second row and index 17, that is 8 + 9, the third. Both start at 522,
        // and the rows are 16 apart, the height of a cell.
        EXPECT_EQ(BoundsOf(*form.SelectNumberButton[8]), (Rect{522, 71, 16, 16}));
        EXPECT_EQ(BoundsOf(*form.SelectNumberButton[17]), (Rect{522, 87, 16, 16}));
    }
}

// The two lists pin the state before any set exists: commands that need sets, such as saving,
// choosing or jumping, start disabled. The set list itself is enabled although it is empty.
TEST_F(MainformLayoutTest, OnlyTheStartCommandsTakeInputAtFirst) {
    Mainform& form = Open(GameProfile::Vorel6());
    const std::vector<fw::Control*> enabled = {
        form.SetButton,       form.LoadButton,   form.CounterPop,
        form.old5Check,       form.check25,      form.DoubleNumberCheck,
        form.JumpNumberCheck, form.DrawerButton, form.StrGrid,
    };
    const std::vector<fw::Control*> disabled = {
        form.ResetButton,   form.ChoiceButton,  form.matchButton, form.SaveButton,
        form.JumpButton,    form.JumpSelectPop, form.JumpMathPop, form.JumpChoiceButton,
        form.JumpChoicePop, form.ShiftCheck,    form.matchGrid,   form.match1Button,
        form.bonusButton,
    };
    for (fw::Control* control : enabled) EXPECT_TRUE(control->Enabled()) << control->Name();
    for (fw::Control* control : disabled) EXPECT_FALSE(control->Enabled()) << control->Name();
    // These three belong to a run, so they must stay hidden until one starts.
    EXPECT_FALSE(form.SettingLabel->Visible());
    EXPECT_FALSE(form.SetProgress->Visible());
    EXPECT_FALSE(form.SetBar->Visible());
}

// The handlers are tested as true or false, which tells whether one is bound without running it. A
// handler added to one of these controls fails here, even if it does nothing.
TEST_F(MainformLayoutTest, LampsCellsAndUnboundBoxesRunNoHandler) {
    Mainform& form = Open(GameProfile::Vorel7());
    for (fw::BevelButton* lamp : form.Number) EXPECT_FALSE(lamp->Action);
    for (fw::BevelButton* cell : form.SelectNumberButton) EXPECT_FALSE(cell->Action);
    EXPECT_FALSE(form.ShiftCheck->Action);
    EXPECT_FALSE(form.DoubleNumberCheck->Action);
    EXPECT_FALSE(form.JumpNumberCheck->Action);
    EXPECT_FALSE(form.matchGrid->Change);
    EXPECT_FALSE(form.matchGrid->SortColumn);
    // The draw table is the partial exception: it reacts to no selection or sorting but does have
    // a painter for its cell backgrounds.
    EXPECT_TRUE(form.matchGrid->CellBackgroundPaint);
}

// Checks that a handler is present, not what it does, so commands that are disabled at opening can
// be covered too. A control missing its binding would otherwise show up as a click without effect.
TEST_F(MainformLayoutTest, EveryCommandListAndThreadIsBound) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        for (fw::BevelButton* button :
             {form.SetButton, form.SaveButton, form.LoadButton, form.matchButton, form.ResetButton,
              form.ChoiceButton, form.DrawerButton, form.JumpButton, form.JumpChoiceButton}) {
            EXPECT_TRUE(button->Action) << button->Name();
        }
        for (fw::BevelButton* button : form.DrawButtons()) {
            EXPECT_TRUE(button->Action) << button->Name();
        }
        for (fw::PopupMenu* popup :
             {form.CounterPop, form.JumpSelectPop, form.JumpMathPop, form.JumpChoicePop}) {
            EXPECT_TRUE(popup->Change) << popup->Name();
        }
        EXPECT_TRUE(form.old5Check->Action);
        EXPECT_TRUE(form.check25->Action);
        EXPECT_TRUE(form.StrGrid->Change);
        EXPECT_TRUE(form.StrGrid->SortColumn);
        EXPECT_TRUE(form.StrGrid->CellBackgroundPaint);
        // A thread does its work through Body, so it must be bound before the thread is run.
        for (fw::Thread* thread :
             {&form.Generate, &form.Gen25, &form.JumpThread, &form.JumpChoiceThread}) {
            EXPECT_TRUE(thread->Body);
        }
    }
}

}  // namespace

// The expected list is the Tab order itself, so moving an entry changes what is required. It
// includes controls that are disabled at opening, because the order is a matter of focus policy
// and not of the current state.
TEST_F(MainformLayoutTest, TabMovesThroughTheListPopUpsAndBoxesInOrder) {
    Mainform& form = Open();
    const std::vector<fw::Control*> expected = {
        form.StrGrid,           form.CounterPop,      form.old5Check,     form.check25,
        form.DoubleNumberCheck, form.JumpNumberCheck, form.JumpSelectPop, form.JumpMathPop,
        form.JumpChoicePop,     form.ShiftCheck};
    for (fw::Control* control : expected) EXPECT_TRUE(control->AcceptFocus()) << control->Name();
    // Buttons, labels and lamps refuse the focus, so Tab passes over them. The casts give the list
    // one element type.
    for (fw::Control* control :
         {static_cast<fw::Control*>(form.SetButton), static_cast<fw::Control*>(form.CountLabel),
          static_cast<fw::Control*>(form.Number[0])}) {
        EXPECT_FALSE(control->AcceptFocus()) << control->Name();
    }
    // Each control's successor in the Tab chain is the next that takes the focus.
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        QWidget* next = expected[i]->Widget()->nextInFocusChain();
        // Qt's focus chain also holds widgets that take no focus, so these are stepped over. The
        // chain is a ring and the starting widget takes the focus itself, so the walk comes to an
        // end.
        while (next != nullptr && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i + 1]->Widget()) << expected[i]->Name();
    }
}

// During a run the run label overlaps the tops of the start/stop and matching commands: it is
// drawn over them, so its first character and its count stay whole.
TEST_F(MainformLayoutTest, RunLabelIsDrawnOverTheCommandsItOverlaps) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        form.SettingLabel->SetText("セット中（残9999）");
        // The label is hidden at opening, so it has to be shown before the window is drawn into
        // the image.
        form.SettingLabel->SetVisible(true);
        // Renders the content with its child widgets in their stacking order, so a pixel shows
        // whichever control lies on top there.
        const QImage image = form.ContentWidget()->grab().toImage();
        for (const fw::Control* command : {static_cast<fw::Control*>(form.SetButton),
                                           static_cast<fw::Control*>(form.matchButton)}) {
            // The strip of the command that lies under the label.
            const int left = std::max(command->Left(), form.SettingLabel->Left());
            // The smaller right edge, with the larger left edge above, bounds the columns that the
            // two controls share. Outside them a pink pixel would prove nothing about the overlap.
            const int right = std::min(command->Left() + command->Width(),
                                       form.SettingLabel->Left() + form.SettingLabel->Width());
            const int bottom = form.SettingLabel->Top() + form.SettingLabel->Height();
            int pink = 0;
            for (int y = command->Top(); y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The label's colour 0xFF0080 has red 255, green 0 and blue 128, so it passes
                    // all three limits. The limits are loose enough for softened letter edges,
                    // while white and grey fail because their green is as high as their red.
                    pink += c.red() > 0xC0 && c.green() < 0x80 && c.blue() > 0x40 ? 1 : 0;
                }
            }
            // One pink pixel is enough, since the command would have covered it if it were drawn
            // later.
            EXPECT_GT(pink, 0) << command->Name();
        }
    }
}

namespace {

// Where the layout lets a caption lie over a command (the jump's condition label, the shift box
// and the run's wheel and label), the caption lies above the command, so it shows whole, and the
// command still takes a click anywhere on the part the caption covers.
TEST_F(MainformLayoutTest, CaptionsLieAboveTheCommandsTheyOverlapWhichStillTakeTheirClicks) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        // As during a run, with every command usable.
        form.SetProgress->SetVisible(true);
        form.SettingLabel->SetVisible(true);
        // The shift box starts disabled. It is enabled here so that the clicks meet a box that
        // could take them itself.
        form.ShiftCheck->SetEnabled(true);
        // The run label and the start button each appear twice, as each overlaps two partners.
        // Every pair is checked by itself.
        const struct {
            fw::Control* caption;
            fw::BevelButton* command;
        } overlaps[] = {
            {form.JumpSelectText, form.JumpButton}, {form.ShiftCheck, form.JumpChoiceButton},
            {form.SetProgress, form.SetButton},     {form.SettingLabel, form.SetButton},
            {form.SettingLabel, form.matchButton},
        };
        for (const auto& o : overlaps) {
            SCOPED_TRACE(o.caption->Name() + " over " + o.command->Name());
            // geometry() is relative to the parent widget, so the intersection, and the click
            // points taken from it, are right as long as both widgets are direct children of the
            // content widget.
            const QRect overlap =
                o.caption->Widget()->geometry().intersected(o.command->Widget()->geometry());
            // Without a shared area the stacking and click checks would have no meaning, so a
            // layout that separates a pair fails here.
            ASSERT_FALSE(overlap.isEmpty());
            EXPECT_GT(test::StackPosition(o.caption->Widget()),
                      test::StackPosition(o.command->Widget()));
            int actions = 0;
            o.command->SetEnabled(true);
            // Replaces the command's real handler, so a click is counted instead of starting a run
            // or a jump. The lambda refers to this pass's counter, so a command that is clicked
            // again in a later pass must be bound anew, as happens with the start button.
            o.command->Action = [&actions] { ++actions; };
            // QRect's bottomRight is the last point inside the rectangle, so both corners still
            // lie on the shared area.
            const QPoint points[] = {overlap.topLeft(), overlap.center(), overlap.bottomRight()};
            for (const QPoint& point : points) {
                test::ClickThroughWindow(form.ContentWidget(), point);
            }
            // Three clicks must give three actions: a caption that swallows a click leaves fewer,
            // and a click delivered twice gives more.
            EXPECT_EQ(actions, 3);
        }
        // The clicks on the shift box's area went to the jump-and-choice command, so the box must
        // not have been ticked along the way.
        EXPECT_FALSE(form.ShiftCheck->Value());
    }
}

}  // namespace
