// The main window's choice command and drawer button: a set is added once, with the choice
// window's displays and commands brought up to date; the drawer shows and hides the window
// beside the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QWidget>

#include "framework/testing.h"
#include "framework/thread.h"
#include "framework/window.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::AddSet;
using test::ChoiceRows;
using test::Choose;
using Texts = std::vector<std::string>;

// Some sets share numbers, as kSetA and kSetB share 33, but no two are equal, so only a repeated
// set can be refused as a duplicate.
const Texts kSetA = {"01", "05", "12", "20", "28", "33", "37"};
const Texts kSetB = {"03", "08", "15", "22", "29", "33", "36"};
const Texts kSetC = {"02", "04", "06", "08", "10", "12", "14"};
const Texts kSetD = {"11", "13", "15", "17", "19", "21", "23"};

class ChoiceCommandTest : public test::MainWindowTest {};

TEST_F(ChoiceCommandTest, TheFirstChoiceIsSelectedShownAndTurnsTheCommandsOn) {
    Mainform& form = Open();
    Choose(form, kSetA);
    ChoiceForm& choice = ChoiceForm::Instance();

    EXPECT_EQ(ChoiceRows(), std::vector<Texts>{kSetA});
    // The seven numbers fill columns 0 to 6, and the column after them stays empty.
    EXPECT_EQ(choice.StrGrid->Cell(0, 7), "");
    EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 1");
    // Lamps and positions count from 0, so number n is at n - 1: "01" gives 0 and "37" gives 36.
    EXPECT_EQ(test::ChoicePressedLamps(), (std::vector<int>{0, 4, 11, 19, 27, 32, 36}));
    EXPECT_EQ(test::ChoicePositions(), (std::vector<int32_t>{0, 4, 11, 19, 27, 32, 36}));
    EXPECT_EQ(test::ChoiceStrip()[11], "12");
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
    // The window, the flag and the button must agree, since the next drawer command goes by this
    // state.
    EXPECT_TRUE(choice.Visible());
    EXPECT_TRUE(form.Drawer_flag);
    EXPECT_TRUE(form.DrawerButton->Value());
    EXPECT_TRUE(choice.color_flag2);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    // The main list is only read.
    EXPECT_EQ(form.StrGrid->ListCount(), 1);
}

TEST_F(ChoiceCommandTest, ALaterChoiceKeepsTheSelectionAndCountsTheNewRow) {
    Mainform& form = Open();
    for (const Texts& set : {kSetA, kSetB, kSetC, kSetD}) Choose(form, set);
    ChoiceForm& choice = ChoiceForm::Instance();
    // Row 2 is kSetC, neither the first row nor the last, so a selection that jumped to either end
    // would be noticed.
    choice.StrGrid->SetListIndex(2);

    Choose(form, {"07", "09", "16", "18", "24", "26", "30"});

    EXPECT_EQ(choice.StrGrid->ListCount(), 5);
    EXPECT_EQ(choice.StrGrid->ListIndex(), 2);
    // The label shows the selected row counted from 1, then the number of rows: row 2 of five
    // gives 3 / 5.
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：3 / 5");
    // Still the lamps of kSetC, 02 to 14 less one each, not those of the set just added.
    EXPECT_EQ(test::ChoicePressedLamps(), (std::vector<int>{1, 3, 5, 7, 9, 11, 13}));
}

TEST_F(ChoiceCommandTest, ASetAlreadyChosenIsRefusedAndNothingChanges) {
    Mainform& form = Open();
    Choose(form, kSetA);
    Choose(form, kSetB);
    ChoiceForm& choice = ChoiceForm::Instance();
    // The duplicate will be found in row 0, so selecting row 1 shows whether the refusal moves the
    // selection.
    choice.StrGrid->SetListIndex(1);
    // The earlier choices have shown the window. Hiding it lets the test see that a refused choice
    // does not open it again.
    form.DrawerButton_Action();  // hidden again
    ASSERT_FALSE(choice.Visible());

    form.StrGrid->SetListIndex(0);  // kSetA again
    form.ChoiceButton_Action();

    EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"既にチョイス"});
    EXPECT_EQ(ChoiceRows(), (std::vector<Texts>{kSetA, kSetB}));
    EXPECT_EQ(choice.StrGrid->ListIndex(), 1);
    EXPECT_FALSE(choice.Visible());
    EXPECT_FALSE(form.Drawer_flag);
    EXPECT_FALSE(form.DrawerButton->Value());
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：2 / 2");
}

TEST_F(ChoiceCommandTest, OnlyTheSameTextsInAllColumnsAreTheSameSet) {
    Mainform& form = Open();
    // A loaded choice of one-digit texts, then sets that differ in one way each.
    ChoiceForm::Instance().ChoiceAppend_Func({"1", "5", "12", "20", "28", "33", "37"});
    Choose(form, kSetA);                                       // "01", "05" are not "1", "5"
    Choose(form, {"01", "05", "12", "20", "28", "33", "36"});  // six of seven equal

    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    // Compared as numbers, kSetA would equal the loaded row and only two rows would stand here.
    EXPECT_EQ(ChoiceRows().size(), 3u);
}

TEST_F(ChoiceCommandTest, WithoutASelectedRowInTheMainListNothingIsAdded) {
    Mainform& form = Open();
    // The button is turned on by hand because the main list is empty; the command itself has to
    // notice that no row is selected.
    form.ChoiceButton->SetEnabled(true);  // as after loading a file that gave no sets
    form.ChoiceButton_Action();

    EXPECT_EQ(ChoiceForm::Instance().StrGrid->ListCount(), 0);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    EXPECT_FALSE(ChoiceForm::Instance().Visible());
    EXPECT_FALSE(form.Drawer_flag);
}

TEST_F(ChoiceCommandTest, TheSetTestedIsTheSetAddedWhenTheSelectionMovesDuringTheTest) {
    Mainform& form = Open();
    // These two give the duplicate test rows to go through before it can accept kSetA, and so a
    // place to pause.
    Choose(form, kSetC);
    Choose(form, kSetD);
    AddSet(form, kSetA);
    AddSet(form, kSetB);
    form.StrGrid->SetListIndex(2);  // kSetA

    // From here on every yield switches, so the other thread gets its turn inside the command and
    // not at some chance moment.
    test::SteppedScheduler stepped;
    // Another thread moves the main list's selection while the duplicate test pauses.
    fw::Thread jump;
    // Row 3 is kSetB, which is not among the choices either: a command that read the selection
    // again after the pause would add it without complaint.
    jump.Body = [&form] { form.StrGrid->SetListIndex(3); };
    jump.Run();
    form.ChoiceButton_Action();
    // The thread has to end before the checks, and before `jump` and the form it refers to go out
    // of scope.
    ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !jump.IsRunning(); }));

    EXPECT_EQ(form.StrGrid->ListIndex(), 3);
    // The selection has moved, yet the row added is the one selected when the command began.
    EXPECT_EQ(ChoiceRows(), (std::vector<Texts>{kSetC, kSetD, kSetA}));
}

TEST_F(ChoiceCommandTest, ARowAddedByAnotherThreadDuringTheTestIsTestedToo) {
    Mainform& form = Open();
    Choose(form, kSetC);
    Choose(form, kSetD);
    AddSet(form, kSetA);
    form.StrGrid->SetListIndex(2);

    test::SteppedScheduler stepped;
    // Another thread adds the same set through the same add while the command's test pauses.
    fw::Thread run;
    // The body needs no capture, as kSetA lives at namespace scope.
    run.Body = [] { ChoiceForm::Instance().ChoiceAppend_Func(kSetA); };
    run.Run();
    form.ChoiceButton_Action();
    ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !run.IsRunning(); }));

    // Two adds of the same set give one row and one message: whichever comes second must meet the
    // row of the first, even if that row went in after its own test had started.
    EXPECT_EQ(fw::testing::MessageBoxes(), Texts{"既にチョイス"});
    EXPECT_EQ(ChoiceRows(), (std::vector<Texts>{kSetC, kSetD, kSetA}));
}

TEST_F(ChoiceCommandTest, TheDrawerPlacesTheWindowBesideTheMainWindowAndHidesIt) {
    struct Case {
        const GameProfile* game;
        int main_left;
        int expected_left;
    };
    // 511 and 512 lie on either side of half of the 1024 given to Open. At 511 the window goes to
    // the right, at 511 + 486 + 10 = 1007; at 512 it goes to the left, at 512 - 515 = -3, which is
    // not moved back to 0.
    const std::vector<Case> cases = {
        {&GameProfile::Vorel7(), 0, 0 + 486 + 10},
        {&GameProfile::Vorel7(), 511, 511 + 486 + 10},
        {&GameProfile::Vorel7(), 512, 512 - 515},
        {&GameProfile::Vorel6(), 600, 600 - 515},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game->program_name + " at " + std::to_string(c.main_left));
        Mainform& form = Open(*c.game, 1024);
        form.SetLeft(c.main_left);
        form.SetTop(40);
        ChoiceForm& choice = ChoiceForm::Instance();

        form.DrawerButton_Action();
        EXPECT_TRUE(choice.Visible());
        EXPECT_EQ(choice.Left(), c.expected_left);
        // One pixel below the main window's top of 40.
        EXPECT_EQ(choice.Top(), 41);
        EXPECT_TRUE(form.Drawer_flag);
        EXPECT_TRUE(form.DrawerButton->Value());
        // Shown empty.
        EXPECT_EQ(choice.CountLabel->Text(), "セット数：0");
        // With no rows there is nothing for the other commands to work on, so only loading is on.
        EXPECT_EQ(test::ChoiceCommandStates(), test::kOnlyLoad);

        form.DrawerButton_Action();
        EXPECT_FALSE(choice.Visible());
        EXPECT_FALSE(form.Drawer_flag);
        EXPECT_FALSE(form.DrawerButton->Value());

        // Shown again beside the main window where it stands now.
        form.SetLeft(100);
        form.DrawerButton_Action();
        // 100 is in the left half, so the window goes to the right in each case, also in those
        // where it stood on the left before. The width is asked of the form because it need not be
        // the same in every game.
        EXPECT_EQ(choice.Left(), 100 + form.Width() + 10);
    }
}

TEST_F(ChoiceCommandTest, InTheFiveNumberGameTheDrawerNeverMovesTheWindow) {
    Mainform& form = Open(GameProfile::Vorel5(), 1024);
    ChoiceForm& choice = ChoiceForm::Instance();
    // A position that no placing beside the main window would give by chance, so any move would be
    // seen.
    choice.SetLeft(123);
    choice.SetTop(45);
    form.DrawerButton_Action();
    EXPECT_TRUE(choice.Visible());
    EXPECT_EQ(choice.Left(), 123);
    EXPECT_EQ(choice.Top(), 45);
}

TEST_F(ChoiceCommandTest, AChoiceShowsTheWindowWhereItStandsAndTheDrawerThenHidesIt) {
    Mainform& form = Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.SetLeft(222);
    choice.SetTop(33);
    Choose(form, kSetA);
    // A choice shows the window without placing it; in this game only the drawer command does
    // that.
    EXPECT_EQ(choice.Left(), 222);
    EXPECT_EQ(choice.Top(), 33);

    form.DrawerButton_Action();  // the flag is already on: hides
    EXPECT_FALSE(choice.Visible());
    // Hiding keeps the rows, and the selection is still there when the window is shown again
    // below.
    EXPECT_EQ(ChoiceRows(), std::vector<Texts>{kSetA});
    form.DrawerButton_Action();
    EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
}

// The player may minimise the choice window with the window manager: it is then off the screen,
// the drawer shows it as hidden, and one ◆ brings it back in front. Brought back by the player,
// it is shown again.
TEST_F(ChoiceCommandTest, AMinimisedChoiceWindowCountsAsHiddenAndOneDrawerBringsItBack) {
    for (const GameProfile* game :
         {&GameProfile::Vorel7(), &GameProfile::Vorel6(), &GameProfile::Vorel5()}) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        ChoiceForm& choice = ChoiceForm::Instance();
        // The window state belongs to the top-level widget around the form's content, so it is
        // changed there, as a window manager would.
        QWidget* widget = choice.ContentWidget()->window();
        auto minimise = [widget] {
            // Only the minimised bit is added; other bits, such as maximised, stay as they were.
            widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
        };
        form.DrawerButton_Action();
        ASSERT_TRUE(form.Drawer_flag);

        minimise();
        // No command has run since the window was minimised, so the flag and the button must
        // follow the change of state by themselves.
        EXPECT_FALSE(form.Drawer_flag);
        EXPECT_FALSE(form.DrawerButton->Value());
        // Had the flag stayed on, this press would hide the window and a second one would be
        // needed to see it.
        form.DrawerButton_Action();
        EXPECT_TRUE(choice.Visible());
        EXPECT_FALSE(widget->isMinimized());
        EXPECT_EQ(fw::VisibleWindowsFrontToBack().front(), &choice);
        EXPECT_TRUE(form.Drawer_flag);
        EXPECT_TRUE(form.DrawerButton->Value());

        minimise();
        // Clears only the minimised bit, as when the player restores the window without the
        // drawer.
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        EXPECT_TRUE(form.Drawer_flag);
        EXPECT_TRUE(form.DrawerButton->Value());
        // The flag has to work as well as read right: after the player's restore, one press hides
        // the window.
        form.DrawerButton_Action();
        EXPECT_FALSE(choice.Visible());
        EXPECT_FALSE(form.Drawer_flag);
        EXPECT_FALSE(form.DrawerButton->Value());
    }
}

}  // namespace
