// Each real program under each of seven window managers, as a player works in it and beside it
// without waiting for the windows to settle: a click puts the keyboard where it lands and it stays
// there; keys pressed at once after a command reach the main list; another program the player has
// clicked into keeps the keyboard; the main window stays in front of every window its commands
// show beside it; and a window shown again comes up only where it is to stand. An exact record of
// the X server's stacking sees every state the windows go through, however briefly.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "generate/set_count.h"
#include "match/match_layout.h"
#include "tests/desktop/on_the_desktop.h"
#include "windows/choice/choice_layout.h"
#include "windows/hits/hit_layout.h"
#include "windows/main/jump_condition.h"

namespace desktop_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class KeyboardFollowsThePlayer : public OnTheDesktop {
  protected:
    // Whether the keys pressed moved the main list's selection from row `from` by `rows` (down,
    // or up when negative), once the program has taken them all.
    ::testing::AssertionResult MovedTheSelection(const std::string& keys, int from, int rows) {
        const int wanted = from + rows;
        desktop::WaitUntil([&] { return SelectedListRow() == wanted; });
        session_->Settle();
        const std::optional<int> now = SelectedListRow();
        if (now == wanted) return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << keys << " moved the main list's selection from row " << from;
        if (now) {
            failure << " to row " << *now << ", not to row " << wanted;
        } else {
            failure << " to no row that shows";
        }
        return failure << "; " << KeyboardHolder() << " has the keyboard";
    }

    // The place of a window's client area on the screen.
    std::optional<desktop::Point> PlaceNow(const Finder& find) {
        session_->Settle();
        return PlaceOf(find);
    }

    // A jump-and-choice run of the count the list starts with, and its end: the choice list shows
    // all the sets it added, the run's caption is back at rest, and the main window shows the set
    // the run left selected. A short run ends before the main window is drawn again, which comes
    // a moment after the choice window's rows: its selection moves then from where it was (but
    // for the run that lands on the row it left, which then shows where it is already).
    ::testing::AssertionResult JumpAndChoiceRunEnds(int chosen_before) {
        const auto caption_now = [&] { return MainControlPixels("JumpChoiceText"); };
        const std::vector<unsigned long> at_rest = caption_now();
        const std::optional<int> selected_before = SelectedListRow();
        const int added = jump::kJumpChoiceCounts[0];
        ::testing::AssertionResult clicked = Click(InMain("JumpChoiceButton"));
        if (!clicked) return clicked;
        const bool ended = desktop::WaitUntil(
            [&] { return ChosenRowsShown() == chosen_before + added && caption_now() == at_rest; },
            desktop::kDeadline, desktop::kQuickPollInterval);
        if (!ended) {
            return ::testing::AssertionFailure()
                   << "the jump-and-choice run never ended: the choice list shows "
                   << ChosenRowsShown().value_or(0) << " sets, not " << chosen_before + added
                   << session_->Log();
        }
        desktop::WaitUntil([&] { return SelectedListRow() != selected_before; }, milliseconds(500),
                           desktop::kQuickPollInterval);
        return ::testing::AssertionSuccess();
    }
};

// A click on a window beside the main window gives it the keyboard, and the program takes it back
// neither at once nor later: on the choice window's title bar as soon as ◆ shows it and a second
// after, in its list as soon as ◆ shows it, and on the winning-numbers window's title bar at once
// after セット, which shows that window too.
TEST_P(KeyboardFollowsThePlayer, AClickKeepsTheKeyboardWhereItLands) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    // A few sets chosen, so the choice list has rows to click; each selected by a click, which
    // gives the main window the keyboard whatever the choice window's show did with it.
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    for (int row = 1; row <= 2; ++row) {
        const std::optional<ListedRows> rows = MainListRowsShown();
        ASSERT_TRUE(rows) << "the main list shows no rows";
        ASSERT_TRUE(Once(
            "a click on row " + std::to_string(row) + " of the main list",
            [&] {
                return this->Click(InMain(
                    "StrGrid",
                    desktop::Point{30, rows->first_top + row * rows->height + rows->height / 2}));
            },
            [&] { return SelectedListRow() == row; }));
        ASSERT_TRUE(ChoosesANewSet("a click on チョイス with row " + std::to_string(row)));
    }

    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    const Aim choice_list = ChoiceList();
    enum class Command { kDrawer, kSet };
    enum class Click { kTitleBar, kList };
    struct Case {
        std::string what;
        Command command;
        Finder window;
        Click click;
        milliseconds after;
    };
    const Case cases[] = {
        {"the choice window, its title bar clicked as soon as ◆ shows it", Command::kDrawer, choice,
         Click::kTitleBar, milliseconds(0)},
        {"the choice window, its title bar clicked a second after ◆", Command::kDrawer, choice,
         Click::kTitleBar, milliseconds(1000)},
        {"the choice window, its list clicked as soon as ◆ shows it", Command::kDrawer, choice,
         Click::kList, milliseconds(0)},
        {"the winning-numbers window, its title bar clicked at once after セット", Command::kSet,
         info, Click::kTitleBar, milliseconds(0)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (each.command == Command::kDrawer && ChoiceWindow()) {
            ASSERT_TRUE(Once(
                "a click on ◆ that hides the choice window",
                [&] { return this->Click(InMain("DrawerButton")); },
                [&] { return !ChoiceWindow(); }));
        }
        // The player works in the main window when giving the command: the click before left the
        // keyboard elsewhere.
        if (!session_->HasKeyboard(IdOf([&] { return MainWindow(); })())) {
            ASSERT_TRUE(Once(
                "a click on the main window's title bar",
                [&] {
                    const auto main = MainWindow();
                    if (main && session_->ClickTitleBar(main->id)) {
                        return ::testing::AssertionSuccess();
                    }
                    return ::testing::AssertionFailure()
                           << "its title bar is not under the pointer";
                },
                [&] {
                    const auto main = MainWindow();
                    return main && session_->HasKeyboard(main->id);
                }));
        }
        ASSERT_TRUE(session_->Settle());
        std::vector<unsigned long> idle;
        const auto commanded = Clock::now();
        ASSERT_TRUE(each.command == Command::kDrawer ? this->Click(InMain("DrawerButton"))
                                                     : ClickOnSet(idle));
        ASSERT_TRUE(ComesUp(each.what, each.window));
        std::this_thread::sleep_until(commanded + each.after);
        ASSERT_TRUE(each.click == Click::kTitleBar ? ClickTitleBarAtOnce(each.what, each.window)
                                                   : ClickAtOnce(choice_list));
        EXPECT_TRUE(KeepsTheKeyboard(each.what, IdOf(each.window)));
    }
}

// Downs pressed at once, as soon as a command has shown a window beside the main window, each
// move the main list's selection one row: after ◆, after a save dialog cancelled (the
// winning-numbers window hidden around it comes up again), and after a jump-and-choice run.
TEST_P(KeyboardFollowsThePlayer, KeysPressedAtOnceReachTheMainList) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    ASSERT_TRUE(session_->Settle());
    ASSERT_EQ(SelectedListRow(), 0) << "a generation run selects the list's first row";
    constexpr int kDowns = 3;
    // The keys at once, and how far they moved the selection: all the way, under every window
    // manager, fluxbox among them, which would give the keyboard to any window it maps that
    // accepts it.
    // The selected row is read while the main window shows whole, before the command whose window
    // the keys follow: as the window comes up, the main window may still be drawing what a dialog
    // covered.
    auto press_downs = [&](const std::string& after, std::optional<int> from) {
        if (!from) {
            ADD_FAILURE() << "no selected row shows in the main list before the Downs " << after;
            return;
        }
        // Up instead where the list has no rows below to go to.
        const int listed = generate::kSetCountChoices[0];
        const int rows = *from + kDowns < listed ? kDowns : -kDowns;
        session_->PressKeys(rows > 0 ? "Down" : "Up", kDowns);
        const std::string keys =
            std::to_string(kDowns) + (rows > 0 ? " Downs" : " Ups") + " pressed at once " + after;
        EXPECT_TRUE(MovedTheSelection(keys, *from, rows));
    };

    ASSERT_TRUE(session_->Settle());
    std::optional<int> from = SelectedListRow();
    ASSERT_TRUE(Click(InMain("DrawerButton")));
    ASSERT_TRUE(ComesUp("the choice window after ◆", [&] { return ChoiceWindow(); }));
    press_downs("as soon as ◆ showed the choice window", from);

    ASSERT_TRUE(session_->Settle());
    from = SelectedListRow();
    ASSERT_TRUE(Once(
        "a click on セーブ", [&] { return Click(InMain("SaveButton")); },
        [&] { return Dialog().has_value(); }));
    ASSERT_TRUE(Once(
        "Escape in the save dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
        [&] { return !Dialog(); }));
    ASSERT_TRUE(
        ComesUp("the winning-numbers window after the save dialog", [&] { return InfoWindow(); }));
    press_downs("as soon as the winning-numbers window came up after a cancelled save dialog",
                from);

    // The choice window hidden first, so that the run shows it. The run moves the selection
    // itself: it is read once the run has ended.
    ASSERT_TRUE(Once(
        "a click on ◆ that hides the choice window", [&] { return Click(InMain("DrawerButton")); },
        [&] { return !ChoiceWindow(); }));
    ASSERT_TRUE(session_->Settle());
    ASSERT_TRUE(JumpAndChoiceRunEnds(0));
    press_downs("as soon as a jump-and-choice run ended", SelectedListRow());
}

// The player clicks into another program while the program is still showing the windows of
// セット: that program keeps the keyboard, whether the click comes 0.1 s or 0.3 s after セット.
TEST_P(KeyboardFollowsThePlayer, AnotherProgramKeepsTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    std::string error;
    other_program_ = session_->OtherProgramWindow(error);
    ASSERT_NE(other_program_, 0u) << error;
    const desktop::XWindow other = other_program_;
    for (const milliseconds after : {milliseconds(100), milliseconds(300)}) {
        SCOPED_TRACE("the other program clicked " + std::to_string(after.count()) +
                     " ms after セット");
        ASSERT_TRUE(session_->Settle());
        std::vector<unsigned long> idle;
        ASSERT_TRUE(ClickOnSet(idle));
        const auto commanded = Clock::now();
        std::this_thread::sleep_until(commanded + after);
        ASSERT_TRUE(ClickAtOnce([&]() -> std::optional<Target> {
            const std::optional<desktop::Point> middle = session_->ShownPoint(other, {200, 120});
            if (!middle) return std::nullopt;
            return Target{other, *middle};
        }));
        EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
    }
}

// Through every command that shows a window beside the main window, the record of the stacking
// never has that window above the main window, not even for a moment: セット (the winning-numbers
// window), チョイス and ◆ ◆ (the choice window), a draw button (the hit list window), a
// jump-and-choice run (the choice window), and a save dialog cancelled (the winning-numbers window,
// hidden around it), once as the window manager answers at once and once as it answers late.
TEST_P(KeyboardFollowsThePlayer, TheMainWindowStaysInFrontOfTheWindowsItsCommandsShow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder info = [&] { return InfoWindow(); };
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    // Recorded through the steps of one command; the window it shows must never stand above the
    // main window meanwhile.
    auto recorded = [&](const std::string& command, const std::string& what, const Finder& shown,
                        const std::vector<Step>& steps) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(MainWindowInFront());
        const std::unique_ptr<desktop::StackingRecord> record = Record();
        ASSERT_TRUE(record);
        for (const Step& step : steps) ASSERT_TRUE(Once(step.action, step.act, step.brought));
        ASSERT_TRUE(session_->Settle());
        record->Stop();
        const auto main = MainWindow();
        const auto window = shown();
        ASSERT_TRUE(main && window) << what << " is not there";
        // The manager's own spells, as it takes the window into a new frame, are left out; any
        // other spell above the main window still counts.
        const std::vector<desktop::StackingRecord::Spell> spells =
            Seen(record->SpellsAbove(window->id, main->id),
                 what + " never stands above the main window as it is mapped at " + command);
        EXPECT_TRUE(spells.empty())
            << what << " stood above the main window at " << command << ": "
            << desktop::StackingRecord::Describe(spells) << " (main window " << std::hex << main->id
            << ", " << what << " " << window->id << ")";
    };
    const auto click_main = [&](const char* control) {
        return [this, control] { return Click(InMain(control)); };
    };

    std::vector<unsigned long> idle;
    recorded("セット", "the winning-numbers window", info,
             {{"a click on セット", [&] { return ClickOnSet(idle); },
               [&] { return RunAtRest(idle); }}});
    recorded("チョイス", "the choice window", choice,
             {{"a click on チョイス", click_main("ChoiceButton"),
               [&] { return choice().has_value(); }}});
    ASSERT_TRUE(Once("a click on ◆ that hides the choice window", click_main("DrawerButton"),
                     [&] { return !choice(); }));
    recorded("◆ ◆", "the choice window", choice,
             {{"a click on ◆", click_main("DrawerButton"), [&] { return choice().has_value(); }}});

    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    ASSERT_TRUE(Once(
        "a click on 閉じる",
        [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
        [&] { return !hits(); }));
    recorded("a draw button", "the hit list window", hits,
             {{"a click on a draw button", click_main("match1Button"),
               [&] { return hits().has_value(); }}});

    ASSERT_TRUE(Once("a click on ◆ that hides the choice window", click_main("DrawerButton"),
                     [&] { return !choice(); }));
    recorded(
        "ジャンプ&チョイス", "the choice window", choice,
        {{"a jump-and-choice run", [&] { return JumpAndChoiceRunEnds(1); }, [&] { return true; }}});

    recorded("セーブ cancelled", "the winning-numbers window", info,
             {{"a click on セーブ", click_main("SaveButton"), [&] { return Dialog().has_value(); }},
              {"Escape in the save dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
               [&] { return !Dialog() && Mapped(info); }}});

    // Once more with the window manager held back, as a busy machine holds it, from the Escape
    // until the program has shown the window again: the manager learns of the dialog's close and
    // of the window's map at once, before it has given the keyboard back to the main window (kwin
    // then puts a new window on top of all).
    recorded("セーブ cancelled while the window manager answers late", "the winning-numbers window",
             info,
             {{"a click on セーブ", click_main("SaveButton"), [&] { return Dialog().has_value(); }},
              {"Escape in the save dialog, the window manager held back",
               [&]() -> ::testing::AssertionResult {
                   const bool active = desktop::WaitUntil([&] {
                       const auto dialog = Dialog();
                       return dialog && session_->ActiveWindow() == dialog->id;
                   });
                   if (!active) return ::testing::AssertionFailure() << "it never had the keyboard";
                   ::testing::AssertionResult held = HoldBack(true);
                   if (held) session_->PressKey("Escape");
                   return held;
               },
               [&] { return !Dialog(); }},
              {"the window manager let go", [&] { return HoldBack(false); },
               [&] { return Mapped(info); }}});
}

// The scenarios whose outcome depends on the program: the places of its windows, which ◆ places
// in vorel7 and vorel6 and leaves in vorel5.
class KeyboardFollowsThePlayerForEachProgram : public KeyboardFollowsThePlayer {};

// A window hidden and shown again comes up at one place only, the one it is to stand at, with no
// moment elsewhere first: the winning-numbers window after a load cancelled, the choice window at
// ◆ (where the player dragged it, or in vorel7 and vorel6 where ◆ places it beside the main
// window), the draw entry window at マッチング after Cancel, and the hit list window at a draw
// button after 閉じる; each dragged by the player before.
TEST_P(KeyboardFollowsThePlayerForEachProgram, AWindowShownAgainComesUpOnlyWhereItStands) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    // Drags the window, hides it, and records it shown again: it must come up at `place`, or
    // where the drag put it, and nowhere else.
    auto shown_again = [&](const std::string& what, const Finder& find, desktop::Point offset,
                           const Step& hide, const Step& show,
                           std::optional<desktop::Point> place = std::nullopt) {
        SCOPED_TRACE(what);
        const std::optional<desktop::Point> dragged = Drag(what, find, offset.x, offset.y);
        ASSERT_TRUE(dragged);
        ASSERT_TRUE(Once(hide.action, hide.act, hide.brought));
        ASSERT_TRUE(session_->Settle());
        const std::unique_ptr<desktop::StackingRecord> record = Record();
        ASSERT_TRUE(record);
        ASSERT_TRUE(Once(show.action, show.act, show.brought));
        ASSERT_TRUE(session_->Settle());
        record->Stop();
        const auto window = find();
        ASSERT_TRUE(window) << what << " is not there";
        const desktop::Point wanted = place.value_or(*dragged);
        // The manager's own places, as it takes the window into a new frame, are left out; any
        // other place still counts.
        const auto places = Seen(record->PlacesOf(window->id),
                                 "the places of " + what + " as it is taken into a new frame");
        EXPECT_TRUE(places.size() == 1 && places[0].point == wanted)
            << what << " came up at " << desktop::StackingRecord::Describe(places) << ", not at "
            << wanted.x << "," << wanted.y << " alone";
    };
    const auto click_main = [&](const char* control) {
        return [this, control] { return Click(InMain(control)); };
    };

    // First the winning-numbers window, which the windows opening beside the main window cover.
    shown_again(
        "the winning-numbers window", info, {60, 150},
        {"a click on ロード", click_main("LoadButton"), [&] { return Dialog().has_value(); }},
        {"Escape in the load dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
         [&] { return !Dialog() && Mapped(info); }});

    // ◆ places the choice window beside the main window at every show in vorel7 and vorel6.
    ASSERT_TRUE(
        Once("a click on ◆", click_main("DrawerButton"), [&] { return choice().has_value(); }));
    const std::optional<desktop::Point> placed = PlaceNow(choice);
    ASSERT_TRUE(placed);
    const Step hide_choice{"a click on ◆ that hides the choice window", click_main("DrawerButton"),
                           [&] { return !choice(); }};
    const Step show_choice{"a click on ◆ that shows it", click_main("DrawerButton"),
                           [&] { return choice().has_value(); }};
    shown_again("the choice window", choice, {100, 197}, hide_choice, show_choice,
                Game().drawer_places_choice_window ? placed : std::nullopt);

    const Step matching{"a click on マッチング", click_main("matchButton"),
                        [&] { return entry().has_value(); }};
    ASSERT_TRUE(Once(matching.action, matching.act, matching.brought));
    shown_again("the draw entry window", entry, {90, 380},
                {"a click on Cancel",
                 [&] { return Click(InWindow(entry, match_layout::CancelButtonBounds(Game()))); },
                 [&] { return !entry(); }},
                matching);

    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    shown_again("the hit list window", hits, {120, 300},
                {"a click on 閉じる",
                 [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
                 [&] { return !hits(); }},
                {"a click on a draw button", click_main("match1Button"),
                 [&] { return hits().has_value(); }});
    EXPECT_TRUE(HasKeyboard("the main window after a draw button", [&] { return MainWindow(); }));
}

INSTANTIATE_TEST_SUITE_P(desktop, KeyboardFollowsThePlayer,
                         ::testing::ValuesIn(EachManagerWithOneProgram(0)),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, KeyboardFollowsThePlayerForEachProgram,
                         ::testing::ValuesIn(EveryDesktop()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace desktop_test
