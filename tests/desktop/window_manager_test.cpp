// Each real program under each of seven window managers on a virtual X server: every window the
// program shows comes up whole and in front, and a click on a window brings it in front. Clicks
// and keys go through the X server as a player's do, and what shows is read from the server's
// stacking order, so each window manager's own rules for each kind of window apply.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_bar.h"
#include "tests/desktop/on_the_desktop.h"
#include "windows/choice/choice_layout.h"

namespace desktop_test {
namespace {

TEST_P(OnTheDesktop, TheDrawEntryTheHitListAndAChosenSetComeUpWholeInFront) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    // A set chosen first: the windows that come next open where the choice window stands.
    ASSERT_TRUE(ShowsWholeAfter(
        "a click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
        "the choice window after チョイス", [&] { return ChoiceWindow(); }));

    ASSERT_TRUE(ShowsWholeAfter(
        "a click on マッチング", [&] { return Click(InMain("matchButton")); },
        "the draw entry window", [&] { return DrawEntryWindow(); }));

    // The draw goes in from the keyboard, field by field; Return confirms it.
    ASSERT_TRUE(desktop::WaitUntil([&] {
        const auto entry = DrawEntryWindow();
        return entry && session_->ActiveWindow() == entry->id;
    })) << "the draw entry window has no keyboard";
    for (int n = 1; n <= Game().numbers_per_set + Game().bonus_numbers; ++n) {
        if (n > 1) session_->PressKey("Tab");
        session_->Type((n < 10 ? "0" : "") + std::to_string(n));
    }
    ASSERT_TRUE(ShowsWholeAfter(
        "Return in the draw entry window",
        [&] { return Key("Return", [&] { return DrawEntryWindow(); }); }, "the hit list window",
        [&] { return HitWindow(); }));

    // Another set chosen while the hit list window covers the choice window: the choice window,
    // already shown, comes in front.
    ASSERT_FALSE(Whole([&] { return ChoiceWindow(); }));
    const std::vector<unsigned long> selected = FirstListedSet();
    ASSERT_TRUE(Once(
        "a click on a set a few rows down",
        [&] {
            return Click(InMain("StrGrid", desktop::Point{30, 50}));
        },
        [&] { return FirstListedSet() != selected; }));
    ASSERT_TRUE(Once(
        "a second click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
        [&] { return Whole([&] { return ChoiceWindow(); }); }));
    EXPECT_TRUE(
        ShowsWhole("the choice window after a second チョイス", [&] { return ChoiceWindow(); }));
}

TEST_P(OnTheDesktop, TheChoiceWindowComesUpWholeInFrontAfterItsDialogAndWhenMinimised) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    ASSERT_TRUE(ShowsWholeAfter(
        "a click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
        "the choice window after チョイス before any ◆", [&] { return ChoiceWindow(); }));

    // The same set once more: the message box that says so.
    ASSERT_TRUE(ShowsWholeAfter(
        "a second click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
        "the message box \"既にチョイス\"", [&] { return Dialog(); }));
    ASSERT_TRUE(Once(
        "Return in the message box", [&] { return Key("Return", [&] { return Dialog(); }); },
        [&] { return !Dialog(); }));

    // Its save dialog, cancelled.
    const game::Bounds save = choice_layout::ForGame(Game()).save_button;
    ASSERT_TRUE(ShowsWholeAfter(
        "a click on the choice window's セーブ",
        [&] {
            return Click(
                In([&] { return ChoiceWindow(); }, {save.left, save.top, save.width, save.height}));
        },
        "the choice list's save dialog", [&] { return Dialog(); }));
    ASSERT_TRUE(Once(
        "Escape in the save dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
        [&] { return !Dialog(); }));
    ASSERT_TRUE(ShowsWhole("the choice window after its cancelled save dialog",
                           [&] { return ChoiceWindow(); }));

    // Minimised by the player: one ◆ brings it back.
    if (Manager() == WindowManager::kIcewm || Manager() == WindowManager::kMutter) {
        // icewm and mutter refuse to minimise a window that asks for no minimise button, as the
        // choice window does (mutter says "cannot be minimized, but something tried anyways"):
        // there is no minimised choice window to bring back.
        LeaveOut("one ◆ brings the minimised choice window back",
                 std::string(desktop::NameOf(Manager())) +
                     " minimises no window that asks for no minimise button");
    } else {
        ASSERT_TRUE(MinimiseTheChoiceWindow());
        ASSERT_TRUE(Once(
            "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
            [&] {
                const auto choice = ChoiceWindow();
                return choice && !choice->minimised;
            }));
        ASSERT_TRUE(
            ShowsWhole("the minimised choice window after one ◆", [&] { return ChoiceWindow(); }));
        // Brought back beside the player's work, where the player clicked: it comes back without
        // the keyboard, though it had it before it was minimised.
        EXPECT_TRUE(HasKeyboard("the main window after one ◆ brought the choice window back",
                                [&] { return MainWindow(); }));
    }

    // ◆ hides it and shows it again.
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return !ChoiceWindow(); }));
    EXPECT_TRUE(ShowsWholeAfter(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); }, "the choice window after ◆",
        [&] { return ChoiceWindow(); }));
}

TEST_P(OnTheDesktop, TheChoiceWindowAtTheFirstDrawerAndTheAboutBoxComeUpWholeInFront) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(ShowsWholeAfter(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        "the choice window after ◆ on a fresh start", [&] { return ChoiceWindow(); }));

    // The menu from its title in the menu bar, then the lower of its two items.
    const std::vector<desktop::PopUpWindow> panels = session_->PopUps();
    auto menu = [&]() -> std::optional<desktop::PopUpWindow> {
        for (const desktop::PopUpWindow& pop_up : session_->PopUps()) {
            const bool is_new = std::none_of(panels.begin(), panels.end(), [&](const auto& panel) {
                return panel.id == pop_up.id;
            });
            if (is_new) return pop_up;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Once(
        "a click on the menu's title",
        [&] {
            return Click(In([&] { return MainWindow(); }, {0, 0, 40, 16}));
        },
        [&] { return menu().has_value(); }));
    EXPECT_TRUE(ShowsWholeAfter(
        "a click on the About item",
        [&] {
            return Click([&]() -> std::optional<Target> {
                const auto pop_up = menu();
                if (!pop_up) return std::nullopt;
                const desktop::Rect& area = pop_up->area;
                return Target{pop_up->id,
                              {area.left + area.width / 2, area.top + area.height * 3 / 4}};
            });
        },
        "the About box", [&] { return AboutBox(); }));
}

TEST_P(OnTheDesktop, AJumpAndChoiceRunShowsTheChoiceWindowWholeInFront) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Generate();
    EXPECT_TRUE(ShowsWholeAfter(
        "a click on ジャンプ&チョイス", [&] { return Click(InMain("JumpChoiceButton")); },
        "the choice window after a jump-and-choice run", [&] { return ChoiceWindow(); }));
}

// The scenarios whose outcome depends on the program: what fits on a narrow screen.
class OnTheDesktopForEachProgram : public OnTheDesktop {};

// On a screen 1024 pixels wide the winning-numbers window of vorel7 and vorel6 does not fit beside
// the main window: the window manager moves it onto the screen, over the main window's right-hand
// commands, or leaves part of it off the screen. vorel5's narrower windows fit side by side within
// the thin frames of some managers. A click on either window brings it in front: no other window
// lies over what of it is on the screen.
TEST_P(OnTheDesktopForEachProgram, AClickBringsTheWindowInFrontOnANarrowScreen) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    const Finder info = [&] { return InfoWindow(); };
    const Finder main = [&] { return MainWindow(); };
    ASSERT_TRUE(Once(
        "a click on the winning-numbers window",
        [&] {
            const auto window = info();
            if (!window) return ::testing::AssertionFailure() << "the window is gone";
            return Click(
                ShownPartOf(info, {window->content.width - 5, window->content.height - 5}));
        },
        [&] { return InFront(info); }));
    ASSERT_TRUE(ShowsInFront("the winning-numbers window after a click on it", info));
    const auto main_window = main();
    const auto info_window = info();
    ASSERT_TRUE(main_window && info_window) << "the program's windows are gone";
    if (!session_->LiesOver(info_window->id, main_window->id)) {
        // openbox and fluxbox leave the winning-numbers window where the program puts it, beside
        // the main window and partly off the screen; mutter and kwin_x11 fit vorel5's beside it
        // on the screen: nothing lies over the main window.
        LeaveOut("a click brings the main window in front",
                 "the window manager puts the winning-numbers window beside the main window, over "
                 "none of it");
        return;
    }
    ASSERT_FALSE(InFront(main)) << "the winning-numbers window lies over the main window, yet "
                                   "nothing covers the main window after a click on it";

    ASSERT_TRUE(Once(
        "a click on the main window",
        [&] {
            const auto window = main();
            if (!window) return ::testing::AssertionFailure() << "the window is gone";
            return Click(ShownPartOf(main, {4, window->content.height - 4}));
        },
        [&] { return InFront(main); }));
    EXPECT_TRUE(ShowsInFront("the main window after a click on it", main));
}

INSTANTIATE_TEST_SUITE_P(desktop, OnTheDesktop, ::testing::ValuesIn(EachManagerWithOneProgram(1)),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, OnTheDesktopForEachProgram, ::testing::ValuesIn(EveryDesktop()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace desktop_test
