// Each real program under each of seven window managers, as a player works in it with the keyboard
// and with windows moved by hand: the keyboard stays in the window where the player works when a
// command shows another window beside it, so Up and Down go on moving the main list; and a window
// hidden and shown again stands exactly where the player had put it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/match_layout.h"
#include "tests/desktop/on_the_desktop.h"
#include "windows/hits/hit_layout.h"

namespace desktop_test {
namespace {

class KeyboardAndPlaces : public OnTheDesktop {
  protected:
    // Whether the window, shown again, stands where it stood.
    ::testing::AssertionResult StandsAt(const std::string& what, const Finder& find,
                                        desktop::Point place) {
        session_->Settle();
        const std::optional<desktop::Point> now = PlaceOf(find);
        if (!now) return ::testing::AssertionFailure() << what << " is not on the screen";
        if (now->x == place.x && now->y == place.y) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << " stands at " << now->x << "," << now->y << ", not at " << place.x << ","
               << place.y << " where it was";
    }
};

// After セット, after チョイス (first and second), after ◆ and ◆, the main window keeps the
// keyboard: Down or Up then チョイス chooses the set of the next row, or the set chosen already.
TEST_P(KeyboardAndPlaces, TheMainWindowKeepsTheKeyboardThroughItsCommands) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder main = [&] { return MainWindow(); };
    Generate();
    ASSERT_TRUE(HasKeyboard("the main window after セット", main));

    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    ASSERT_TRUE(ShowsWhole("the choice window after チョイス", [&] { return ChoiceWindow(); }));
    ASSERT_TRUE(HasKeyboard("the main window after チョイス", main));

    ASSERT_TRUE(KeyInMain("Down"));
    ASSERT_TRUE(ChoosesANewSet("Down, then a second click on チョイス"));
    ASSERT_TRUE(HasKeyboard("the main window after a second チョイス", main));

    // Back to the first set, which is chosen already: the message says so.
    ASSERT_TRUE(KeyInMain("Up"));
    ASSERT_TRUE(Once(
        "Up, then a click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
        [&] { return Dialog().has_value(); }))
        << "the selection did not go back to the first set";
    ASSERT_TRUE(Once(
        "Return in the message box", [&] { return Key("Return", [&] { return Dialog(); }); },
        [&] { return !Dialog(); }));
    ASSERT_TRUE(HasKeyboard("the main window after the message box", main));

    // ◆ hides the choice window, ◆ shows it again.
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return !ChoiceWindow(); }));
    ASSERT_TRUE(HasKeyboard("the main window after ◆ hid the choice window", main));
    ASSERT_TRUE(Once(
        "a second click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return ChoiceWindow().has_value(); }));
    ASSERT_TRUE(ShowsWhole("the choice window after ◆ ◆", [&] { return ChoiceWindow(); }));
    ASSERT_TRUE(HasKeyboard("the main window after ◆ showed the choice window", main));
    ASSERT_TRUE(KeyInMain("Down"));
    ASSERT_TRUE(KeyInMain("Down"));
    EXPECT_TRUE(ChoosesANewSet("Down twice, then チョイス"));
}

// A jump-and-choice run shows the choice window at every set it adds; the keyboard stays in the
// main window, whose list Up or Down then moves.
TEST_P(KeyboardAndPlaces, AJumpAndChoiceRunLeavesTheKeyboardInTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder main = [&] { return MainWindow(); };
    Generate();
    ASSERT_TRUE(Once(
        "a click on ジャンプ&チョイス", [&] { return Click(InMain("JumpChoiceButton")); },
        [&] { return ChoiceWindow().has_value(); }));
    ASSERT_TRUE(ShowsWhole("the choice window after a jump-and-choice run",
                           [&] { return ChoiceWindow(); }));
    ASSERT_TRUE(HasKeyboard("the main window after a jump-and-choice run", main));
    const desktop::Rect list = MainControl("StrGrid");
    const auto rows = [&] {
        const auto window = MainWindow();
        return window ? session_->Pixels(window->id, list) : std::vector<unsigned long>{};
    };
    // The run leaves the selection on a row drawn at random, the list's last one among them, from
    // which Down goes nowhere; from any row but the first that shows, Up goes one row up.
    session_->Settle();
    const std::optional<int> selected = SelectedListRow();
    ASSERT_TRUE(selected) << "no selected row shows in the main list";
    const std::string key = *selected == 0 ? "Down" : "Up";
    const std::vector<unsigned long> before = rows();
    ASSERT_TRUE(KeyInMain(key));
    EXPECT_TRUE(desktop::WaitUntil([&] { return rows() != before; }))
        << key << " did not move the main list's selection";
}

// The scenarios whose outcome depends on the program: what fits on a narrow screen.
class KeyboardAndPlacesForEachProgram : public KeyboardAndPlaces {};

// On a screen 1024 pixels wide some window managers put the winning-numbers window over the main
// window's right-hand commands; a generation run shows it, and leaves the main window whole, in
// front and with the keyboard, so that マッチング, セーブ, ロード and ◆ are there without a click.
TEST_P(KeyboardAndPlacesForEachProgram, AGenerationRunLeavesTheMainWindowWholeOnANarrowScreen) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    const Finder main = [&] { return MainWindow(); };
    Generate();
    EXPECT_TRUE(ShowsWhole("the main window after セット", main));
    EXPECT_TRUE(HasKeyboard("the main window after セット", main));
}

// The programs whose ◆ never places the choice window (ミニロト).
class DrawerLeavingThePlace : public KeyboardAndPlaces {};

std::vector<Desktop> DesktopsWhereTheDrawerLeavesThePlace() {
    std::vector<Desktop> desktops;
    for (const Desktop& desktop : EveryDesktop()) {
        if (!desktop.program.profile().drawer_places_choice_window) desktops.push_back(desktop);
    }
    return desktops;
}

// Dragged by the player, the choice window stands where it was after every ◆ ◆.
TEST_P(DrawerLeavingThePlace, TheChoiceWindowStandsWhereThePlayerPutIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder choice = [&] { return ChoiceWindow(); };
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return choice().has_value(); }));
    const std::optional<desktop::Point> place = Drag("the choice window", choice, 100, 197);
    ASSERT_TRUE(place);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("◆ ◆ number " + std::to_string(round));
        ASSERT_TRUE(Once(
            "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
            [&] { return !choice(); }));
        ASSERT_TRUE(Once(
            "a second click on ◆", [&] { return Click(InMain("DrawerButton")); },
            [&] { return choice().has_value(); }));
        ASSERT_TRUE(StandsAt("the choice window after ◆ ◆", choice, *place));
    }
}

INSTANTIATE_TEST_SUITE_P(desktop, KeyboardAndPlaces,
                         ::testing::ValuesIn(EachManagerWithOneProgram(1)),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, KeyboardAndPlacesForEachProgram,
                         ::testing::ValuesIn(EveryDesktop()),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, DrawerLeavingThePlace,
                         ::testing::ValuesIn(DesktopsWhereTheDrawerLeavesThePlace()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace desktop_test
