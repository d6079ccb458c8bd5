// The main window's instance, its initial state, its opening and closing, and the small
// handlers its opening relies on, in each of the three games.
#include "windows/main/mainform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/main/main_window_fixture.h"

namespace {

using game::GameProfile;
using test::MainWindowTest;
using MainformInstance = MainWindowTest;
using MainformOpen = MainWindowTest;
using MainformSetCount = MainWindowTest;
using MainformGeneratorBoxes = MainWindowTest;
using MainformJumpCondition = MainWindowTest;
using MainformJumpChoiceCount = MainWindowTest;
using MainformClose = MainWindowTest;

// dynamic_cast gives null for a window of another class, so such a window adds 0. A second main
// window built by accident would raise the result to 2, even if the accessor returned the right
// one.
int MainWindowCount() {
    int count = 0;
    for (fw::Window* window : fw::OpenWindows()) count += dynamic_cast<Mainform*>(window) ? 1 : 0;
    return count;
}

// Copies the rows in their order, so one comparison with an expected vector catches a missing,
// extra or misplaced row.
std::vector<std::string> PopupRows(const fw::PopupMenu& popup) {
    std::vector<std::string> rows;
    for (int i = 0; i < popup.ListCount(); ++i) rows.push_back(popup.List(i));
    return rows;
}

// A user's click on a check box.
void Click(fw::CheckBox& box) {
    // QAbstractButton::click() toggles the box and emits the click signals, which setting the
    // value from code is not meant to stand for. The static_cast is not checked at run time, so
    // the widget behind the box has to be a button.
    static_cast<QAbstractButton*>(box.Widget())->click();
}

TEST_F(MainformInstance, AccessorBuildsOneWindowAndReturnsItAgain) {
    Mainform& form = Open();
    EXPECT_EQ(&Mainform::Instance(), &form);
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_TRUE(form.Visible());
}

TEST_F(MainformInstance, OpenHandlerReachesTheWindowUnderConstruction) {
    // On a 1024-pixel screen the open handler moves the window through the accessor; that
    // call must find the window being built instead of building a second one.
    Mainform& form = Open(GameProfile::Vorel7(), 1024);
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_EQ(&Mainform::Instance(), &form);
}

TEST_F(MainformInstance, NoWindowIsBuiltOnceQuitIsRequested) {
    // The quit has to come before the accessor's first use, because the rule concerns building a
    // window. The count of 0 afterwards shows that the exception left no half-built window among
    // the open ones.
    fw::Quit(0);
    EXPECT_THROW(Mainform::Instance(), fw::QuitInProgress);
    EXPECT_EQ(MainWindowCount(), 0);
}

// The window object as its class creates it, before any layout or opening.
TEST(MainformState, ArraysHoldElementsUpToTheirBoundsAllEmpty) {
    // Each number is the highest index, not the size, and element 0 exists too: an r_list of 7
    // means 8 strings. The last bound is the product of the two before it, 7 * 9 = 63, 6 * 7 = 42
    // and 5 * 6 = 30.
    struct Bounds {
        const GameProfile& game;
        size_t rnd_number, r_list, match_list, match_base_list;
    };
    for (const Bounds& b :
         {Bounds{GameProfile::Vorel7(), 37, 7, 9, 63}, Bounds{GameProfile::Vorel6(), 43, 6, 7, 42},
          Bounds{GameProfile::Vorel5(), 31, 5, 6, 30}}) {
        SCOPED_TRACE(b.game.program_name);
        // The form takes no game argument, yet its array sizes differ by game, so the game must be
        // selected before the form is constructed. Being declared first, the selection also
        // outlives the form in each pass.
        game::ScopedGame scoped(b.game);
        const Mainform form;
        EXPECT_EQ(form.RndNumber, std::vector<int32_t>(b.rnd_number + 1, 0));
        EXPECT_EQ(form.R_List, std::vector<std::string>(b.r_list + 1));
        EXPECT_EQ(form.Data1_List, std::vector<std::string>(b.r_list + 1));
        EXPECT_EQ(form.DataBase_List, std::vector<std::string>(1));
        EXPECT_EQ(form.match_List, std::vector<std::string>(b.match_list + 1));
        EXPECT_EQ(form.matchBase_List, std::vector<std::string>(b.match_base_list + 1));
    }
}

TEST(MainformState, ScalarsStartAtZero) {
    // Constructed directly instead of through Open(), so no pop-up handler has run. That is why
    // the two counters are 0 here but 49 and 4 in the tests of the opened window.
    const Mainform form;
    EXPECT_EQ(form.OverFlow_Counter, 0);
    EXPECT_EQ(form.GenerateCounter, 0);
    EXPECT_EQ(form.JumpMath, 0);
    EXPECT_EQ(form.JumpChoiceCounter, 0);
    EXPECT_EQ(form.startTime, 0.0);
    EXPECT_EQ(form.endTime, 0.0);
    EXPECT_EQ(form.mathG, (std::array<int32_t, 7>{}));
    EXPECT_FALSE(form.Drawer_flag);
    EXPECT_FALSE(form.matchOpen_Flag);
    EXPECT_FALSE(form.Generate_Flag);
    EXPECT_FALSE(form.color_flag1);
    EXPECT_FALSE(form.JumpChoice_Flag);
}

TEST_F(MainformOpen, SetsTheCountsAndLeavesTheJumpNumber) {
    Mainform& form = Open();
    // Set through the pop-ups' change handlers.
    EXPECT_EQ(form.GenerateCounter, 49);
    // Both counters hold the chosen number less one: the first rows, "50" and "5", give 49 and 4.
    EXPECT_EQ(form.JumpChoiceCounter, 4);
    // "なし" never writes the jump number.
    EXPECT_EQ(form.JumpMath, 0);
}

TEST_F(MainformOpen, FillsHeadingsAndPopupsInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        const int k = game->numbers_per_set;

        // Columns 0 to k - 1 are the numbers, column k is the result and k + 1 has a blank
        // heading, so k = 7 makes 9 columns. A wrong count stops the test before the headings are
        // read by index.
        ASSERT_EQ(form.StrGrid->ColumnCount(), k + 2);
        for (int c = 0; c < k; ++c) {
            EXPECT_EQ(form.StrGrid->Heading(c), " " + std::to_string(c + 1));
        }
        EXPECT_EQ(form.StrGrid->Heading(k), "結果");
        EXPECT_EQ(form.StrGrid->Heading(k + 1), " ");
        EXPECT_EQ(form.StrGrid->ListCount(), 0);

        EXPECT_EQ(
            PopupRows(*form.CounterPop),
            (std::vector<std::string>{"50", "100", "250", "500", "1000", "2500", "5000", "10000"}));
        EXPECT_EQ(form.CounterPop->ListIndex(), 0);
        EXPECT_EQ(form.GenerateCounter, 49);

        // The separator occupies row 1; the conditions the jumps test are rows 2 to 4.
        ASSERT_EQ(form.JumpSelectPop->ListCount(), 5);
        EXPECT_EQ(form.JumpSelectPop->List(0), "なし");
        EXPECT_EQ(form.JumpSelectPop->List(2), "最小");
        EXPECT_EQ(form.JumpSelectPop->List(3), "全て");
        // The trailing space belongs to the row's text, and the comparison is exact, so trimming
        // it in the form breaks this check.
        EXPECT_EQ(form.JumpSelectPop->List(4), "最大 ");
        EXPECT_EQ(form.JumpSelectPop->ListIndex(), 0);

        // Choosing "なし" replaced the placeholder "−" by the single blank row.
        EXPECT_EQ(PopupRows(*form.JumpMathPop), std::vector<std::string>{" "});
        EXPECT_EQ(form.JumpMathPop->ListIndex(), 0);
        EXPECT_EQ(form.JumpMath, 0);

        EXPECT_EQ(PopupRows(*form.JumpChoicePop),
                  (std::vector<std::string>{"5", "10", "25", "50"}));
        EXPECT_EQ(form.JumpChoicePop->ListIndex(), 0);
        EXPECT_EQ(form.JumpChoiceCounter, 4);
    }
}

TEST_F(MainformOpen, NarrowsTheCountLabelOnlyInVorel6) {
    struct Case {
        const GameProfile& game;
        int width;
    };
    // The width falls by 24 from one case to the next, 234, 210, 186, while the left edge stays at
    // 20 in all three.
    for (const Case& c : {Case{GameProfile::Vorel7(), 234}, Case{GameProfile::Vorel6(), 210},
                          Case{GameProfile::Vorel5(), 186}}) {
        Mainform& form = Open(c.game);
        EXPECT_EQ(form.CountLabel->Width(), c.width) << c.game.program_name;
        EXPECT_EQ(form.CountLabel->Left(), 20);
    }
}

// The screen rule of the open handler, run again on a window placed away from the corner (the
// platform may shift a window that is shown at the very edge).
int LeftAfterOpeningOnScreen(Mainform& form, int screen_width, int* top) {
    // Both start values differ from 0, so a move to the left edge shows up as 200 becoming 0, and
    // an unwanted vertical move would change the 150.
    form.SetLeft(200);
    form.SetTop(150);
    // The size must be in place before the handler is called, since the handler decides by the
    // screen's width. Open() has already run it once, so this direct call is a further run on the
    // same window.
    fw::testing::SetScreenSize(screen_width, 768);
    form.Event_Open();
    *top = form.Top();
    return form.Left();
}

TEST_F(MainformOpen, MovesToTheLeftEdgeOnlyOnAScreenExactly1024Wide) {
    // The neighbours 1023 and 1025 pin the rule to equality: a "1024 or less" test would move the
    // window at 1023, and a "1024 or more" test at 1025.
    for (const auto& [width, left] : {std::pair{1023, 200}, {1024, 0}, {1025, 200}}) {
        Mainform& form = Open();
        int top = 0;
        // This call also fills top, so it has to come before the check of top below.
        EXPECT_EQ(LeftAfterOpeningOnScreen(form, width, &top), left) << width;
        EXPECT_EQ(top, 150) << width;
    }
}

TEST_F(MainformSetCount, EachRowSetsItsCountAndNoRowKeepsIt) {
    Mainform& form = Open();
    const int32_t expected[] = {49, 99, 249, 499, 999, 2499, 4999, 9999};
    // Opening leaves row 0 selected, so the walk starts at the far end. Every step is then a real
    // change of selection, including the last one back to row 0.
    for (int row = 7; row >= 0; --row) {
        form.CounterPop->SetListIndex(row);
        EXPECT_EQ(form.GenerateCounter, expected[row]) << "row " << row;
    }
    form.CounterPop->SetListIndex(5);
    // Index -1 means that no row is selected. Coming from row 5, a kept count is 2499, which can't
    // be confused with the 49 that a fall back to row 0 would give.
    form.CounterPop->SetListIndex(-1);
    EXPECT_EQ(form.GenerateCounter, 2499);
}

TEST_F(MainformGeneratorBoxes, AtMostOneOfTheTwoIsTickedAfterAClick) {
    Mainform& form = Open();
    // A click toggles, so this relies on check25 being unticked after opening.
    Click(*form.check25);
    EXPECT_TRUE(form.check25->Value());
    EXPECT_FALSE(form.old5Check->Value());

    Click(*form.old5Check);  // ticking one unticks the other
    EXPECT_TRUE(form.old5Check->Value());
    EXPECT_FALSE(form.check25->Value());

    Click(*form.check25);
    EXPECT_TRUE(form.check25->Value());
    EXPECT_FALSE(form.old5Check->Value());

    // Both boxes may end up empty: the handlers clear the other box when one is ticked, but don't
    // tick it when one is unticked.
    Click(*form.check25);  // unticking leaves the other box alone
    EXPECT_FALSE(form.check25->Value());
    EXPECT_FALSE(form.old5Check->Value());
    // Sets the tick from code so that the click on the next line is an untick, which repeats the
    // previous case for the other box.
    form.old5Check->SetValue(true);
    Click(*form.old5Check);
    EXPECT_FALSE(form.old5Check->Value());
    EXPECT_FALSE(form.check25->Value());
}

TEST_F(MainformJumpCondition, ConditionRebuildsTheNumbersAndSetsJumpMath) {
    Mainform& form = Open(GameProfile::Vorel7());

    form.JumpSelectPop->SetListIndex(3);  // "全て"
    ASSERT_EQ(form.JumpMathPop->ListCount(), 37);
    EXPECT_EQ(form.JumpMathPop->Text(), "18");
    EXPECT_EQ(form.JumpMath, 18);
    // Under this condition row i holds the number i + 1, so row 4 gives 5.
    form.JumpMathPop->SetListIndex(4);
    EXPECT_EQ(form.JumpMath, 5);

    form.JumpSelectPop->SetListIndex(4);  // "最大 "
    // The numbers offered depend on the condition: this list starts at 20 and opens on 37, while
    // the "最小" list below has 20 rows, opens on "01" and ends at 20. The pop-up's text is padded
    // to two digits, but JumpMath is the plain number.
    EXPECT_EQ(form.JumpMathPop->List(0), "20");
    EXPECT_EQ(form.JumpMathPop->Text(), "37");
    EXPECT_EQ(form.JumpMath, 37);

    form.JumpSelectPop->SetListIndex(2);  // "最小"
    ASSERT_EQ(form.JumpMathPop->ListCount(), 20);
    EXPECT_EQ(form.JumpMathPop->Text(), "01");
    EXPECT_EQ(form.JumpMath, 1);
    form.JumpMathPop->SetListIndex(19);
    EXPECT_EQ(form.JumpMath, 20);

    // "なし" keeps the number; its blank row and the separator change nothing.
    form.JumpSelectPop->SetListIndex(0);
    EXPECT_EQ(PopupRows(*form.JumpMathPop), std::vector<std::string>{" "});
    EXPECT_EQ(form.JumpMath, 20);
    form.JumpSelectPop->SetListIndex(1);
    EXPECT_EQ(PopupRows(*form.JumpMathPop), std::vector<std::string>{" "});
    EXPECT_EQ(form.JumpMath, 20);
}

TEST_F(MainformJumpCondition, ANewConditionNeverKeepsTheNumberChosenBefore) {
    Mainform& form = Open(GameProfile::Vorel7());
    form.JumpSelectPop->SetListIndex(2);  // "最小"
    // The number 7 is also present in the "全て" list, so keeping it would be possible. The 18
    // expected below therefore shows that the condition's own opening number wins.
    form.JumpMathPop->SetListIndex(6);    // "07"
    ASSERT_EQ(form.JumpMath, 7);
    form.JumpSelectPop->SetListIndex(3);  // "全て" opens on "18"
    EXPECT_EQ(form.JumpMathPop->Text(), "18");
    EXPECT_EQ(form.JumpMath, 18);

    // No number selected: the number stays.
    form.JumpMathPop->SetListIndex(-1);
    EXPECT_EQ(form.JumpMath, 18);
}

TEST_F(MainformJumpCondition, ListsFollowTheGame) {
    Mainform& form = Open(GameProfile::Vorel5());
    // With this game the "最大 " list runs from 15 and opens on 31, and "全て" opens on 17 where the
    // seven-number game opens on 18. Fixed limits in the handler would fail here.
    form.JumpSelectPop->SetListIndex(4);
    EXPECT_EQ(form.JumpMathPop->List(0), "15");
    EXPECT_EQ(form.JumpMath, 31);
    form.JumpMathPop->SetListIndex(0);
    EXPECT_EQ(form.JumpMath, 15);
    form.JumpSelectPop->SetListIndex(3);
    EXPECT_EQ(form.JumpMath, 17);
}

TEST_F(MainformJumpChoiceCount, EachRowSetsTheSetsMinusOne) {
    Mainform& form = Open();
    const int32_t expected[] = {4, 9, 24, 49};
    // Goes from the last row to row 0, the row selected at opening, so each step changes the
    // selection. It ends at 4, the value that the deselection below has to keep.
    for (int row = 3; row >= 0; --row) {
        form.JumpChoicePop->SetListIndex(row);
        EXPECT_EQ(form.JumpChoiceCounter, expected[row]);
    }
    form.JumpChoicePop->SetListIndex(-1);
    EXPECT_EQ(form.JumpChoiceCounter, 4);
}

TEST_F(MainformClose, StopsAllFourThreadsBeforeQuitting) {
    Mainform& form = Open();
    // The fibers run only when the test steps them; automatic again when the test ends.
    struct ManualScheduling {
        ManualScheduling() { fw::SetAutomaticScheduling(false); }
        // Restoring in a destructor also covers the early return of a failed ASSERT, so manual
        // scheduling can't leak into later tests.
        ~ManualScheduling() { fw::SetAutomaticScheduling(true); }
    } manual;
    // Each body records, while it unwinds, whether the quit had been asked for yet.
    std::vector<bool> unwound_before_quit;
    auto endless = [&unwound_before_quit] {
        struct Unwind {
            std::vector<bool>& seen;
            // The loop below has no exit, so this destructor runs when the thread is stopped from
            // outside and its stack unwinds. It stores true if no quit had been requested by then.
            ~Unwind() { seen.push_back(!fw::QuitRequested()); }
        } unwind{unwound_before_quit};
        // Fibers share the processor by yielding. Without the Yield, the first body would never
        // hand control back and RunReadyFibers() would not return.
        for (;;) fw::Yield();
    };
    for (fw::Thread* thread :
         {&form.Generate, &form.Gen25, &form.JumpThread, &form.JumpChoiceThread}) {
        thread->Body = endless;
        thread->Run();
    }
    // Lets each body run up to its first Yield, so that its Unwind object exists before the window
    // closes. A body that was never entered would have nothing to unwind and would record nothing.
    fw::RunReadyFibers();
    ASSERT_TRUE(form.Generate.IsRunning());

    form.Close();

    // One comparison checks two things: a thread that wasn't unwound makes the vector shorter than
    // four, and one stopped after the quit request puts a false in it.
    EXPECT_EQ(unwound_before_quit, std::vector<bool>(4, true));
    EXPECT_FALSE(form.Generate.IsRunning());
    EXPECT_FALSE(form.Gen25.IsRunning());
    EXPECT_FALSE(form.JumpThread.IsRunning());
    EXPECT_FALSE(form.JumpChoiceThread.IsRunning());
    EXPECT_TRUE(fw::QuitRequested());
    EXPECT_EQ(fw::QuitCode(), 0);
    EXPECT_EQ(MainWindowCount(), 0);
}

}  // namespace
