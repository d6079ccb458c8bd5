// The main window's reset: the list goes, the window returns to its empty state, the selection
// display is cleared in both windows, and what the reset does not own stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;

// The two caption colours the checks look for: black beside a command that can be used, grey
// beside one that is off.
constexpr fw::Color kBlack = 0x000000;
constexpr fw::Color kGrey = 0x999999;

// MakeBusy puts nearly everything the reset should change into the opposite state, so a check
// after the reset cannot pass on what a freshly opened window shows anyway.
class SetListResetTest : public test::MainWindowTest {
  protected:
    // A window in the middle of its work: a matched list of 60 sets with its sixth row shown, the
    // commands on, marks and colours everywhere, unsorted columns.
    static void MakeBusy(Mainform& form) {
        // The sets are built for game::Game(), so the window has to be opened for its game before
        // MakeBusy is called.
        for (int i = 0; i < 60; ++i) test::AddSet(form, test::SomeSet(game::Game(), i));
        // Rows count from 0, so index 5 is the sixth row. Showing one gives the reset a selection
        // to clear.
        form.StrGrid->SetListIndex(5);
        // These are switched on and shown because the reset is expected to disable the commands
        // and hide the progress displays.
        for (fw::Control* control : std::vector<fw::Control*>{
                 form.ResetButton, form.ChoiceButton, form.matchButton, form.SaveButton,
                 form.JumpButton, form.JumpSelectPop, form.JumpMathPop, form.JumpChoiceButton,
                 form.JumpChoicePop, form.ShiftCheck, form.SetProgress, form.SetBar}) {
            control->SetEnabled(true);
            control->SetVisible(true);
        }
        // The opposite group: controls that are locked here and that the reset has to make usable
        // again.
        for (fw::Control* control : std::vector<fw::Control*>{
                 form.LoadButton, form.CounterPop, form.old5Check, form.check25,
                 form.JumpNumberCheck, form.DoubleNumberCheck}) {
            control->SetEnabled(false);
        }
        form.SetText->SetText("ストップ");
        form.SettingLabel->SetText("セット中（残3）");
        form.SettingLabel->SetVisible(true);
        form.TimerLabel->SetText("処理時間：00：01：07");
        // Any colour but black would do; the reset has to bring black back along with the zero
        // time.
        form.TimerLabel->SetTextColor(0xFF0080);
        for (fw::BevelButton* button : form.DrawButtons()) {
            button->SetCaption("12");
            button->SetEnabled(true);
        }
        // These labels belong to the other window. Colouring them shows whether the reset reaches
        // beyond its own form.
        for (fw::StaticText* label : infoForm::Instance().PanelLabels()) {
            label->SetTextColor(0xFF8000);
        }
        // Direction -1 differs from the 1 that each column must have after the reset.
        for (int column = 0; column < game::Game().SetListColumnCount(); ++column) {
            form.StrGrid->SetColumnSortDirection(column, -1);
        }
        // Both flags hold the opposite of what the reset leaves: color_flag1 has to end false and
        // Generate_Flag true.
        form.color_flag1 = true;
        form.Generate_Flag = false;
        // From here on come values the reset must not touch. The boxes are ticked although one of
        // them is disabled, since the reset may change whether a box can be used but not its tick.
        form.check25->SetValue(true);
        form.ShiftCheck->SetValue(true);
        form.JumpChoice_Flag = true;
        // 1234.5 has an exact binary form, so the later comparison for equality needs no
        // tolerance.
        form.startTime = 1234.5;
    }
};

TEST_F(SetListResetTest, ResetReturnsTheWindowToItsEmptyStateInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        MakeBusy(form);
        // The snapshots are taken after MakeBusy and before the reset, so a difference afterwards
        // can come from the reset alone.
        const auto positions = form.mathG;
        const int draws = form.matchGrid->ListCount();
        const std::vector<std::string> recent = form.matchBase_List;
        const std::string jump_text = form.JumpText->Text();
        const int counter = form.CounterPop->ListIndex();

        form.ResetButton_Action();

        const std::string name = game->program_name;
        EXPECT_EQ(form.StrGrid->ListCount(), 0) << name;
        // True is the stop request to a generator, so a run still going is asked to end when its
        // list is cleared.
        EXPECT_TRUE(form.Generate_Flag) << name;
        EXPECT_FALSE(form.color_flag1) << name;

        // Commands: start and load usable, everything that needs a list not.
        EXPECT_TRUE(form.SetButton->Enabled()) << name;
        // MakeBusy left the stop caption here, so the reset has to restore the word as well as the
        // colour.
        EXPECT_EQ(form.SetText->Text(), "セット") << name;
        EXPECT_EQ(form.SetText->TextColor(), kBlack) << name;
        EXPECT_TRUE(form.LoadButton->Enabled()) << name;
        EXPECT_EQ(form.LoadText->TextColor(), kBlack) << name;
        for (fw::Control* control : std::vector<fw::Control*>{
                 form.ResetButton, form.ChoiceButton, form.matchButton, form.SaveButton,
                 form.JumpButton, form.JumpSelectPop, form.JumpMathPop, form.JumpChoiceButton,
                 form.JumpChoicePop, form.ShiftCheck}) {
            EXPECT_FALSE(control->Enabled()) << name << " " << control->Name();
        }
        for (fw::StaticText* label :
             {form.ResetText, form.ChoiceText, form.matchText, form.SaveText, form.JumpText,
              form.JumpSelectText, form.JumpChoiceText, form.JumpChoiceSelectText}) {
            EXPECT_EQ(label->TextColor(), kGrey) << name << " " << label->Name();
        }
        for (fw::Control* control :
             std::vector<fw::Control*>{form.CounterPop, form.old5Check, form.check25,
                                       form.JumpNumberCheck, form.DoubleNumberCheck}) {
            EXPECT_TRUE(control->Enabled()) << name << " " << control->Name();
        }
        EXPECT_EQ(form.CounterText->TextColor(), kBlack) << name;

        // Run displays.
        EXPECT_FALSE(form.SetProgress->Visible()) << name;
        EXPECT_FALSE(form.SetBar->Visible()) << name;
        EXPECT_FALSE(form.SettingLabel->Visible()) << name;
        // The label is hidden by now, yet its text must lose the remaining count, or the old
        // number would show the next time it appears.
        EXPECT_EQ(form.SettingLabel->Text(), "セット中") << name;
        EXPECT_EQ(form.CountLabel->Text(), "セット数：0") << name;
        EXPECT_EQ(form.TimerLabel->Text(), "処理時間：00：00：00") << name;
        EXPECT_EQ(form.TimerLabel->TextColor(), kBlack) << name;

        // Draw buttons: no draw, disabled.
        const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
        // An assertion that ends the test, because the loop below indexes buttons up to
        // DrawButtonCount and would run past a shorter vector.
        ASSERT_EQ(static_cast<int>(buttons.size()), game->DrawButtonCount());
        for (int i = 0; i < game->DrawButtonCount(); ++i) {
            const fw::BevelButton* button = buttons[static_cast<size_t>(i)];
            // Captions count from 1 and buttons from 0. With seven numbers per set, button 6 gets
            // caption 7 and button 7 is the first to show the star.
            EXPECT_EQ(button->Caption(),
                      i < game->numbers_per_set ? game->MainDrawButtonCaption(i + 1) : "★")
                << name << " " << button->Name();
            EXPECT_FALSE(button->Enabled()) << name << " " << button->Name();
        }

        for (int column = 0; column < game->SetListColumnCount(); ++column) {
            EXPECT_EQ(form.StrGrid->ColumnSortDirection(column), 1) << name << " " << column;
        }

        // The selection display, cleared in both windows.
        EXPECT_TRUE(test::PressedLamps(form).empty()) << name;
        // Strip({}) is the strip as it looks with no number marked, so a single leftover mark
        // makes the two differ.
        EXPECT_EQ(test::MainStrip(), test::Strip({})) << name;
        EXPECT_EQ(test::ColouredPanelLabels(), 0) << name;

        // What the reset leaves.
        EXPECT_EQ(form.mathG, positions) << name;
        EXPECT_EQ(form.matchGrid->ListCount(), draws) << name;
        EXPECT_EQ(form.matchBase_List, recent) << name;
        EXPECT_EQ(form.JumpText->Text(), jump_text) << name;
        EXPECT_EQ(form.CounterPop->ListIndex(), counter) << name;
        EXPECT_TRUE(form.check25->Value()) << name;
        EXPECT_TRUE(form.ShiftCheck->Value()) << name;
        EXPECT_TRUE(form.JumpChoice_Flag) << name;
        EXPECT_EQ(form.startTime, 1234.5) << name;
    }
}

TEST_F(SetListResetTest, WithoutADrawHistoryTheStartCommandStaysOff) {
    Mainform& form = Open();
    MakeBusy(form);
    // Cleared after MakeBusy and before the reset, which goes by this flag when it decides whether
    // the start command comes back.
    form.matchOpen_Flag = false;

    form.ResetButton_Action();

    EXPECT_FALSE(form.SetButton->Enabled());
    EXPECT_EQ(form.SetText->TextColor(), kGrey);
    // The word returns to the start caption even though the command stays off, and loading a file
    // does not depend on the history.
    EXPECT_EQ(form.SetText->Text(), "セット");
    EXPECT_TRUE(form.LoadButton->Enabled());
    EXPECT_EQ(form.CountLabel->Text(), "セット数：0");
}

TEST_F(SetListResetTest, ResetWithNothingListedStillRaisesTheStopRequest) {
    Mainform& form = Open();
    // The first call meets a window with no list, the second one that has just been reset. Neither
    // may fail or switch a command the wrong way.
    form.ResetButton_Action();
    form.ResetButton_Action();
    EXPECT_TRUE(form.Generate_Flag);
    EXPECT_EQ(form.StrGrid->ListCount(), 0);
    EXPECT_FALSE(form.ResetButton->Enabled());
    EXPECT_TRUE(form.SetButton->Enabled());
}

}  // namespace
