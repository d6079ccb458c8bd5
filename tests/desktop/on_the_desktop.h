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
#include <thread>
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

// Each program under each window manager: for a scenario whose outcome depends on the program
// (the sizes and places of its windows, ◆ in vorel5, what fits on a narrow screen).
inline std::vector<Desktop> EveryDesktop() {
    std::vector<Desktop> desktops;
    for (WindowManager manager : desktop::kWindowManagers) {
        for (const Program& program : kPrograms) desktops.push_back({manager, program});
    }
    return desktops;
}

// Each window manager with one program: for a scenario whose outcome does not depend on the
// program. The programs take turns over the managers, and `turn` shifts them, so that over the
// scenarios each program meets every manager.
inline std::vector<Desktop> EachManagerWithOneProgram(int turn) {
    std::vector<Desktop> desktops;
    int at = turn;
    for (WindowManager manager : desktop::kWindowManagers) {
        desktops.push_back({manager, kPrograms[at++ % std::size(kPrograms)]});
    }
    return desktops;
}

// The session the tests of one process share in turn, where the next test asks for the same
// screen under the same window manager: the server and the manager stay, and the program starts
// anew. CTest runs each window manager's tests in processes of their own.
inline std::unique_ptr<Session>& SharedSession() {
    static std::unique_ptr<Session> session;
    return session;
}

// How long a window that has the keyboard must keep it once the desktop has settled: longer than
// the platform takes to tell the program that the keyboard has left it (Qt waits for the keyboard
// to come back before it takes the program for left: 100 ms in Debian 12's Qt, seen in the
// program's own record of its focus), after which the program may act on that, with no event that
// a test could wait for.
constexpr std::chrono::milliseconds kKeepsFor{500};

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

    // Starts the program on a screen of the given size under the window manager: in the session
    // the test has, or one an earlier test left, where it has that screen and runs that manager
    // still (the program there is ended first), or else in a new one. The program is up when its
    // main window and the winning-numbers window show.
    void Open(int width = 1280, int height = 1024) {
        other_program_ = 0;
        const auto fits = [&](const std::unique_ptr<Session>& session) {
            return session != nullptr && session->Screen().width == width &&
                   session->Screen().height == height && session->Manager() == Manager() &&
                   session->RunsItsFirstManager();
        };
        if (!fits(session_))
            session_ = fits(SharedSession()) ? std::move(SharedSession()) : nullptr;
        SharedSession().reset();
        std::string error;
        if (session_ != nullptr) {
            ASSERT_TRUE(session_->EndProgram(error)) << error;
        } else {
            session_ = Session::Start(width, height, Manager(), error);
            ASSERT_TRUE(session_) << error;
        }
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

    // A session that served the test without a failure, under the manager it started with,
    // serves the next test of the process that asks for its screen.
    void TearDown() override {
        if (session_ != nullptr && !HasFailure() && session_->RunsItsFirstManager()) {
            SharedSession() = std::move(session_);
        }
        session_.reset();
    }

    // A message box carries the main window's title too.
    std::optional<ProgramWindow> MainWindow() {
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.title == Game().main_window_title && !window.dialog) return window;
        }
        return std::nullopt;
    }
    std::optional<ProgramWindow> InfoWindow() { return session_->Find(info_layout::kTitle); }
    std::optional<ProgramWindow> ChoiceWindow() { return session_->Find(choice_layout::kTitle); }
    std::optional<ProgramWindow> AboutBox() { return session_->Find(kAboutMenuText); }
    // The draw entry and hit list windows have an empty title; their sizes tell them apart.
    std::optional<ProgramWindow> DrawEntryWindow() {
        return session_->FindUntitled(match_layout::ForGame(Game()).window_width,
                                      match_layout::kWindowHeight);
    }
    std::optional<ProgramWindow> HitWindow() {
        return session_->FindUntitled(hit_layout::ForGame(Game()).window_width,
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

    // Holds the window manager back, or lets it go (and waits until it has answered all that
    // came): see Session::HoldBackTheWindowManager.
    ::testing::AssertionResult HoldBack(bool held) {
        if (session_->HoldBackTheWindowManager(held)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (held ? "the window manager could not be held back"
                        : "the window manager did not answer once let go")
               << session_->Log();
    }

    // Holds the program back, or lets it go (and waits until it has answered all that came): see
    // Session::HoldBackTheProgram.
    ::testing::AssertionResult HoldBackTheProgram(bool held) {
        if (session_->HoldBackTheProgram(held)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (held ? "the program could not be held back"
                                                      : "the program did not answer once let go")
                                             << session_->Log();
    }

    // The player minimises the choice window on the screen (as with its title bar's button), and
    // the window manager has done so.
    ::testing::AssertionResult MinimiseTheChoiceWindow() {
        return Minimise("the choice window", [&] { return ChoiceWindow(); });
    }
    // The player minimises the window, and the window manager has done so.
    ::testing::AssertionResult Minimise(const std::string& what, const Finder& find) {
        const auto shown = find();
        if (!shown) return ::testing::AssertionFailure() << what << " is gone";
        return Once(
            "minimising " + what,
            [&] {
                session_->Minimise(shown->id);
                return ::testing::AssertionSuccess();
            },
            [&] {
                const auto now = find();
                return now && now->minimised;
            });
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
               << session_->WindowsOver(target->window) << "; "
               << session_->HowTheScreenShows(target->window);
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
    std::vector<unsigned long> RunCaption() { return MainControlPixels("SetText"); }
    // What a control of the main window shows; nothing while the main window is not there.
    std::vector<unsigned long> MainControlPixels(const char* control) {
        const auto main = MainWindow();
        if (!main) return {};
        return session_->Pixels(main->id, MainControl(control));
    }
    // Whether the pixels show anything drawn: not all of one colour.
    static bool Drawn(const std::vector<unsigned long>& pixels) {
        return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) !=
               pixels.end();
    }

    // ---- At once, the keyboard and the stacking ----

    // Waits, looking often, until the window shows: mapped, drawn by the program (a window only
    // framed by the window manager, its inside one colour still, is nothing a player can see and
    // aim at yet), and on the screen as drawn (a compositing manager paints it later, and mutter
    // zooms it in first). That is the moment a player acting at once acts.
    ::testing::AssertionResult ComesUp(const std::string& what, const Finder& find) {
        const bool mapped = desktop::WaitUntil(
            [&] {
                const auto window = find();
                return window && window->mapped && !window->minimised &&
                       Drawn(session_->Pixels(
                           window->id, {0, 0, window->content.width, window->content.height})) &&
                       session_->ScreenShows(window->id);
            },
            desktop::kDeadline, desktop::kQuickPollInterval);
        if (mapped) return ::testing::AssertionSuccess();
        const auto window = find();
        const std::string how = !window             ? "it is not there"
                                : window->minimised ? "it is minimised"
                                : !window->mapped   ? "it is not mapped"
                                : !Drawn(session_->Pixels(window->id, {0, 0, window->content.width,
                                                                       window->content.height}))
                                    ? "the program has not drawn it"
                                    : session_->HowTheScreenShows(window->id);
        return ::testing::AssertionFailure()
               << what << " never came up (" << how << ")" << session_->Log();
    }

    // A click at the target as soon as its window lies under the pointer there.
    ::testing::AssertionResult ClickAtOnce(const Aim& aim) {
        const bool clicked = desktop::WaitUntil(
            [&] {
                const std::optional<Target> target = aim();
                return target &&
                       session_->ClickAtOnce(target->window, target->point.x, target->point.y);
            },
            desktop::kDeadline, desktop::kQuickPollInterval);
        if (clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the point to click never came under the pointer";
    }

    // A click on the window's title bar as soon as its frame lies under the pointer there.
    ::testing::AssertionResult ClickTitleBarAtOnce(const std::string& what, const Finder& find) {
        const bool clicked = desktop::WaitUntil(
            [&] {
                const auto window = find();
                return window && window->mapped && session_->ClickTitleBar(window->id);
            },
            desktop::kDeadline, desktop::kQuickPollInterval);
        if (clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the title bar of " << what << " never came under the pointer";
    }

    // The window that has the keyboard, as a failure's message names it.
    std::string KeyboardHolder() {
        const desktop::XWindow active = session_->ActiveWindow();
        if (active == 0) return "no window";
        if (active == other_program_) return "the other program's window";
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.id == active) return "\"" + window.title + "\"";
        }
        return "a window not of the program";
    }

    // Whether the window has the keyboard once the desktop has settled, and keeps it for a while
    // after (see kKeepsFor): nothing the program or the window manager still does takes it away.
    ::testing::AssertionResult KeepsTheKeyboard(const std::string& what,
                                                const std::function<desktop::XWindow()>& window) {
        if (!session_->Settle()) {
            return ::testing::AssertionFailure() << "the windows kept changing" << session_->Log();
        }
        using Clock = std::chrono::steady_clock;
        const auto settled = Clock::now();
        do {
            if (!session_->HasKeyboard(window())) {
                return ::testing::AssertionFailure()
                       << what << " has no keyboard "
                       << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() -
                                                                                settled)
                              .count()
                       << " ms after the desktop had settled; " << KeyboardHolder() << " has it";
            }
            std::this_thread::sleep_for(desktop::kPollInterval);
        } while (Clock::now() - settled < kKeepsFor);
        if (!session_->Settle() || !session_->HasKeyboard(window())) {
            return ::testing::AssertionFailure()
                   << what << " lost the keyboard to " << KeyboardHolder() << session_->Log();
        }
        return ::testing::AssertionSuccess();
    }

    // Whether the choice window is on the screen: mapped (a minimised window counts as not).
    bool ChoiceWindowOnTheScreen() {
        return Mapped([&] { return ChoiceWindow(); });
    }
    // The choice window on the screen beside the main window: brought by ◆ where it is not.
    ::testing::AssertionResult ChoiceWindowBesideTheMainWindow() {
        if (ChoiceWindowOnTheScreen()) return ::testing::AssertionSuccess();
        return Once(
            "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
            [&] { return ChoiceWindowOnTheScreen(); });
    }
    // The second row of the choice window's list, below its heading: where a click or a key lands
    // in that list.
    Aim ChoiceList() {
        return In([this] { return ChoiceWindow(); },
                  {choice_layout::kListLeft, choice_layout::kListTop, 60, 60},
                  desktop::Point{30, 33});
    }

    // Whether the window is there and mapped, from one look: a window may go between two looks.
    static bool Mapped(const Finder& find) {
        const auto window = find();
        return window && window->mapped;
    }

    // The window's id, looked up anew at each call; 0 while there is no such window.
    static std::function<desktop::XWindow()> IdOf(const Finder& find) {
        return [find] {
            const auto window = find();
            return window ? window->id : desktop::XWindow{0};
        };
    }

    // Starts a record of the stacking.
    std::unique_ptr<desktop::StackingRecord> Record() {
        std::string error;
        std::unique_ptr<desktop::StackingRecord> record = session_->StartRecording(error);
        EXPECT_TRUE(record) << error;
        return record;
    }

    // Brings the main window in front of the program's other windows by a click on its title
    // bar, unless it stands there: a window above it before a command shows is not the command's.
    ::testing::AssertionResult MainWindowInFront() {
        const auto in_front = [&] {
            const auto main = MainWindow();
            if (!main) return false;
            for (const ProgramWindow& window : session_->Windows()) {
                if (window.id != main->id && window.mapped &&
                    !session_->StandsAbove(main->id, window.id)) {
                    return false;
                }
            }
            return true;
        };
        if (session_->Settle() && in_front()) return ::testing::AssertionSuccess();
        return Once(
            "a click on the main window's title bar",
            [&] {
                const auto main = MainWindow();
                if (!main) return ::testing::AssertionFailure() << "the main window is gone";
                if (session_->ClickTitleBar(main->id)) return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure() << "its title bar is not under the pointer";
            },
            in_front);
    }
    // A click on セット once its caption shows (the program is ready for it); `idle` is then what
    // the caption shows while no run goes on.
    ::testing::AssertionResult ClickOnSet(std::vector<unsigned long>& idle) {
        if (!desktop::WaitUntil([&] { return Drawn(idle = RunCaption()); })) {
            return ::testing::AssertionFailure() << "the caption \"セット\" never showed";
        }
        return Click(InMain("SetButton"));
    }
    // Whether a generation run has ended: the list's first row shows a set and the run's caption
    // is back at `idle`. The program puts a repainted window on the screen a part at a time, so
    // a look between two parts can find the caption at rest while the run's first sets come in:
    // only what still holds once the program has answered (RunEnds) tells the end.
    bool RunAtRest(const std::vector<unsigned long>& idle) {
        return Drawn(FirstListedSet()) && RunCaption() == idle;
    }
    ::testing::AssertionResult RunEnds(const std::vector<unsigned long>& idle) {
        if (HoldsOnceSettled([&] { return RunAtRest(idle); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the generation run never ended" << session_->Log();
    }
    // Makes the sets that the commands work on: a generation run, done once it has ended. Some
    // commands (マッチング, and ジャンプ&チョイス until the fiftieth set) are disabled while the
    // run goes on, and a click on them then does nothing.
    void Generate() {
        std::vector<unsigned long> idle;
        ASSERT_TRUE(Once(
            "a click on セット", [&] { return ClickOnSet(idle); },
            [&] { return Drawn(FirstListedSet()); }));
        ASSERT_TRUE(RunEnds(idle));
    }

    // The rows of the main list as its pixels show them, in a column just left of its cells'
    // texts: each row ends in a grey grid line and shows its stripe colour (pale blue and white
    // in turn) or, in the selected row, the selection's colour over it.
    struct ListedRows {
        int first_top = 0;            // the top of the first row shown, in the list
        int height = 0;               // each row's, its grid line included
        std::optional<int> selected;  // counted from the first row shown
    };
    std::optional<ListedRows> MainListRows() {
        constexpr unsigned long kGridLine = 0xD0D0D0;
        const auto main = MainWindow();
        if (!main || !main->mapped) return std::nullopt;
        const desktop::Rect list = MainControl("StrGrid");
        // Within the list's frame, a pixel wide, and left of the texts, two pixels into a cell.
        const std::vector<unsigned long> column =
            session_->Pixels(main->id, {list.left + 2, list.top, 1, list.height});
        std::vector<int> grid;
        for (size_t y = 0; y < column.size(); ++y) {
            if (column[y] == kGridLine) grid.push_back(static_cast<int>(y));
        }
        if (grid.size() < 3) return std::nullopt;
        const int height = grid[1] - grid[0];
        for (size_t row = 1; row < grid.size(); ++row) {
            if (grid[row] - grid[row - 1] != height) return std::nullopt;
        }
        ListedRows rows{grid[0] - height + 1, height, std::nullopt};
        // The first row shown is an even or an odd row of the list (it may be scrolled): under
        // the right one, every row but the selected one shows its stripe colour.
        for (int first = 0; first < 2; ++first) {
            std::vector<int> unlike;
            for (size_t row = 0; row < grid.size(); ++row) {
                const unsigned long colour = column[static_cast<size_t>(grid[row] - height / 2)];
                if (colour != game::RowStripeColour(static_cast<int>(row) + first)) {
                    unlike.push_back(static_cast<int>(row));
                }
            }
            if (unlike.size() <= 1) {
                if (!unlike.empty()) rows.selected = unlike.front();
                return rows;
            }
        }
        return std::nullopt;
    }
    // The rows of the main list as they show once the program has answered: a look while a
    // repaint is put on the screen may find one row of it new and the next old.
    std::optional<ListedRows> MainListRowsShown() {
        std::optional<ListedRows> rows;
        HoldsOnceSettled([&] { return (rows = MainListRows()).has_value(); });
        return rows;
    }
    // The selected row of the main list, counted from the first row it shows; nothing when no
    // selected row shows.
    std::optional<int> SelectedListRow() {
        const std::optional<ListedRows> rows = MainListRows();
        return rows ? rows->selected : std::nullopt;
    }
    // How many rows of the choice list show a set: dark text in their first cell. The choice list
    // has the main list's text size, so its rows the main list's height; they begin below its
    // heading, whose shading changes from pixel to pixel, where a colour first stands a row high
    // in a column just left of the cells' texts.
    std::optional<int> ChosenRowsShown() {
        const std::optional<ListedRows> main_rows = MainListRows();
        const auto choice = ChoiceWindow();
        if (!main_rows || !choice || !choice->mapped) return std::nullopt;
        const int height = main_rows->height;
        const std::vector<unsigned long> column = session_->Pixels(
            choice->id,
            {choice_layout::kListLeft + 2, choice_layout::kListTop, 1, choice_layout::kListHeight});
        std::optional<int> first_top;
        for (size_t y = 1, run = 1; y < column.size() && !first_top; ++y) {
            run = column[y] == column[y - 1] ? run + 1 : 1;
            if (static_cast<int>(run) == height - 1) first_top = static_cast<int>(y + 1 - run);
        }
        if (!first_top) return std::nullopt;
        auto dark = [](unsigned long pixel) {
            return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 0x80;
        };
        int count = 0;
        for (;; ++count) {
            const int top = *first_top + count * height;
            if (top + height > choice_layout::kListHeight) break;
            const std::vector<unsigned long> cell = session_->Pixels(
                choice->id,
                {choice_layout::kListLeft + 3, choice_layout::kListTop + top + 1, 20, height - 2});
            if (std::none_of(cell.begin(), cell.end(), dark)) break;
        }
        return count;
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
    // Whether `is` comes to hold, and still holds once the program and the window manager are
    // done: a window manager may restack a window just after it maps it. On a loaded machine the
    // program's answer may pause for longer than the desktop's quiet while settling, so a state
    // that holds when the desktop has settled counts, and one that holds only in passing does not.
    bool HoldsOnceSettled(const std::function<bool()>& is) {
        const auto end = std::chrono::steady_clock::now() + desktop::kDeadline;
        auto left = [&] {
            return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                end - std::chrono::steady_clock::now()),
                            std::chrono::milliseconds(0));
        };
        while (desktop::WaitUntil(is, left())) {
            if (session_->Settle(left()) && is()) return true;
            if (left().count() == 0) break;
        }
        return false;
    }
    // Whether the window comes to be as `is` says, held once settled; if not, how it shows.
    ::testing::AssertionResult Comes(const std::string& what, const std::function<bool()>& is,
                                     const Finder& find) {
        if (HoldsOnceSettled(is)) return ::testing::AssertionSuccess();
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

    // Whether the window comes to have the keyboard, and still has it once the program and the
    // window manager are done: the keyboard goes back to the window where the player works only
    // after the window manager has handled the show, later on a busy machine.
    ::testing::AssertionResult HasKeyboard(const std::string& what, const Finder& find) {
        const auto has_it = [&] {
            const auto window = find();
            return window && session_->ActiveWindow() == window->id;
        };
        if (desktop::WaitUntil(has_it)) {
            session_->Settle();
            if (has_it()) return ::testing::AssertionSuccess();
        }
        if (!find()) return ::testing::AssertionFailure() << what << " is not there";
        std::string holder = "no window of the program";
        for (const ProgramWindow& other : session_->Windows()) {
            if (other.id == session_->ActiveWindow()) holder = "\"" + other.title + "\"";
        }
        return ::testing::AssertionFailure() << what << " has no keyboard; " << holder << " has";
    }

    // The count label of the choice window, which says how many sets are chosen.
    std::vector<unsigned long> ChoiceCount() {
        const auto choice = ChoiceWindow();
        if (!choice || !choice->mapped) return {};
        return session_->Pixels(choice->id, {20, 5, 200, 14});
    }

    // A key the player presses in the main list, which must have the keyboard.
    ::testing::AssertionResult KeyInMain(const std::string& key_name) {
        const ::testing::AssertionResult main_has_it =
            HasKeyboard("the main window", [&] { return MainWindow(); });
        if (!main_has_it)
            return ::testing::AssertionFailure() << key_name << ": " << main_has_it.message();
        session_->PressKey(key_name);
        return ::testing::AssertionSuccess();
    }

    // チョイス once with the set that the main list's selection holds now, which is not chosen yet:
    // the choice window counts one set more, and no message says the set is chosen already.
    ::testing::AssertionResult ChoosesANewSet(const std::string& action) {
        const std::vector<unsigned long> count = ChoiceCount();
        ::testing::AssertionResult chosen = Once(
            action, [&] { return Click(InMain("ChoiceButton")); },
            [&] { return Dialog().has_value() || ChoiceCount() != count; });
        if (!chosen) return chosen;
        if (Dialog()) {
            return ::testing::AssertionFailure()
                   << action << " chose a set chosen already: the selection never moved";
        }
        return ::testing::AssertionSuccess();
    }

    // A window's place on the screen: where its client area stands.
    std::optional<desktop::Point> PlaceOf(const Finder& find) {
        const auto window = find();
        if (!window || !window->mapped) return std::nullopt;
        return desktop::Point{window->content.left, window->content.top};
    }

    // Drags the window by its title bar by the offset, and returns where it then stands.
    std::optional<desktop::Point> Drag(const std::string& what, const Finder& find, int dx,
                                       int dy) {
        session_->Settle();
        const std::optional<desktop::Point> before = PlaceOf(find);
        const auto window = find();
        if (!before || !window) {
            ADD_FAILURE() << what << " is not there to drag";
            return std::nullopt;
        }
        // Once its title bar lies under the pointer and the screen shows it.
        if (!desktop::WaitUntil([&] { return session_->DragByTitleBar(window->id, dx, dy); })) {
            ADD_FAILURE() << "the title bar of " << what << " is not under the pointer";
            return std::nullopt;
        }
        const bool moved = desktop::WaitUntil([&] {
            const auto now = PlaceOf(find);
            return now && (now->x != before->x || now->y != before->y);
        });
        if (!moved) {
            ADD_FAILURE() << "dragging " << what << " by " << dx << "," << dy << " from "
                          << before->x << "," << before->y << " moved it not" << session_->Log();
            return std::nullopt;
        }
        session_->Settle();
        return PlaceOf(find);
    }

    // A player's action and what it brings.
    struct Step {
        std::string action;
        Action act;
        std::function<bool()> brought;
    };
    // A control of the window at its place in the window's client area.
    Aim InWindow(const Finder& find, const game::Bounds& bounds) {
        return In(find, {bounds.left, bounds.top, bounds.width, bounds.height});
    }

    // The draw entered from the keyboard and confirmed: the hit list window comes up.
    void EnterADraw() {
        ASSERT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return DrawEntryWindow().has_value(); }));
        ASSERT_TRUE(HasKeyboard("the draw entry window", [&] { return DrawEntryWindow(); }));
        for (int n = 1; n <= Game().numbers_per_set + Game().bonus_numbers; ++n) {
            if (n > 1) session_->PressKey("Tab");
            session_->Type((n < 10 ? "0" : "") + std::to_string(n));
        }
        ASSERT_TRUE(Once(
            "Return in the draw entry window",
            [&] { return Key("Return", [&] { return DrawEntryWindow(); }); },
            [&] { return HitWindow().has_value(); }));
    }

    // Says, in the test's output and its record, which step the window manager leaves no room
    // for, and why.
    void LeaveOut(const std::string& step, const std::string& reason) {
        RecordProperty("left_out", step + ": " + reason);
        std::printf("Left out under %s: %s (%s)\n", desktop::NameOf(Manager()), step.c_str(),
                    reason.c_str());
    }

    // The spells or places of a window in a record of the stacking that a player sees: those
    // that are the window manager's own, as it takes a new window into its frame, are left out
    // from `step`, with the reason. Every other one stays.
    template <class Item>
    std::vector<Item> Seen(std::vector<Item> items, const std::string& step) {
        std::vector<std::string> reasons;
        std::erase_if(items, [&](const Item& item) {
            const std::optional<std::string> reason = desktop::ManagersOwnFraming(Manager(), item);
            if (reason && std::find(reasons.begin(), reasons.end(), *reason) == reasons.end()) {
                reasons.push_back(*reason);
            }
            return reason.has_value();
        });
        for (const std::string& reason : reasons) LeaveOut(step, reason);
        return items;
    }

    std::unique_ptr<Session> session_;
    desktop::XWindow other_program_ = 0;  // another program's window, where a scenario opens one
};

}  // namespace desktop_test
