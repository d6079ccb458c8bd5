// The program under a window manager that answers late: the tests' own manager, held back while
// the player acts, and let go. Every real manager answers a window's going, a request for the
// keyboard or a restack within a moment that no player's click falls into; here the player acts
// inside that moment, and the program must follow the player, not its own earlier wish.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "match/match_layout.h"
#include "tests/desktop/on_the_desktop.h"
#include "windows/hits/hit_layout.h"

namespace desktop_test {
namespace {

using Clock = std::chrono::steady_clock;

class AManagerThatAnswersLate : public OnTheDesktop {
  protected:
    // No window has the keyboard, as the manager names it, once the desktop has settled and for as
    // long as a window that has it must keep it: the keyboard stays with the pointer.
    ::testing::AssertionResult NoWindowTakesTheKeyboard(const std::string& after) {
        if (!session_->Settle()) {
            return ::testing::AssertionFailure() << "the windows kept changing" << session_->Log();
        }
        const auto settled = Clock::now();
        do {
            if (session_->ActiveWindow() != 0) {
                return ::testing::AssertionFailure()
                       << "after " << after << ", " << KeyboardHolder()
                       << " was given the keyboard";
            }
            std::this_thread::sleep_for(desktop::kPollInterval);
        } while (Clock::now() - settled < kKeepsFor);
        return ::testing::AssertionSuccess();
    }
};

// The player cancels the draw entry window with Escape and, before the manager has let go of it,
// clicks the choice window or, with the pointer on it, presses a key there: the program gives the
// keyboard back to the main window only while the player has done nothing since, so once the
// manager lets go, the clicked window has the keyboard, or, after the key, no window is given it.
TEST_P(AManagerThatAnswersLate, TheKeyboardStaysWhereThePlayerSentItBeforeTheManagerLetGo) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder choice = [&] { return ChoiceWindow(); };
    struct Case {
        std::string what;
        bool click;
    };
    const Case cases[] = {
        {"a click on the choice window's list", true},
        {"a key in the choice window's list, the pointer on it", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what + " after Escape in the draw entry window");
        ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
        ASSERT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return Mapped(entry); }));
        ASSERT_TRUE(HasKeyboard("the draw entry window", entry));
        ASSERT_TRUE(HoldBack(true));
        session_->PressKey("Escape");
        ASSERT_TRUE(desktop::WaitUntil([&] { return !Mapped(entry); }))
            << "Escape left the draw entry window on the screen" << session_->Log();
        const std::optional<Target> list = ChoiceList()();
        ASSERT_TRUE(list) << "the choice window is gone";
        if (each.click) {
            ASSERT_TRUE(session_->ClickOn(list->window, list->point.x, list->point.y))
                << "the choice window's list is not under the pointer";
        } else {
            ASSERT_TRUE(session_->MovePointerOnto(list->window, list->point.x, list->point.y))
                << "the choice window's list is not under the pointer";
            session_->PressKey("Down");
        }
        ASSERT_TRUE(HoldBack(false));
        if (each.click) {
            EXPECT_TRUE(KeepsTheKeyboard("the choice window the player clicked", IdOf(choice)));
        } else {
            EXPECT_TRUE(NoWindowTakesTheKeyboard(each.what));
        }
    }
}

// Under a manager that restacks a window beside the sibling a program names, as EWMH has it: the
// choice window that ◆ shows, and the winning-numbers window that セット shows again while it is on
// the screen, each stand just behind the main window, in front of the program's other windows and
// never over the main window.
TEST_P(AManagerThatAnswersLate, AWindowShownBesideTheWorkStandsJustBehindTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder main = [&] { return MainWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    const Finder choice = [&] { return ChoiceWindow(); };
    // The player's clicks, each bringing its window in front with the keyboard.
    const auto click = [&](const std::string& what, const Aim& aim, const Finder& clicked) {
        return Once(
            "a click on " + what, [&] { return Click(aim); },
            [&] {
                const auto window = clicked();
                return window && session_->HasKeyboard(window->id);
            });
    };
    const Aim on_main = InMain("SetText");
    const Aim on_info = ShownPartOf(info, {4000, 4000});
    // Stands in this order, bottom to top, each just behind the next of the program's windows.
    const auto stands = [&](const std::vector<std::pair<std::string, Finder>>& order) {
        EXPECT_TRUE(session_->Settle());
        for (size_t lower = 0; lower + 1 < order.size(); ++lower) {
            const auto below = order[lower].second();
            const auto above = order[lower + 1].second();
            ASSERT_TRUE(below && above) << "a window is gone";
            EXPECT_TRUE(session_->StandsAbove(above->id, below->id))
                << order[lower + 1].first << " stands behind " << order[lower].first;
        }
    };

    ASSERT_TRUE(click("the winning-numbers window", on_info, info));
    ASSERT_TRUE(click("the main window", on_main, main));
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return ChoiceWindowOnTheScreen(); }));
    stands({{"the winning-numbers window", info},
            {"the choice window", choice},
            {"the main window", main}});

    ASSERT_TRUE(click("the winning-numbers window", on_info, info));
    // The winning-numbers window covers the choice window: the player picks it in the task bar.
    ASSERT_TRUE(Once(
        "the choice window picked in the task bar",
        [&] {
            session_->PickInTheTaskBar(IdOf(choice)());
            return ::testing::AssertionSuccess();
        },
        [&] { return session_->HasKeyboard(IdOf(choice)()); }));
    ASSERT_TRUE(click("the main window", on_main, main));
    std::vector<unsigned long> idle;
    ASSERT_TRUE(Once(
        "a click on セット", [&] { return ClickOnSet(idle); },
        [&] { return RunAtRest(idle); }));
    stands({{"the choice window", choice},
            {"the winning-numbers window", info},
            {"the main window", main}});
}

// The player clicks a draw button, then O.K in the draw entry window, before the manager has put
// the hit list window on the screen: the hit list, shown first beside the work (accepting no input
// until it is on the screen, under a manager that honours no user time) and then as O.K's result,
// has the keyboard once the manager answers.
TEST_P(AManagerThatAnswersLate, TheHitListShownBesideTheWorkAndThenByOKHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    ASSERT_TRUE(Once(
        "a click on 閉じる",
        [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
        [&] { return !Mapped(hits); }));
    ASSERT_TRUE(Once(
        "a click on マッチング", [&] { return Click(InMain("matchButton")); },
        [&] { return Mapped(entry); }));
    ASSERT_TRUE(HasKeyboard("the draw entry window", entry));
    ASSERT_TRUE(HoldBack(true));
    ASSERT_TRUE(Click(InMain("match1Button")));
    ASSERT_TRUE(session_->Settle());
    ASSERT_TRUE(Click(InWindow(entry, match_layout::OKButtonBounds(Game()))));
    ASSERT_TRUE(desktop::WaitUntil([&] { return !Mapped(entry); }))
        << "O.K left the draw entry window on the screen" << session_->Log();
    ASSERT_TRUE(session_->Settle());
    ASSERT_TRUE(HoldBack(false));
    EXPECT_TRUE(KeepsTheKeyboard("the hit list window", IdOf(hits)));
}

INSTANTIATE_TEST_SUITE_P(desktop, AManagerThatAnswersLate,
                         ::testing::Values(Desktop{desktop::WindowManager::kHeldBack,
                                                   kPrograms[0]}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace desktop_test
