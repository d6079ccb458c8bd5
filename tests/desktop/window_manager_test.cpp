// Each real program under xfwm4, the window manager of the Xfce desktop, on a virtual X server:
// every window the program shows comes up whole and in front, and a click on a window brings it
// in front. Clicks and keys go through the X server as a player's do, and what shows is read from
// the server's stacking order, so the window manager's own rules for each kind of window apply.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/menu_bar.h"
#include "game/game_profile.h"
#include "match/match_layout.h"
#include "tests/desktop/x_session.h"
#include "windows/choice/choice_layout.h"
#include "windows/hits/hit_layout.h"
#include "windows/info/info_layout.h"
#include "windows/main/mainform_layout_table.h"

namespace {

using desktop::ProgramWindow;
using desktop::Session;
using game::GameProfile;

struct Program {
    const char* name;
    const GameProfile& (*profile)();
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

const Program kPrograms[] = {
    {"vorel7", &GameProfile::Vorel7},
    {"vorel6", &GameProfile::Vorel6},
    {"vorel5", &GameProfile::Vorel5},
};

// How long one click waits for what it should bring before it is tried again: a command is
// disabled until the first generated set is in the list.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::milliseconds kClickAnswer{15000};
#else
constexpr std::chrono::milliseconds kClickAnswer{5000};
#endif

// A window found again at every look: its place and stacking change under the window manager.
using Finder = std::function<std::optional<ProgramWindow>()>;

class UnderXfwm4 : public ::testing::TestWithParam<Program> {
  protected:
    const GameProfile& Game() const { return GetParam().profile(); }

    // Starts an X server of the given size, the window manager and the program; the program is
    // up when its main window and the winning-numbers window show.
    void Open(int width = 1280, int height = 1024) {
        std::string error;
        session_ = Session::Start(width, height, error);
        ASSERT_TRUE(session_) << error;
        const std::string program = GetParam().name;
        const std::string draw_file = "match" + program.substr(program.size() - 1) + ".txt";
        ASSERT_TRUE(session_->StartProgram(std::string(VOREL_PROGRAM_FOLDER) + "/" + program,
                                           std::string(VOREL_SAMPLE_FOLDER) + "/" + draw_file,
                                           error))
            << error;
        ASSERT_TRUE(desktop::WaitUntil([&] {
            const auto main = MainWindow();
            const auto info = InfoWindow();
            return main && main->mapped && info && info->mapped;
        })) << "the program's windows did not come up"
            << session_->Log();
    }

    std::optional<ProgramWindow> MainWindow() { return session_->Find(Game().main_window_title); }
    std::optional<ProgramWindow> InfoWindow() { return session_->Find(info_layout::kTitle); }
    std::optional<ProgramWindow> ChoiceWindow() { return session_->Find(choice_layout::kTitle); }
    std::optional<ProgramWindow> AboutBox() { return session_->Find(kAboutMenuText); }
    // The draw entry and hit list windows have an empty title; their sizes tell them apart.
    std::optional<ProgramWindow> DrawEntryWindow() {
        return session_->Find(" ", match_layout::ForGame(Game()).window_width,
                              match_layout::kWindowHeight);
    }
    std::optional<ProgramWindow> HitWindow() {
        return session_->Find(" ", hit_layout::ForGame(Game()).window_width,
                              hit_layout::kWindowHeight);
    }
    std::optional<ProgramWindow> Dialog() {
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.dialog && window.mapped) return window;
        }
        return std::nullopt;
    }

    // Clicks a control of a window, given by its place in the window's content that starts
    // `content_top` pixels below the top of the client area: at `within` in the control, or in
    // its middle.
    void ClickIn(const ProgramWindow& window, const game::Bounds& control, int content_top = 0,
                 std::optional<desktop::Point> within = std::nullopt) {
        const desktop::Point point =
            within.value_or(desktop::Point{control.width / 2, control.height / 2});
        session_->Click(window.content.left + control.left + point.x,
                        window.content.top + content_top + control.top + point.y);
    }
    // Clicks a control of the main window, below its menu bar.
    void ClickMain(const char* control, std::optional<desktop::Point> within = std::nullopt) {
        const auto main = MainWindow();
        ASSERT_TRUE(main);
        const int menu_bar = main->content.height - Game().main_window_height;
        ClickIn(*main, mainform_layout::ForGame(mainform_layout::Find(control).bounds, Game()),
                menu_bar, within);
    }
    // Clicks a control of the main window until the condition holds.
    ::testing::AssertionResult ClickMainUntil(const char* control,
                                              const std::function<bool()>& condition) {
        const bool held = desktop::WaitUntil([&] {
            ClickMain(control);
            return desktop::WaitUntil(condition, kClickAnswer);
        });
        if (held) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "a click on " << control << " brought nothing" << session_->Log();
    }

    // Clicks a point of the window that shows, as near as can be to `wanted` (in its content).
    void ClickShownPart(const Finder& find, desktop::Point wanted) {
        const auto window = find();
        ASSERT_TRUE(window);
        const auto point = session_->ShownPoint(window->id, wanted);
        ASSERT_TRUE(point) << "no part of the window shows";
        session_->Click(point->x, point->y);
    }

    // Makes the sets that the commands work on.
    void Generate() {
        ClickMain("SetButton");
        ASSERT_TRUE(MainWindow());
    }

    // Whether the window shows whole, on the screen and under no other window, and still does a
    // moment later: a window manager may restack a window just after it maps it.
    ::testing::AssertionResult ShowsWhole(const std::string& what, const Finder& find) {
        auto whole = [&] {
            const auto window = find();
            return window && window->mapped && session_->ShownShare(window->id) == 1.0;
        };
        if (desktop::WaitUntil(whole)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (whole()) return ::testing::AssertionSuccess();
        }
        const auto window = find();
        if (!window) return ::testing::AssertionFailure() << what << " is not there";
        char share[16];
        std::snprintf(share, sizeof share, "%.0f %%", 100 * session_->ShownShare(window->id));
        return ::testing::AssertionFailure()
               << what << " shows " << share << (window->minimised ? ", minimised" : "")
               << "; above it: " << session_->WindowsOver(window->id);
    }

    std::unique_ptr<Session> session_;
};

TEST_P(UnderXfwm4, TheDrawEntryTheHitListAndAChosenSetComeUpWholeInFront) {
    Open();
    Generate();
    ASSERT_TRUE(ClickMainUntil("matchButton", [&] { return DrawEntryWindow().has_value(); }));
    ASSERT_TRUE(ShowsWhole("the draw entry window", [&] { return DrawEntryWindow(); }));

    // The draw goes in from the keyboard, field by field; Return confirms it.
    const int main_numbers = Game().numbers_per_set;
    for (int n = 1; n <= main_numbers + Game().bonus_numbers; ++n) {
        if (n > 1) session_->PressKey("Tab");
        session_->Type((n < 10 ? "0" : "") + std::to_string(n));
    }
    session_->PressKey("Return");
    ASSERT_TRUE(ShowsWhole("the hit list window", [&] { return HitWindow(); }));

    // A set chosen while the hit list window stands where the choice window opens.
    ASSERT_TRUE(ClickMainUntil("ChoiceButton", [&] { return ChoiceWindow().has_value(); }));
    ASSERT_TRUE(ShowsWhole("the choice window after チョイス", [&] { return ChoiceWindow(); }));

    // The hit list window clicked in front of it, and then another set chosen: the choice window,
    // already shown, comes in front again.
    // Its top right corner holds no control.
    ClickShownPart([&] { return HitWindow(); }, {hit_layout::ForGame(Game()).window_width - 3, 3});
    ASSERT_TRUE(ShowsWhole("the hit list window after a click on it", [&] { return HitWindow(); }));
    const auto covered = ChoiceWindow();
    ASSERT_TRUE(covered);
    ASSERT_LT(session_->ShownShare(covered->id), 1.0);
    ClickMain("StrGrid", desktop::Point{30, 50});  // a set a few rows down
    ClickMain("ChoiceButton");
    EXPECT_TRUE(
        ShowsWhole("the choice window after a second チョイス", [&] { return ChoiceWindow(); }));
}

TEST_P(UnderXfwm4, TheChoiceWindowComesUpWholeInFrontAfterItsDialogAndWhenMinimised) {
    Open();
    Generate();
    ASSERT_TRUE(ClickMainUntil("ChoiceButton", [&] { return ChoiceWindow().has_value(); }));
    ASSERT_TRUE(ShowsWhole("the choice window after チョイス before any ◆",
                           [&] { return ChoiceWindow(); }));

    // Its save dialog, cancelled.
    const auto choice = ChoiceWindow();
    ClickIn(*choice, choice_layout::ForGame(Game()).save_button);
    ASSERT_TRUE(ShowsWhole("the choice list's save dialog", [&] { return Dialog(); }));
    session_->PressKey("Escape");
    ASSERT_TRUE(desktop::WaitUntil([&] { return !Dialog(); })) << "the save dialog stays";
    ASSERT_TRUE(ShowsWhole("the choice window after its cancelled save dialog",
                           [&] { return ChoiceWindow(); }));

    // Minimised by the player: one ◆ brings it back.
    session_->Minimise(choice->id);
    ASSERT_TRUE(desktop::WaitUntil([&] { return ChoiceWindow()->minimised; }))
        << "the window manager did not minimise the choice window";
    ClickMain("DrawerButton");
    ASSERT_TRUE(
        ShowsWhole("the minimised choice window after one ◆", [&] { return ChoiceWindow(); }));

    // ◆ hides it and shows it again.
    ClickMain("DrawerButton");
    ASSERT_TRUE(desktop::WaitUntil([&] { return !ChoiceWindow(); })) << "◆ did not hide it";
    ClickMain("DrawerButton");
    EXPECT_TRUE(ShowsWhole("the choice window after ◆", [&] { return ChoiceWindow(); }));
}

TEST_P(UnderXfwm4, TheChoiceWindowAtTheFirstDrawerAndTheAboutBoxComeUpWholeInFront) {
    Open();
    ClickMain("DrawerButton");
    ASSERT_TRUE(
        ShowsWhole("the choice window after ◆ on a fresh start", [&] { return ChoiceWindow(); }));

    // The menu from its title in the menu bar, then the lower of its two items.
    const auto main = MainWindow();
    session_->Click(main->content.left + 20, main->content.top + 8);
    ASSERT_TRUE(desktop::WaitUntil([&] { return session_->PopUp().has_value(); })) << "no menu";
    const desktop::Rect menu = *session_->PopUp();
    session_->Click(menu.left + menu.width / 2, menu.top + menu.height * 3 / 4);
    EXPECT_TRUE(ShowsWhole("the About box", [&] { return AboutBox(); }));
}

// On a screen 1024 pixels wide the window manager moves the winning-numbers window onto the
// screen, over the main window's right-hand commands: a click on either window brings it in front.
TEST_P(UnderXfwm4, AClickBringsTheWindowInFrontOnANarrowScreen) {
    Open(1024, 768);
    const auto info = InfoWindow();
    ASSERT_TRUE(info);
    ClickShownPart([&] { return InfoWindow(); },
                   {info->content.width - 5, info->content.height - 5});
    ASSERT_TRUE(
        ShowsWhole("the winning-numbers window after a click on it", [&] { return InfoWindow(); }));
    const auto main = MainWindow();
    ASSERT_TRUE(main);
    ASSERT_LT(session_->ShownShare(main->id), 1.0) << "nothing covers the main window";

    ClickShownPart([&] { return MainWindow(); }, {4, main->content.height - 4});
    EXPECT_TRUE(ShowsWhole("the main window after a click on it", [&] { return MainWindow(); }));
}

INSTANTIATE_TEST_SUITE_P(Programs, UnderXfwm4, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
