#pragma once
// The real programs on a virtual X server under a real window manager, as a player meets them:
// one program under one window manager, the program's windows found again at every look, a
// player's actions done once and what they bring, and whether a window shows whole, stands in
// front or has the keyboard.

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include "app/menu_bar.h"
#include "game/game_profile.h"
#include "match/match_layout.h"
#include "tests/desktop/x_session.h"
#include "windows/choice/choice_layout.h"
#include "windows/hits/hit_layout.h"
#include "windows/info/info_layout.h"
#include "windows/main/mainform_layout_table.h"

namespace desktop_test {

using desktop::ProgramWindow;
using desktop::Session;
using desktop::WindowManager;
using game::GameProfile;

struct Program {
    const char* name;
    const GameProfile& (*profile)();
};

inline const Program kPrograms[] = {
    {"vorel7", &GameProfile::Vorel7},
    {"vorel6", &GameProfile::Vorel6},
    {"vorel5", &GameProfile::Vorel5},
};

// One program under one window manager.
struct Desktop {
    WindowManager manager;
    Program program;
};

inline std::string NameOf(const Desktop& desktop) {
    return std::string(desktop::NameOf(desktop.manager)) + "_" + desktop.program.name;
}

inline void PrintTo(const Desktop& desktop, std::ostream* out) {
    *out << NameOf(desktop);
}

inline std::vector<Desktop> EveryDesktop() {
    std::vector<Desktop> desktops;
    for (WindowManager manager : desktop::kWindowManagers) {
        for (const Program& program : kPrograms) desktops.push_back({manager, program});
    }
    return desktops;
}

// A window found again at every look: its place and stacking change under the window manager.
using Finder = std::function<std::optional<ProgramWindow>()>;

// A point of the screen to click, and the window that the click there is for.
struct Target {
    desktop::XWindow window = 0;
    desktop::Point point;
};
// A target found again at every look, nothing while its window is not there.
using Aim = std::function<std::optional<Target>()>;

// A player's action: whether it reached the program, and if not, why.
using Action = std::function<::testing::AssertionResult()>;

class OnTheDesktop : public ::testing::TestWithParam<Desktop> {
  protected:
    WindowManager Manager() const { return GetParam().manager; }
    const GameProfile& Game() const { return GetParam().program.profile(); }

    // Starts an X server of the given size, the window manager and the program; the program is
    // up when its main window and the winning-numbers window show.
    void Open(int width = 1280, int height = 1024) {
        std::string error;
        session_ = Session::Start(width, height, Manager(), error);
        ASSERT_TRUE(session_) << error;
        ASSERT_TRUE(session_->StartProgram(
            std::string(VOREL_PROGRAM_FOLDER) + "/" + GetParam().program.name,
            std::string(VOREL_SAMPLE_FOLDER) + "/" + Game().draw_history_file, error))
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

    // A player's action, done once, and what it should bring. The action waits until the program
    // and the window manager are done with what came before, so that it finds the windows where
    // they stay; done again, it would hide an action that the program lost.
    ::testing::AssertionResult Once(const std::string& action, const Action& act,
                                    const std::function<bool()>& brought) {
        if (!session_->Settle()) {
            return ::testing::AssertionFailure()
                   << "the windows kept changing before " << action << session_->Log();
        }
        const ::testing::AssertionResult reached = act();
        if (!reached) {
            return ::testing::AssertionFailure()
                   << action << ": " << reached.message() << session_->Log();
        }
        if (desktop::WaitUntil(brought)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << action << " brought nothing" << session_->Log();
    }

    // A click at the target, once the target's window lies under the pointer there. A click the
    // server would send elsewhere (another window lies over the point, or the window does not
    // show there yet) provably does not reach the window: it is not made, and the click waits.
    ::testing::AssertionResult Click(const Aim& aim) {
        std::optional<Target> target;
        const bool clicked = desktop::WaitUntil([&] {
            target = aim();
            return target && session_->ClickOn(target->window, target->point.x, target->point.y);
        });
        if (clicked) return ::testing::AssertionSuccess();
        if (!target) return ::testing::AssertionFailure() << "the window to click is not there";
        return ::testing::AssertionFailure()
               << "the point (" << target->point.x << ", " << target->point.y
               << ") of the window never came under the pointer; above the window: "
               << session_->WindowsOver(target->window);
    }
    // A key, once the window has the keyboard.
    ::testing::AssertionResult Key(const std::string& key_name, const Finder& find) {
        const bool active = desktop::WaitUntil([&] {
            const auto window = find();
            return window && session_->ActiveWindow() == window->id;
        });
        if (!active) return ::testing::AssertionFailure() << "the window never had the keyboard";
        session_->PressKey(key_name);
        return ::testing::AssertionSuccess();
    }

    // Where a control of the main window lies in its client area, below the menu bar.
    desktop::Rect MainControl(const char* control) {
        const auto main = MainWindow();
        const game::Bounds bounds =
            mainform_layout::ForGame(mainform_layout::Find(control).bounds, Game());
        const int menu_bar = main ? main->content.height - Game().main_window_height : 0;
        return {bounds.left, menu_bar + bounds.top, bounds.width, bounds.height};
    }
    // A control of a window at `within` in the control, or in its middle; the control's place is
    // in the window's client area.
    Aim In(const Finder& find, const desktop::Rect& control,
           std::optional<desktop::Point> within = std::nullopt) {
        return [=]() -> std::optional<Target> {
            const auto window = find();
            if (!window) return std::nullopt;
            const desktop::Point point =
                within.value_or(desktop::Point{control.width / 2, control.height / 2});
            return Target{window->id,
                          {window->content.left + control.left + point.x,
                           window->content.top + control.top + point.y}};
        };
    }
    Aim InMain(const char* control, std::optional<desktop::Point> within = std::nullopt) {
        return [=, this]() -> std::optional<Target> {
            return In([&] { return MainWindow(); }, MainControl(control), within)();
        };
    }
    // The point of the window that shows nearest to `wanted` (in its client area).
    Aim ShownPartOf(const Finder& find, desktop::Point wanted) {
        return [=, this]() -> std::optional<Target> {
            const auto window = find();
            if (!window) return std::nullopt;
            const auto point = session_->ShownPoint(window->id, wanted);
            if (!point) return std::nullopt;
            return Target{window->id, *point};
        };
    }

    // What the first row of the main list shows: a thin band through its texts.
    std::vector<unsigned long> FirstListedSet() {
        const desktop::Rect list = MainControl("StrGrid");
        const auto main = MainWindow();
        if (!main) return {};
        return session_->Pixels(main->id, {list.left + 4, list.top + 18, list.width - 24, 6});
    }
    // What the start/stop command's caption shows: "セット" in black while no generation run
    // goes on, "ストップ" in pink while one does.
    std::vector<unsigned long> RunCaption() {
        const auto main = MainWindow();
        if (!main) return {};
        return session_->Pixels(main->id, MainControl("SetText"));
    }
    // Makes the sets that the commands work on: a generation run, done once its caption is back
    // at "セット" and the list's first row shows a set. Some commands (マッチング, and
    // ジャンプ&チョイス until the fiftieth set) are disabled while the run goes on, and a click on
    // them then does nothing.
    void Generate() {
        auto drawn = [](const std::vector<unsigned long>& pixels) {
            return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) !=
                   pixels.end();
        };
        std::vector<unsigned long> idle;
        ASSERT_TRUE(Once(
            "a click on セット",
            [&] {
                if (!desktop::WaitUntil([&] { return drawn(idle = RunCaption()); })) {
                    return ::testing::AssertionFailure() << "the caption \"セット\" never showed";
                }
                return Click(InMain("SetButton"));
            },
            [&] { return drawn(FirstListedSet()) && RunCaption() == idle; }));
    }

    // Whether the window shows whole: on the screen and under no other window.
    bool Whole(const Finder& find) {
        const auto window = find();
        return window && window->mapped && session_->ShownShare(window->id) == 1.0;
    }
    // Whether the window is in front: no other window lies over what of it is on the screen.
    bool InFront(const Finder& find) {
        const auto window = find();
        return window && window->mapped && session_->UncoveredShare(window->id) == 1.0;
    }
    // Whether the window comes to be as `is` says, and still is once the program and the window
    // manager are done: a window manager may restack a window just after it maps it. On a loaded
    // machine the program's answer may pause for longer than the desktop's quiet while settling,
    // so a state that holds when the desktop has settled counts, and one that holds only in
    // passing does not.
    ::testing::AssertionResult Comes(const std::string& what, const std::function<bool()>& is,
                                     const Finder& find) {
        const auto end = std::chrono::steady_clock::now() + desktop::kDeadline;
        auto left = [&] {
            return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                end - std::chrono::steady_clock::now()),
                            std::chrono::milliseconds(0));
        };
        while (desktop::WaitUntil(is, left())) {
            if (session_->Settle(std::chrono::milliseconds(300), left()) && is()) {
                return ::testing::AssertionSuccess();
            }
            if (left().count() == 0) break;
        }
        const auto window = find();
        if (!window) return ::testing::AssertionFailure() << what << " is not there";
        char shares[64];
        std::snprintf(shares, sizeof shares, "%.0f %% (%.0f %% of its part on the screen)",
                      100 * session_->ShownShare(window->id),
                      100 * session_->UncoveredShare(window->id));
        return ::testing::AssertionFailure()
               << what << " shows " << shares << (window->minimised ? ", minimised" : "")
               << "; above it: " << session_->WindowsOver(window->id);
    }
    ::testing::AssertionResult ShowsWhole(const std::string& what, const Finder& find) {
        return Comes(
            what, [&] { return Whole(find); }, find);
    }
    ::testing::AssertionResult ShowsInFront(const std::string& what, const Finder& find) {
        return Comes(
            what, [&] { return InFront(find); }, find);
    }

    // A player's action, once, that should show a window; then whether that window shows whole.
    ::testing::AssertionResult ShowsWholeAfter(const std::string& action, const Action& act,
                                               const std::string& what, const Finder& find) {
        ::testing::AssertionResult shown = Once(action, act, [&] { return find().has_value(); });
        return shown ? ShowsWhole(what, find) : shown;
    }

    // Says, in the test's output and its record, which step the window manager leaves no room
    // for, and why.
    void LeaveOut(const std::string& step, const std::string& reason) {
        RecordProperty("left_out", step + ": " + reason);
        std::printf("Left out under %s: %s (%s)\n", desktop::NameOf(Manager()), step.c_str(),
                    reason.c_str());
    }

    std::unique_ptr<Session> session_;
};

}  // namespace desktop_test
