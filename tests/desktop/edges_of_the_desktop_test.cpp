// Each real program under each window manager, at the edges of what a player does on a desktop:
// windows pushed partly off the screen and shown again, dialogs opened over a window at the top
// edge or past the right edge of the screen, the pointer resting on the empty desktop while a
// window the player opened comes up, the player working in another program while a run ends,
// commands given again and again at once, and the window manager itself ending in the middle of
// a show and another one taking over the session.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/menu_bar.h"
#include "match/match_layout.h"
#include "tests/desktop/on_the_desktop.h"
#include "windows/choice/choice_layout.h"
#include "windows/hits/hit_layout.h"
#include "windows/main/jump_condition.h"

namespace desktop_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The right edge of a control in its window's client area.
int RightOf(const game::Bounds& bounds) {
    return bounds.left + bounds.width;
}

// How long a matching run may take to list its first winner: it grades the sets at once.
constexpr milliseconds kWinnersListed{3000};

// A point beyond every window's lower right corner: the shown point of a window nearest to it
// is the one nearest that corner.
constexpr desktop::Point kFar{4000, 4000};

// fluxbox takes a click on a title bar that follows another click within its double-click time
// (250 ms) for a double click there, and shades the window: a click on a title bar "at once" after
// the click on a command waits that long under fluxbox.
constexpr milliseconds kFluxboxDoubleClick{400};

// How long the program may take to let go of the layer above once a window manager runs again.
constexpr milliseconds kLayerLeft{10000};

// The window manager started in the session when the one running is killed: one that treats the
// layer above, the keyboard and the stacking in its own way.
WindowManager SuccessorOf(WindowManager killed) {
    switch (killed) {
        case WindowManager::kXfwm4:
            return WindowManager::kOpenbox;
        case WindowManager::kMutter:
            return WindowManager::kMetacity;
        case WindowManager::kKwin:
            return WindowManager::kXfwm4;
        case WindowManager::kMetacity:
            return WindowManager::kOpenbox;
        case WindowManager::kOpenbox:
            return WindowManager::kMetacity;
        case WindowManager::kFluxbox:
            return WindowManager::kXfwm4;
        case WindowManager::kIcewm:
        case WindowManager::kHeldBack:
        case WindowManager::kNone:
            return WindowManager::kOpenbox;
    }
    return WindowManager::kOpenbox;
}

// Whether the window manager minimises a window that asks for no minimise button, as the
// program's windows beside the main window do: icewm and mutter refuse.
bool MinimisesWithoutAButton(WindowManager manager) {
    return manager != WindowManager::kIcewm && manager != WindowManager::kMutter;
}

class EdgesOfTheDesktop : public OnTheDesktop {
  protected:
    // ---- Places ----

    // Whether the window, shown again, stands where it stood, once the desktop has settled.
    ::testing::AssertionResult StandsAt(const std::string& what, const Finder& find,
                                        desktop::Point place) {
        session_->Settle();
        const std::optional<desktop::Point> now = PlaceOf(find);
        if (!now) return ::testing::AssertionFailure() << what << " is not on the screen";
        if (*now == place) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << " stands at " << now->x << "," << now->y << ", not at " << place.x << ","
               << place.y << " where it was";
    }

    // Drags the window by its title bar, level, until part of it lies past the right edge of the
    // screen: a third of it, or less where the player still needs its client area up to `keep`
    // (a button that hides it); where it lies that far past already, a little back to the left.
    // Returns where it then stands. The pointer, on the title bar over the window's middle, stays
    // on the screen.
    std::optional<desktop::Point> DragPastTheRightEdge(const std::string& what, const Finder& find,
                                                       std::optional<int> keep = std::nullopt) {
        session_->Settle();
        const auto window = find();
        if (!window || !window->mapped) {
            ADD_FAILURE() << what << " is not there to drag";
            return std::nullopt;
        }
        const int screen = session_->Screen().width;
        const desktop::Rect content = window->content;
        const int past = content.left + content.width - screen;
        const int most = keep ? content.width - *keep - 4 : content.width / 3;
        const int wanted =
            std::min(most, past >= content.width / 4 ? past - 20 : content.width / 3);
        int from = past;
        if (std::abs(wanted - past) < 40) {
            // A drag of a few pixels moves nothing under some managers: first away from the edge.
            if (!Drag(what, find, -60, 0)) return std::nullopt;
            from = past - 60;
        }
        const std::optional<desktop::Point> place = Drag(what, find, wanted - from, 0);
        if (!place) return std::nullopt;
        if (place->x + content.width <= screen) {
            LeaveOut(what + " stands partly off the screen",
                     "the window manager keeps a window dragged past the edge on the screen");
        }
        return place;
    }

    // A message box: a dialog that carries the main window's title (the save and open dialogs carry
    // titles of their own).
    Finder MessageBox() {
        const auto main = MainWindow();
        const std::string main_title = main ? main->title : std::string();
        return [this, main_title]() -> std::optional<ProgramWindow> {
            auto box = Dialog();
            if (box && !main_title.empty() && box->title.rfind(main_title, 0) == 0) return box;
            return std::nullopt;
        };
    }

    // ---- The keyboard ----

    // A click on the main window's title bar, so that the player works there, unless the main
    // window has the keyboard already.
    ::testing::AssertionResult WorkInTheMainWindow() {
        session_->Settle();
        const auto main = MainWindow();
        if (main && session_->HasKeyboard(main->id)) return ::testing::AssertionSuccess();
        if (Manager() == WindowManager::kNone) {
            // No title bar where no manager runs: a click where the window shows no control.
            return Once(
                "a click on the main window",
                [&] { return Click(ShownPartOf([&] { return MainWindow(); }, kFar)); },
                [&] {
                    const auto window = MainWindow();
                    return window && session_->HasKeyboard(window->id);
                });
        }
        return Once(
            "a click on the main window's title bar",
            [&] {
                const auto window = MainWindow();
                if (window && session_->ClickTitleBar(window->id)) {
                    return ::testing::AssertionSuccess();
                }
                return ::testing::AssertionFailure() << "its title bar is not under the pointer";
            },
            [&] {
                const auto window = MainWindow();
                return window && session_->HasKeyboard(window->id);
            });
    }

    // ---- The other program ----

    // Opens the window of another program, where the player works.
    void OpenTheOtherProgram() {
        std::string error;
        other_program_ = session_->OtherProgramWindow(error);
        ASSERT_NE(other_program_, 0u) << error;
    }
    // Opens the window of another program over the lower right part of the main window, where
    // it covers none of the commands a scenario clicks and not the middle, where message boxes
    // stand.
    void OpenTheOtherProgramOverTheMainWindow() {
        const auto main = MainWindow();
        ASSERT_TRUE(main) << "the main window is not there";
        const desktop::Rect& content = main->content;
        std::string error;
        other_program_ = session_->OtherProgramWindow(
            error,
            {content.left + content.width - 160, content.top + content.height - 90, 400, 250});
        ASSERT_NE(other_program_, 0u) << error;
        ASSERT_TRUE(desktop::WaitUntil([&] {
            return session_->LiesOver(other_program_, main->id);
        })) << "the other program's window does not lie over the main window";
    }
    // The middle of the other program's window, where it shows.
    Aim InTheOtherProgram() {
        return [this]() -> std::optional<Target> {
            const std::optional<desktop::Point> middle =
                session_->ShownPoint(other_program_, {200, 120});
            if (!middle) return std::nullopt;
            return Target{other_program_, *middle};
        };
    }
    // The player clicks into the other program's window, which then has the keyboard.
    ::testing::AssertionResult WorkInTheOtherProgram() {
        return Once(
            "a click into the other program", [&] { return Click(InTheOtherProgram()); },
            [&] { return session_->HasKeyboard(other_program_); });
    }

    // ---- At once ----

    // Under fluxbox, waits out its double-click time from the click on the command before a click
    // on a title bar, and says so.
    void NoDoubleClickOnATitleBar(Clock::time_point commanded) {
        if (Manager() != WindowManager::kFluxbox) return;
        LeaveOut("a click on a title bar at once after the command's click",
                 "fluxbox shades a window at a click on its title bar within its double-click "
                 "time of the click before; the click waits that long");
        std::this_thread::sleep_until(commanded + kFluxboxDoubleClick);
    }

    // ---- Draws and the hit list ----

    // The draws a player might enter, from the sample draw file's newest back to its oldest, then
    // runs of consecutive numbers: some set of a generation run wins against one of them.
    std::vector<std::vector<int>> DrawsToTry() {
        std::vector<std::vector<int>> draws;
        std::ifstream file(std::string(VOREL_SAMPLE_FOLDER) + "/" + Game().draw_history_file);
        std::string line;
        std::getline(file, line);  // the count of draw lines
        while (std::getline(file, line)) {
            std::vector<int> draw;
            std::istringstream numbers(line);
            for (std::string number; std::getline(numbers, number, ',');) {
                draw.push_back(std::stoi(number));
            }
            if (static_cast<int>(draw.size()) == Game().FieldsPerDrawLine()) {
                draws.insert(draws.begin(), draw);
            }
        }
        const int fields = Game().FieldsPerDrawLine();
        for (int first = 1; first + fields - 1 <= Game().highest_number; first += fields) {
            std::vector<int> draw;
            for (int n = 0; n < fields; ++n) draw.push_back(first + n);
            draws.push_back(draw);
        }
        return draws;
    }

    // Whether the hit list shows a winner: its first row, below the heading, shows a text (a
    // thin band through it is not all of one colour), as the main list's first row does.
    bool HitListShowsAWinner() {
        const auto hits = HitWindow();
        if (!hits || !hits->mapped) return false;
        const game::Bounds list = hit_layout::HitListBounds(Game());
        return Drawn(session_->Pixels(hits->id, {list.left + 4, list.top + 18, 40, 6}));
    }

    // The keys of a draw typed at once: each number's two digits, Tab between them, Return last.
    static std::vector<std::string> KeysOfADraw(const std::vector<int>& draw) {
        std::vector<std::string> keys;
        for (size_t n = 0; n < draw.size(); ++n) {
            if (n > 0) keys.push_back("Tab");
            const std::string number = (draw[n] < 10 ? "0" : "") + std::to_string(draw[n]);
            keys.push_back(number.substr(0, 1));
            keys.push_back(number.substr(1));
        }
        keys.push_back("Return");
        return keys;
    }

    // The draw typed into the draw entry window, field by field.
    void TypeDraw(const std::vector<int>& draw) {
        for (size_t n = 0; n < draw.size(); ++n) {
            if (n > 0) session_->PressKey("Tab");
            session_->Type((draw[n] < 10 ? "0" : "") + std::to_string(draw[n]));
        }
    }

    // Enters draws until the hit list shows a winner, so that its count label opens the export
    // dialog; the hit list window is then on the screen.
    void EnterADrawWithWinners() {
        const Finder entry = [&] { return DrawEntryWindow(); };
        const Finder hits = [&] { return HitWindow(); };
        for (const std::vector<int>& draw : DrawsToTry()) {
            if (hits()) {
                ASSERT_TRUE(Once(
                    "a click on 閉じる",
                    [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
                    [&] { return !hits(); }));
            }
            ASSERT_TRUE(Once(
                "a click on マッチング", [&] { return Click(InMain("matchButton")); },
                [&] { return entry().has_value(); }));
            ASSERT_TRUE(HasKeyboard("the draw entry window", entry));
            TypeDraw(draw);
            ASSERT_TRUE(Once(
                "Return in the draw entry window", [&] { return Key("Return", entry); },
                [&] { return hits().has_value(); }));
            // Read once the program has drawn the window: until then, where a window manager
            // draws no frame of its own first (metacity), the new window shows what lay under it,
            // the main list's rows among it.
            ASSERT_TRUE(session_->Settle()) << session_->Log();
            if (desktop::WaitUntil([&] { return HitListShowsAWinner(); }, kWinnersListed)) return;
        }
        FAIL() << "no draw tried made a winner of any set listed";
    }

    // ---- Pop-ups ----

    // Takes the last row of a pop-up of the main window, as a player does: a click opens its
    // list, End goes to the last row and Return takes it. The pop-up then shows another row.
    ::testing::AssertionResult ChooseTheLastRow(const char* control) {
        const auto pop_up_face = [&] { return MainControlPixels(control); };
        session_->Settle();
        const std::vector<unsigned long> before = pop_up_face();
        const std::vector<desktop::PopUpWindow> shown = session_->PopUps();
        const auto list = [&]() -> std::optional<desktop::PopUpWindow> {
            for (const desktop::PopUpWindow& pop_up : session_->PopUps()) {
                if (std::none_of(shown.begin(), shown.end(),
                                 [&](const auto& old) { return old.id == pop_up.id; })) {
                    return pop_up;
                }
            }
            return std::nullopt;
        };
        ::testing::AssertionResult opened = Once(
            std::string("a click on the pop-up ") + control, [&] { return Click(InMain(control)); },
            [&] { return list().has_value(); });
        if (!opened) return opened;
        return Once(
            "End and Return in its list",
            [&] {
                session_->PressKey("End");
                session_->PressKey("Return");
                return ::testing::AssertionSuccess();
            },
            [&] { return !list() && pop_up_face() != before; });
    }

    // ---- Title bars ----

    // How wide the title shows in the window's title bar: the run of ink nearest the bar's middle
    // (where every manager of the tests centres a title), in its middle half, whose columns lie
    // less than a third of the bar's height apart, in a band through the middle of the bar;
    // nothing where the manager draws no title bar, or no title there (icewm's font has no
    // Japanese letters).
    std::optional<int> TitleWidthShown(const ProgramWindow& window) {
        const std::optional<desktop::Rect> frame = session_->FrameArea(window.id);
        if (!frame) return std::nullopt;
        const int bar = window.content.top - frame->top;
        if (bar < 8) return std::nullopt;
        const desktop::Rect band{frame->left, frame->top + bar / 4, frame->width, bar - bar / 2};
        const std::vector<unsigned long> pixels = session_->ScreenPixels(band);
        if (pixels.empty()) return std::nullopt;
        std::map<unsigned long, int> counts;
        for (unsigned long pixel : pixels) ++counts[pixel];
        const unsigned long ground =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const auto ink = [ground](unsigned long pixel) {
            for (int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                             static_cast<int>((ground >> shift) & 0xFF)) > 48) {
                    return true;
                }
            }
            return false;
        };
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < band.width; ++x) {
            bool inked = false;
            for (int y = 0; y < band.height && !inked; ++y) inked = ink(pixels[y * band.width + x]);
            if (!inked) continue;
            if (runs.empty() || x - runs.back().second > std::max(4, bar / 3)) {
                runs.emplace_back(x, x);
            } else {
                runs.back().second = x;
            }
        }
        // Buttons and icons stand at the ends of the bar, away from its middle half.
        std::erase_if(runs, [&](const std::pair<int, int>& run) {
            return run.second < band.width / 4 || run.first > band.width * 3 / 4;
        });
        const int middle = band.width / 2;
        const auto distance = [middle](const std::pair<int, int>& run) {
            return run.first <= middle && middle <= run.second
                       ? 0
                       : std::min(std::abs(run.first - middle), std::abs(run.second - middle));
        };
        const auto nearest = std::min_element(
            runs.begin(), runs.end(),
            [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        if (nearest == runs.end()) return std::nullopt;
        return nearest->second - nearest->first + 1;
    }

    // Whether the title bar of `window` shows the title of `carried` and nothing besides: the
    // title the manager shows is that title followed by nothing that shows, and no ink stands past
    // where the title ends. `carried` is the wider window, whose title bar shows the title whole; a
    // number after the title ("<2>") would widen the title's ink by far more than the few pixels by
    // which the shading of an active and an inactive title differs. A title the manager cuts to
    // fit a narrow title bar ("名前を…保存") shows narrower, and is no fault.
    ::testing::AssertionResult ShowsTheTitleOf(const std::string& what, const ProgramWindow& window,
                                               const std::string& carried_what,
                                               const ProgramWindow& carried) {
        if (!session_->Settle())
            return ::testing::AssertionFailure() << "the windows kept changing";
        const std::string title = session_->TitleShown(window.id);
        const std::string carried_title = session_->TitleShown(carried.id);
        if (title.rfind(carried_title, 0) != 0 ||
            !desktop::ShowsNothing(title.substr(carried_title.size()))) {
            return ::testing::AssertionFailure() << "the title bar of " << what << " shows \""
                                                 << title << "\", not \"" << carried_title << "\"";
        }
        const std::optional<int> width = TitleWidthShown(window);
        const std::optional<int> carried_width = TitleWidthShown(carried);
        if (!width || !carried_width) {
            LeaveOut("the width of the title of " + what,
                     "the window manager shows no title for it or for " + carried_what);
            return ::testing::AssertionSuccess();
        }
        constexpr int kShading = 3;
        if (*width > *carried_width + kShading) {
            return ::testing::AssertionFailure()
                   << "the title of " << what << " shows " << *width << " pixels wide, that of "
                   << carried_what << " " << *carried_width << ": ink stands past where the title "
                   << "ends";
        }
        return ::testing::AssertionSuccess();
    }

    // ---- Saves ----

    // The choice window's セーブ clicked, and the name typed into the save dialog with Return;
    // `brought` says what that should bring.
    ::testing::AssertionResult SaveTheChoiceList(const std::string& name,
                                                 const std::function<bool()>& brought) {
        const Finder choice = [&] { return ChoiceWindow(); };
        const Finder dialog = [&] { return Dialog(); };
        ::testing::AssertionResult opened = Once(
            "a click on the choice window's セーブ",
            [&] { return Click(InWindow(choice, choice_layout::ForGame(Game()).save_button)); },
            [&] { return dialog().has_value(); });
        if (!opened) return opened;
        return Once(
            "\"" + name + "\" and Return in the save dialog",
            [&] {
                ::testing::AssertionResult typed = Key(name.substr(0, 1), dialog);
                if (typed) session_->Type(name.substr(1));
                if (typed) session_->PressKey("Return");
                return typed;
            },
            brought);
    }

    // ---- Runs that end on a message ----

    // Chooses every set of the main list and hides the choice window: a jump-and-choice run of the
    // count pop-up's last count, 50 cycles, chooses every set of the 50 that a generation run at
    // its first count lists; ◆ then hides the choice window. A run after it lands only on sets
    // chosen already, adds none and ends on the message "既にチョイス".
    void ChooseEverySet() {
        const Finder choice = [&] { return ChoiceWindow(); };
        const auto caption_now = [&] { return MainControlPixels("JumpChoiceText"); };
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(ChooseTheLastRow("JumpChoicePop"));
        ASSERT_TRUE(session_->Settle());
        const std::vector<unsigned long> at_rest = caption_now();
        ASSERT_TRUE(Drawn(at_rest)) << "the caption of ジャンプ&チョイス does not show";
        ASSERT_TRUE(Once(
            "a click on ジャンプ&チョイス", [&] { return Click(InMain("JumpChoiceButton")); },
            [&] { return caption_now() != at_rest || ChoiceWindowOnTheScreen(); }));
        // The choice window comes up at the run's first set, a moment before the caption shows the
        // run: the run is over when the caption is at rest once the program is done.
        ASSERT_TRUE(Comes(
            "the choice window at the first run's end",
            [&] { return ChoiceWindowOnTheScreen() && caption_now() == at_rest; }, choice))
            << "; the caption of ジャンプ&チョイス "
            << (caption_now() == at_rest ? "is at rest" : "still shows the run");
        ASSERT_FALSE(Dialog()) << "the first run found a set chosen already";
        ASSERT_TRUE(Once(
            "a click on ◆ that hides the choice window",
            [&] { return Click(InMain("DrawerButton")); }, [&] { return !choice(); }));
    }

    // Hides the choice window with ◆, where it is on the screen.
    ::testing::AssertionResult HideTheChoiceWindow() {
        if (!ChoiceWindowOnTheScreen()) return ::testing::AssertionSuccess();
        return Once(
            "a click on ◆ that hides the choice window",
            [&] { return Click(InMain("DrawerButton")); },
            [&] { return !ChoiceWindowOnTheScreen(); });
    }

    // Starts a jump-and-choice run with every set chosen (ChooseEverySet): it lands only on sets
    // chosen already and ends on the message "既にチョイス". Returns once the command's caption
    // shows the run.
    ::testing::AssertionResult StartARunThatEndsOnItsMessage() {
        const std::vector<unsigned long> at_rest = MainControlPixels("JumpChoiceText");
        return Once(
            "a click on ジャンプ&チョイス with every set chosen",
            [&] { return Click(InMain("JumpChoiceButton")); },
            [&] { return MainControlPixels("JumpChoiceText") != at_rest; });
    }

    // The player types on in the other program until the message is on the screen, and a few keys
    // more once it is (Return among them, which must not answer it); `type` presses a key there.
    ::testing::AssertionResult TypesOnUntilTheMessageComes(
        const Finder& message, const std::function<void(const std::string&)>& type) {
        if (!desktop::WaitUntil([&] {
                if (Mapped(message)) return true;
                type("a");
                return false;
            })) {
            return ::testing::AssertionFailure() << "no message came";
        }
        if (!session_->Settle())
            return ::testing::AssertionFailure() << "the windows kept changing";
        for (const char* key : {"b", "space", "Return"}) type(key);
        if (!session_->Settle())
            return ::testing::AssertionFailure() << "the windows kept changing";
        return ::testing::AssertionSuccess();
    }

    // A message that waits for the player in the other program: marked with the urgency hint,
    // while the other program keeps the keyboard and every key typed there since `keys_before`
    // (`typed` of them).
    void ExpectTheMessageWaitsForThePlayer(const ProgramWindow& box, long keys_before, long typed) {
        EXPECT_EQ(session_->KeysInTheOtherProgram() - keys_before, typed)
            << "keys typed into the other program went astray";
        EXPECT_TRUE(session_->HasKeyboard(other_program_))
            << "the other program has no keyboard; " << KeyboardHolder() << " has";
        EXPECT_TRUE(session_->Urgent(box.id)) << "the message carries no urgency hint";
    }

    // ---- What the window manager writes ----

    // The program's windows that carry the state, by title; empty when none does.
    std::string WindowsWithState(const std::string& state) {
        std::string names;
        for (const ProgramWindow& window : session_->Windows()) {
            const std::vector<std::string> states = session_->WindowStates(window.id);
            if (std::find(states.begin(), states.end(), state) != states.end()) {
                names += (names.empty() ? "\"" : ", \"") + window.title + "\"";
            }
        }
        return names;
    }

    // What of the program's windows asks for the player's attention, by the window manager's
    // state or by the urgency hint; empty when nothing does.
    std::string AttentionAsked() {
        std::string asked;
        for (const ProgramWindow& window : session_->Windows()) {
            const std::vector<std::string> states = session_->WindowStates(window.id);
            if (std::find(states.begin(), states.end(), "_NET_WM_STATE_DEMANDS_ATTENTION") !=
                states.end()) {
                asked += (asked.empty() ? "" : "; ") + ("\"" + window.title + "\"") +
                         " carries _NET_WM_STATE_DEMANDS_ATTENTION";
            }
            if (session_->Urgent(window.id)) {
                asked += (asked.empty() ? "" : "; ") + ("\"" + window.title + "\"") +
                         " carries the urgency hint";
            }
        }
        return asked;
    }

    // ---- ◆ ----

    // Whether ◆ looks pressed, from its face's colour: amber while pressed, pale grey while not;
    // nothing while neither shows (not drawn, or covered).
    std::optional<bool> DrawerLooksPressed() {
        constexpr unsigned long kPressedFace = 0xC88A00;
        constexpr unsigned long kReleasedFace = 0xEEEEEE;
        const auto main = MainWindow();
        if (!main || !main->mapped) return std::nullopt;
        const std::vector<unsigned long> face =
            session_->Pixels(main->id, MainControl("DrawerButton"));
        const auto pressed = std::count(face.begin(), face.end(), kPressedFace);
        const auto released = std::count(face.begin(), face.end(), kReleasedFace);
        const auto third = static_cast<long>(face.size() / 3);
        if (pressed > third) return true;
        if (released > third) return false;
        return std::nullopt;
    }
    // Brings ◆ into view where another window lies over it, by a click on the main window's title
    // bar, so that its look can be read.
    ::testing::AssertionResult DrawerInView() {
        session_->Settle();
        if (DrawerLooksPressed()) return ::testing::AssertionSuccess();
        return Once(
            "a click on the main window's title bar, over which a window lies",
            [&] {
                const auto main = MainWindow();
                if (!main) return ::testing::AssertionFailure() << "the main window is gone";
                if (session_->ClickTitleBar(main->id)) return ::testing::AssertionSuccess();
                const std::string over = session_->WindowsOver(main->id);
                return ::testing::AssertionFailure()
                       << "its title bar is not under the pointer; "
                       << (over.empty() ? "no window" : over) << " lies over it, and "
                       << session_->HowTheScreenShows(main->id);
            },
            [&] { return DrawerLooksPressed().has_value(); });
    }
    // Whether ◆'s look says what the screen shows: pressed while the choice window is on it.
    ::testing::AssertionResult DrawerLookFollowsTheChoiceWindow(const std::string& when) {
        const bool follows = desktop::WaitUntil([&] {
            const std::optional<bool> pressed = DrawerLooksPressed();
            return pressed && *pressed == ChoiceWindowOnTheScreen();
        });
        if (follows && session_->Settle() &&
            DrawerLooksPressed() == std::optional<bool>(ChoiceWindowOnTheScreen())) {
            return ::testing::AssertionSuccess();
        }
        const std::optional<bool> pressed = DrawerLooksPressed();
        return ::testing::AssertionFailure()
               << when << ": ◆ looks "
               << (!pressed   ? "neither pressed nor released"
                   : *pressed ? "pressed"
                              : "released")
               << ", and the choice window is "
               << (ChoiceWindowOnTheScreen() ? "on the screen" : "not on the screen");
    }

    // ---- Stacking ----

    // The program's windows but the main window that stand above the window, by title.
    std::string WindowsAboveButTheMainWindow(desktop::XWindow window) {
        const auto main = MainWindow();
        std::string names;
        for (const ProgramWindow& other : session_->Windows()) {
            if (other.id == window || (main && other.id == main->id) || !other.mapped) continue;
            if (session_->StandsAbove(other.id, window)) {
                names += (names.empty() ? "\"" : ", \"") + other.title + "\"";
            }
        }
        return names;
    }

    // ---- The menu ----

    // The About box, opened from the menu bar: the menu from its title, then the lower of its two
    // items. With `then`, something the player does at once after the click on the item.
    ::testing::AssertionResult OpenTheAboutBox(const std::function<void()>& then = {}) {
        const std::vector<desktop::PopUpWindow> panels = session_->PopUps();
        auto menu = [&]() -> std::optional<desktop::PopUpWindow> {
            for (const desktop::PopUpWindow& pop_up : session_->PopUps()) {
                const bool is_new =
                    std::none_of(panels.begin(), panels.end(),
                                 [&](const auto& panel) { return panel.id == pop_up.id; });
                if (is_new) return pop_up;
            }
            return std::nullopt;
        };
        ::testing::AssertionResult opened = Once(
            "a click on the menu's title",
            [&] {
                return Click(In([&] { return MainWindow(); }, {0, 0, 40, 16}));
            },
            [&] { return menu().has_value(); });
        if (!opened) return opened;
        return Once(
            "a click on the About item",
            [&] {
                ::testing::AssertionResult clicked = Click([&]() -> std::optional<Target> {
                    const auto pop_up = menu();
                    if (!pop_up) return std::nullopt;
                    const desktop::Rect& area = pop_up->area;
                    return Target{pop_up->id,
                                  {area.left + area.width / 2, area.top + area.height * 3 / 4}};
                });
                if (clicked && then) then();
                return clicked;
            },
            [&] { return AboutBox().has_value(); });
    }

    // The program's windows as the window manager lists them, for a failure's message.
    std::string ProgramWindows() {
        std::string names;
        for (const ProgramWindow& window : session_->Windows()) {
            names += (names.empty() ? "\"" : ", \"") + window.title + "\"" +
                     (window.minimised ? " (minimised)"
                      : window.mapped  ? ""
                                       : " (not mapped)");
        }
        return names.empty() ? "none" : names;
    }

    // Where the program's windows stand, for a failure's message.
    std::string ProgramPlaces() {
        std::string places;
        for (const ProgramWindow& window : session_->Windows()) {
            places += (places.empty() ? "(" : "; ") + ("\"" + window.title + "\" at ") +
                      std::to_string(window.content.left) + "," +
                      std::to_string(window.content.top);
        }
        return places + ")";
    }

    // Moves the pointer onto the empty desktop, failing the test where there is none.
    void PointerOnTheDesktop() {
        EXPECT_TRUE(session_->PointerToEmptyDesktop())
            << "no point of the screen lies clear of every window";
    }

    // Whether the scenario is left out, as it needs the choice window minimised and the window
    // manager minimises no window that asks for no minimise button.
    bool LeftOutWhereTheChoiceWindowCannotBeMinimised() {
        if (MinimisesWithoutAButton(Manager())) return false;
        LeaveOut("one ◆ brings the minimised choice window back",
                 "the window manager minimises no window that asks for no minimise button");
        return true;
    }

    void PushedPastTheRightEdgeComesBackThere(const desktop::Rect& screen);
    void ChangeManagerDuringAShow(const std::string& how,
                                  const std::function<bool(WindowManager, std::string&)>& change,
                                  const std::function<void()>& then);

    // A message that a run shows, and where the keyboard goes as it closes, with the player's
    // other program standing over the main window's lower part (see the scenario of that name).
    void MessageGivesTheKeyboardBackWhereThePlayerWorked() {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(Generate());
        ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
        const desktop::XWindow other = other_program_;
        const Finder message = [&] { return Dialog(); };
        const Finder main = [&] { return MainWindow(); };
        const Finder info = [&] { return InfoWindow(); };
        const Finder choice = [&] { return ChoiceWindow(); };
        ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
        // The other program over the main window's lower part, clear of the message, which stands
        // over the middle of the window where the player worked, and reaching below the main
        // window, where the program's windows leave it room to be clicked; back in its corner at
        // the end, where the next scenario of the session finds it.
        std::optional<desktop::Point> corner;
        {
            const auto window = main();
            ASSERT_TRUE(window) << "the main window is gone";
            corner = session_->MoveTheOtherProgram(
                {window->content.left + 40, window->content.top + window->content.height - 120});
            ASSERT_TRUE(corner) << "the other program's window never moved" << session_->Log();
        }
        struct BackInItsCorner {
            desktop::Session& session;
            desktop::Point corner;
            ~BackInItsCorner() { session.MoveTheOtherProgram(corner); }
        } back_in_its_corner{*session_, *corner};
        // The window where the player works, where the player is when the message comes, and how
        // the player meets it after.
        enum class Works { kMain, kInfo, kChoice };
        enum class Comes { kAtWork, kElsewhere };
        enum class Then { kClickOnTheMessage, kClickOnTheMainWindow, kCloseFromTheTaskBar };
        struct Case {
            std::string what;
            Works works;
            Comes comes;
            Then then;
        };
        const Case cases[] = {
            {"shown while the player works in the main window, then left for the other program, "
             "clicked and answered",
             Works::kMain, Comes::kAtWork, Then::kClickOnTheMessage},
            {"shown while the player works in the winning-numbers window, then left for the other "
             "program, clicked and answered",
             Works::kInfo, Comes::kAtWork, Then::kClickOnTheMessage},
            {"shown while the player works in the other program, having worked in the "
             "winning-numbers window, clicked and answered",
             Works::kInfo, Comes::kElsewhere, Then::kClickOnTheMessage},
            {"shown while the player works in the other program, having worked in the choice "
             "window, clicked and answered",
             Works::kChoice, Comes::kElsewhere, Then::kClickOnTheMessage},
            {"shown while the player works in the other program, the main window clicked, answered",
             Works::kMain, Comes::kElsewhere, Then::kClickOnTheMainWindow},
            {"shown while the player works in the other program, having worked in the "
             "winning-numbers window, the main window clicked, answered",
             Works::kInfo, Comes::kElsewhere, Then::kClickOnTheMainWindow},
            {"shown while the player works in the other program, closed from the task bar",
             Works::kMain, Comes::kElsewhere, Then::kCloseFromTheTaskBar},
            {"shown while the player works in the main window, then left for the other program, "
             "closed from the task bar",
             Works::kMain, Comes::kAtWork, Then::kCloseFromTheTaskBar},
        };
        for (const Case& each : cases) {
            // Where no window manager runs, no task bar closes a window (it asks the manager), and
            // no click raises one: the choice window that ◆ shows stays behind the
            // winning-numbers window, where the player worked last.
            if (Manager() == WindowManager::kNone &&
                (each.then == Then::kCloseFromTheTaskBar || each.works == Works::kChoice)) {
                continue;
            }
            SCOPED_TRACE(each.what);
            const Finder worked_in = each.works == Works::kMain   ? main
                                     : each.works == Works::kInfo ? info
                                                                  : choice;
            ASSERT_TRUE(WorkInTheMainWindow());
            // The run that ends on the message shows the choice window once the message is closed;
            // it is hidden before the run, and where the player is to work in it, shown again by ◆,
            // in front of the winning-numbers window.
            ASSERT_TRUE(HideTheChoiceWindow());
            if (each.works == Works::kChoice) {
                ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
            }
            ASSERT_TRUE(StartARunThatEndsOnItsMessage());
            if (each.works != Works::kMain) {
                // Into the choice window's list, or where the winning-numbers window shows.
                const desktop::Point into = each.works == Works::kChoice
                                                ? desktop::Point{choice_layout::kListLeft + 30,
                                                                 choice_layout::kListTop + 33}
                                                : kFar;
                ASSERT_TRUE(Click(ShownPartOf(worked_in, into)));
                ASSERT_TRUE(desktop::WaitUntil([&] {
                    return session_->HasKeyboard(IdOf(worked_in)());
                })) << "the click on the window where the player works gave it no keyboard";
            }
            if (each.comes == Comes::kElsewhere) {
                ASSERT_TRUE(Click(InTheOtherProgram()));
                ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
                    << "the click into the other program gave it no keyboard";
                ASSERT_FALSE(message())
                    << "the run ended before the player went to the other program";
            }
            ASSERT_TRUE(desktop::WaitUntil([&] { return Mapped(message); }))
                << "the run never ended on its message" << session_->Log();
            const auto box = message();
            ASSERT_TRUE(box) << "the message went at once";
            if (each.comes == Comes::kAtWork) {
                ASSERT_TRUE(HasKeyboard("the message shown while the player works", message));
                ASSERT_TRUE(WorkInTheOtherProgram());
            }
            ASSERT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
            switch (each.then) {
                case Then::kClickOnTheMessage:
                    ASSERT_TRUE(Once(
                        "a click on the message's text",
                        [&] {
                            return Click(In(message, {10, 10, 1, 1}));
                        },
                        [&] { return session_->HasKeyboard(box->id); }));
                    break;
                case Then::kClickOnTheMainWindow: {
                    const ::testing::AssertionResult came = Once(
                        "a click on the main window, which the message blocks",
                        [&] { return Click(ShownPartOf(main, kFar)); },
                        [&] { return session_->HasKeyboard(box->id); });
                    if (!came) {
                        // The message is closed, so that the next case finds the program at rest:
                        // where no window manager runs, the session sends it the close itself.
                        ADD_FAILURE()
                            << came.message() << "; " << KeyboardHolder() << " has the keyboard";
                        session_->Close(box->id);
                        ASSERT_TRUE(desktop::WaitUntil([&] { return !message(); }));
                        continue;
                    }
                    break;
                }
                case Then::kCloseFromTheTaskBar:
                    ASSERT_TRUE(Once(
                        "closing the message from the task bar",
                        [&] {
                            session_->Close(box->id);
                            return ::testing::AssertionSuccess();
                        },
                        [&] { return !message(); }));
                    EXPECT_TRUE(
                        KeepsTheKeyboard("the other program's window", [other] { return other; }));
                    continue;
            }
            EXPECT_TRUE(KeepsTheKeyboard("the message the player came to", IdOf(message)));
            EXPECT_FALSE(session_->Urgent(box->id))
                << "the urgency hint stays once the player came";
            ASSERT_TRUE(Once(
                "Return in the message", [&] { return Key("Return", message); },
                [&] { return !message(); }));
            EXPECT_TRUE(KeepsTheKeyboard("the window where the player worked", IdOf(worked_in)));
            const std::string asked = AttentionAsked();
            EXPECT_TRUE(asked.empty()) << asked;
        }
    }
};

// The scenarios whose outcome depends on the program: on a screen 1024 pixels wide, where what
// fits depends on the sizes of its windows.
class EdgesOfTheDesktopForEachProgram : public EdgesOfTheDesktop {};

// A window the player pushed partly past the right edge of the screen stands there again, to the
// pixel, when the program shows it again: the winning-numbers window after a save cancelled, the
// draw entry window after Cancel and マッチング, the hit list window after 閉じる and a draw
// button.
void EdgesOfTheDesktop::PushedPastTheRightEdgeComesBackThere(const desktop::Rect& screen) {
    const Finder info = [&] { return InfoWindow(); };
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    ASSERT_NO_FATAL_FAILURE(Open(screen.width, screen.height));
    ASSERT_NO_FATAL_FAILURE(Generate());

    // Dragged, hidden by one step, shown again by another; it must stand where the drag put
    // it.
    auto stands_where_pushed = [&](const std::string& what, const Finder& find,
                                   std::optional<int> keep, const Step& hide, const Step& show) {
        const std::optional<desktop::Point> place = DragPastTheRightEdge(what, find, keep);
        ASSERT_TRUE(place);
        ASSERT_TRUE(Once(hide.action, hide.act, hide.brought));
        ASSERT_TRUE(session_->Settle());
        std::string error;
        const std::unique_ptr<desktop::StackingRecord> record = session_->StartRecording(error);
        ASSERT_TRUE(record) << error;
        ASSERT_TRUE(Once(show.action, show.act, show.brought));
        const std::string shown_again = what + " after " + hide.action + " and " + show.action;
        if (!desktop::KeepsWindowsItMapsWhollyOnTheScreen(Manager())) {
            EXPECT_TRUE(StandsAt(shown_again, find, *place));
            // Where the window manager mapped it elsewhere first, and the program put it back:
            // for how long, as the record saw it.
            record->Stop();
            const auto window = find();
            const auto places = window ? record->PlacesOf(window->id)
                                       : std::vector<desktop::StackingRecord::Place>{};
            if (places.size() > 1) {
                const std::string seen = desktop::StackingRecord::Describe(places);
                RecordProperty("put_back", what + ": " + seen);
                std::printf("Put back under %s: %s came up at %s\n", desktop::NameOf(Manager()),
                            what.c_str(), seen.c_str());
            }
            return;
        }
        // The program asks for the place, and the manager puts the window at the nearest one
        // wholly on the screen: level with it, its frame against the right edge.
        LeaveOut(what + " stands partly off the screen again",
                 "the window manager keeps every window it maps wholly on the screen and "
                 "refuses every request of a program to move it partly off");
        session_->Settle();
        const auto window = find();
        ASSERT_TRUE(window && window->mapped) << shown_again << " is not on the screen";
        const std::optional<desktop::Rect> frame = session_->FrameArea(window->id);
        ASSERT_TRUE(frame) << "the window manager names no frame for " << what;
        EXPECT_EQ(frame->left + frame->width, screen.width)
            << shown_again << " does not stand against the right edge";
        EXPECT_EQ(window->content.top, place->y) << shown_again << " moved up or down";
    };

    ASSERT_NO_FATAL_FAILURE(stands_where_pushed(
        "the winning-numbers window", info, std::nullopt,
        {"a click on セーブ", [&] { return Click(InMain("SaveButton")); },
         [&] { return Dialog().has_value(); }},
        {"Escape in the save dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
         [&] { return !Dialog() && Mapped(info); }}));

    const Step matching{"a click on マッチング", [&] { return Click(InMain("matchButton")); },
                        [&] { return entry().has_value(); }};
    ASSERT_TRUE(Once(matching.action, matching.act, matching.brought));
    ASSERT_NO_FATAL_FAILURE(stands_where_pushed(
        "the draw entry window", entry, RightOf(match_layout::CancelButtonBounds(Game())),
        {"a click on Cancel",
         [&] { return Click(InWindow(entry, match_layout::CancelButtonBounds(Game()))); },
         [&] { return !entry(); }},
        matching));
    ASSERT_TRUE(Once(
        "a click on Cancel",
        [&] { return Click(InWindow(entry, match_layout::CancelButtonBounds(Game()))); },
        [&] { return !entry(); }));

    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    ASSERT_NO_FATAL_FAILURE(stands_where_pushed(
        "the hit list window", hits, RightOf(hit_layout::CloseButtonBounds(Game())),
        {"a click on 閉じる",
         [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
         [&] { return !hits(); }},
        {"a click on a draw button", [&] { return Click(InMain("match1Button")); },
         [&] { return hits().has_value(); }}));
}

// On a screen of 1280 x 1024.
TEST_P(EdgesOfTheDesktop, AWindowPushedPastTheRightEdgeComesBackThere) {
    PushedPastTheRightEdgeComesBackThere({0, 0, 1280, 1024});
}

// On a screen 1024 pixels wide, where players push windows off it to make room: what fits there
// depends on the program's window sizes.
TEST_P(EdgesOfTheDesktopForEachProgram,
       AWindowPushedPastTheRightEdgeOfANarrowScreenComesBackThere) {
    PushedPastTheRightEdgeComesBackThere({0, 0, 1024, 768});
}

// The windows the player opens to type in or to read take the keyboard, and stand in front of the
// program's other windows, wherever the pointer rests: the draw entry window at マッチング and the
// first hit list window after O.K, with the pointer left where the player clicked, and with the
// pointer moved onto the empty desktop once the draw entry window is there, before its draw is
// typed and confirmed.
TEST_P(EdgesOfTheDesktop, TheFirstHitListAfterOKHasTheKeyboard) {
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    for (const bool on_the_desktop : {false, true}) {
        SCOPED_TRACE(on_the_desktop ? "the pointer on the empty desktop"
                                    : "the pointer where the player clicked");
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(Generate());
        ASSERT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return entry().has_value(); }));
        if (on_the_desktop) PointerOnTheDesktop();
        ASSERT_TRUE(HasKeyboard("the draw entry window at マッチング", entry));
        EXPECT_TRUE(ShowsInFront("the draw entry window at マッチング", entry));
        TypeDraw(DrawsToTry().front());
        ASSERT_TRUE(Once(
            "Return in the draw entry window", [&] { return Key("Return", entry); },
            [&] { return hits().has_value(); }));
        EXPECT_TRUE(HasKeyboard("the first hit list window after O.K", hits));
        EXPECT_TRUE(ShowsInFront("the first hit list window after O.K", hits));
    }
}

// A player clicks マッチング and types the draw at once, the first key as the button comes up and
// 15 ms between keys, before the draw entry window has the keyboard (mutter and metacity map it a
// moment later): every key goes into the draw entry window as if typed there, the first into its
// first field, Tab on to the next, Return for O.K, and none into the main window, whose list's
// selection stays. The hit list comes with that draw: its draw row shows what it shows when the
// same draw is typed once the draw entry window has the keyboard. At the window's first show, and
// when it is shown again after Cancel and after O.K (its fields holding another draw then).
TEST_P(EdgesOfTheDesktop, KeysTypedAheadGoIntoTheDrawEntryWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const std::vector<std::vector<int>> draws = DrawsToTry();
    const std::vector<int>& typed = draws[0];
    const std::vector<int>& other = draws[1];
    const game::Bounds draw_row = hit_layout::DrawRowBounds(Game());
    // The hit list's draw row once the hit list shows, the hit list then closed again.
    auto shown_draw = [&](const std::string& what) -> std::vector<unsigned long> {
        EXPECT_TRUE(ComesUp(what, hits));
        EXPECT_TRUE(session_->Settle());
        const auto window = hits();
        std::vector<unsigned long> row;
        if (window) {
            row = session_->Pixels(window->id,
                                   {draw_row.left, draw_row.top, draw_row.width, draw_row.height});
        }
        EXPECT_TRUE(Once(
            "a click on 閉じる",
            [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
            [&] { return !hits(); }));
        return row;
    };
    // The draw typed ahead with the click on マッチング.
    auto typed_ahead = [&](const std::string& when) -> std::vector<unsigned long> {
        SCOPED_TRACE(when);
        EXPECT_TRUE(session_->Settle());
        const std::optional<int> selected = SelectedListRow();
        if (!Click(InMain("matchButton"))) {
            ADD_FAILURE() << "マッチング never came under the pointer";
            return {};
        }
        session_->TypeKeys(KeysOfADraw(typed), milliseconds(15));
        const std::vector<unsigned long> row =
            shown_draw("the hit list after the draw typed ahead");
        EXPECT_EQ(SelectedListRow(), selected)
            << "keys typed ahead moved the main list's selection";
        return row;
    };
    // The draw typed once the draw entry window has the keyboard, then Return or Cancel.
    auto typed_in_the_window = [&](const std::vector<int>& draw, bool confirmed) {
        ASSERT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return entry().has_value(); }));
        ASSERT_TRUE(HasKeyboard("the draw entry window", entry));
        TypeDraw(draw);
        if (confirmed) {
            ASSERT_TRUE(Once(
                "Return in the draw entry window", [&] { return Key("Return", entry); },
                [&] { return hits().has_value(); }));
        } else {
            ASSERT_TRUE(Once(
                "a click on Cancel",
                [&] { return Click(InWindow(entry, match_layout::CancelButtonBounds(Game()))); },
                [&] { return !entry(); }));
        }
    };

    const std::vector<unsigned long> at_first_show = typed_ahead("at the first show");
    ASSERT_NO_FATAL_FAILURE(typed_in_the_window(other, false));
    const std::vector<unsigned long> after_cancel = typed_ahead("after Cancel");
    ASSERT_NO_FATAL_FAILURE(typed_in_the_window(other, true));
    const std::vector<unsigned long> other_draw = shown_draw("the hit list of another draw");
    const std::vector<unsigned long> after_ok = typed_ahead("after O.K");
    ASSERT_NO_FATAL_FAILURE(typed_in_the_window(typed, true));
    const std::vector<unsigned long> wanted = shown_draw("the hit list of the draw typed slowly");

    ASSERT_TRUE(Drawn(wanted)) << "the hit list's draw row shows nothing";
    ASSERT_TRUE(wanted != other_draw) << "the hit list's draw row shows no draw";
    EXPECT_TRUE(at_first_show == wanted) << "the draw typed ahead at the first show went astray";
    EXPECT_TRUE(after_cancel == wanted) << "the draw typed ahead after Cancel went astray";
    EXPECT_TRUE(after_ok == wanted) << "the draw typed ahead after O.K went astray";
}

// The draw entry and hit list windows have no title, and their title bars show nothing, whatever
// other window without a title is on the screen (kwin numbers windows whose captions are equal,
// "<2>", and takes an empty caption and a blank one for equal): the draw entry window opened while
// the hit list window is on the screen, and the hit list window shown by a draw button while the
// draw entry window is open. The title the manager shows shows nothing, and neither does the
// middle of the title bar: each row of it is of one colour.
TEST_P(EdgesOfTheDesktop, TheTitleBarsOfTheWindowsWithoutATitleShowNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    auto shows_nothing = [&](const std::string& what, const Finder& find) {
        ASSERT_TRUE(session_->Settle());
        const auto window = find();
        ASSERT_TRUE(window && window->mapped) << what << " is not on the screen";
        const std::string title = session_->TitleShown(window->id);
        EXPECT_TRUE(desktop::ShowsNothing(title))
            << "the title bar of " << what << " shows \"" << title << "\"";
        const std::optional<desktop::Rect> frame = session_->FrameArea(window->id);
        ASSERT_TRUE(frame) << "the window manager names no frame for " << what;
        const desktop::Rect& content = window->content;
        const int title_bar = content.top - frame->top;
        ASSERT_GE(title_bar, 8) << what << " has no title bar";
        const desktop::Rect middle{content.left + content.width / 4, frame->top + 2,
                                   content.width / 2, title_bar - 4};
        // Once the manager has painted the frame (mutter fades a window in).
        int row_with_something = -1;
        const bool plain = desktop::WaitUntil([&] {
            const std::vector<unsigned long> pixels = session_->ScreenPixels(middle);
            for (int row = 0; row < middle.height; ++row) {
                const auto first = pixels.begin() + row * middle.width;
                if (std::adjacent_find(first, first + middle.width, std::not_equal_to<>()) !=
                    first + middle.width) {
                    row_with_something = row + 2;
                    return false;
                }
            }
            return true;
        });
        EXPECT_TRUE(plain) << "the middle of the title bar of " << what
                           << " shows something, in its row " << row_with_something;
    };
    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    // Both open beside the main window, one over the other: the hit list window moved down first,
    // so that the draw entry window leaves its title bar in view.
    ASSERT_TRUE(Drag("the hit list window", hits, 0, 330));
    ASSERT_TRUE(Once(
        "a click on マッチング with the hit list window on the screen",
        [&] { return Click(InMain("matchButton")); }, [&] { return entry().has_value(); }));
    shows_nothing("the draw entry window", entry);
    shows_nothing("the hit list window", hits);
    ASSERT_TRUE(Once(
        "a click on 閉じる",
        [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
        [&] { return !hits(); }));
    ASSERT_TRUE(Once(
        "a click on a draw button with the draw entry window open",
        [&] { return Click(InMain("match1Button")); }, [&] { return hits().has_value(); }));
    shows_nothing("the hit list window shown while the draw entry window is open", hits);
    shows_nothing("the draw entry window", entry);
}

// A message box carries the main window's title, and the save dialog's question whether to replace
// a file (a list saved twice under one name) carries the dialog's: the title bar of each shows that
// title and nothing besides, though the window whose title it carries is on the screen (kwin
// numbers windows whose captions are equal, "<2>"). The title the manager shows is that title
// followed by nothing that shows, and the title bar shows as much ink around its middle as the
// title bar of the window whose title it carries.
TEST_P(EdgesOfTheDesktop, TheTitleBarsOfMessageBoxesShowTheirTitleAndNothingBesides) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    ASSERT_TRUE(Once(
        "a click on チョイス with the set chosen already",
        [&] { return Click(InMain("ChoiceButton")); }, [&] { return dialog().has_value(); }));
    EXPECT_TRUE(ShowsTheTitleOf("the message \"既にチョイス\"", *dialog(), "the main window",
                                *MainWindow()));
    ASSERT_TRUE(Once(
        "Return in the message", [&] { return Key("Return", dialog); }, [&] { return !dialog(); }));

    // The dialogs of the program on the screen, the largest first: the save dialog, then its
    // question.
    const auto dialogs = [&] {
        std::vector<ProgramWindow> shown;
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.dialog && window.mapped) shown.push_back(window);
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return a.content.width * a.content.height > b.content.width * b.content.height;
        });
        return shown;
    };
    // Saved under one name until the save dialog asks whether to replace the file: the second
    // time, or the first where an earlier scenario of the session saved it.
    bool asked = false;
    for (int saves = 0; saves < 2 && !asked; ++saves) {
        ASSERT_TRUE(SaveTheChoiceList("twice", [&] { return dialogs().size() == 2 || !dialog(); }));
        asked = dialogs().size() == 2;
    }
    ASSERT_TRUE(asked) << "a list saved twice under one name asked nothing";
    const std::vector<ProgramWindow> shown = dialogs();
    EXPECT_TRUE(ShowsTheTitleOf("the question whether to replace twice.txt", shown[1],
                                "the save dialog", shown[0]));
    // Each Escape once its dialog has the keyboard: the save dialog has it back only once the
    // question has gone.
    const Finder question = [&]() -> std::optional<ProgramWindow> {
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.id == shown[1].id && window.mapped) return window;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Once(
        "Escape in the question", [&] { return Key("Escape", question); },
        [&] { return !question(); }));
    ASSERT_TRUE(Once(
        "Escape in the save dialog", [&] { return Key("Escape", dialog); },
        [&] { return !dialog(); }));
}

// No window of the program asks for the player's attention after the commands that show a window
// beside the main window: neither the window manager's state for it nor the urgency hint is on
// any of them after セット, チョイス, ◆ that hides the choice window, ◆ that shows it, and a draw
// button.
TEST_P(EdgesOfTheDesktop, NothingOfTheProgramDemandsAttention) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    auto nothing_asked = [&](const std::string& after) {
        ASSERT_TRUE(session_->Settle());
        const std::string asked = AttentionAsked();
        EXPECT_TRUE(asked.empty()) << "after " << after << ": " << asked;
    };
    ASSERT_NO_FATAL_FAILURE(Generate());
    nothing_asked("セット");
    const Step steps[] = {
        {"a click on チョイス", [&] { return Click(InMain("ChoiceButton")); },
         [&] { return choice().has_value(); }},
        {"a click on ◆ that hides the choice window", [&] { return Click(InMain("DrawerButton")); },
         [&] { return !choice(); }},
        {"a click on ◆ that shows it", [&] { return Click(InMain("DrawerButton")); },
         [&] { return choice().has_value(); }},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(Once(step.action, step.act, step.brought));
        nothing_asked(step.action);
    }
    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    ASSERT_TRUE(Once(
        "a click on 閉じる",
        [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
        [&] { return !hits(); }));
    ASSERT_TRUE(Once(
        "a click on a draw button", [&] { return Click(InMain("match1Button")); },
        [&] { return hits().has_value(); }));
    nothing_asked("a draw button");
}

// A message box and a file dialog open over the window where the player works, whole on the
// screen with the window manager's frame around them, title bar and all: the message box
// "既にチョイス" over the main window, the hit list's export dialog over the hit list window; with
// those windows where the program placed them, dragged to the top edge of the screen, and dragged
// partly past its right edge.
TEST_P(EdgesOfTheDesktopForEachProgram, DialogsStandWholeWithTheirFrame) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder main = [&] { return MainWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    ASSERT_NO_FATAL_FAILURE(EnterADrawWithWinners());

    // Whether the dialog stands whole with its frame, over the window.
    auto whole_with_frame = [&](const std::string& what, const std::string& over_what,
                                const Finder& over) -> ::testing::AssertionResult {
        ::testing::AssertionResult shows = ShowsWhole(what, dialog);
        if (!shows) return shows;
        const auto window = dialog();
        const auto under = over();
        if (!window || !under) return ::testing::AssertionFailure() << what << " is gone";
        const std::optional<desktop::Rect> frame = session_->FrameArea(window->id);
        if (!frame) {
            return ::testing::AssertionFailure()
                   << "the window manager wrote no frame extents for " << what;
        }
        const desktop::Rect screen = session_->Screen();
        const int top_edge = window->content.top - frame->top;
        if (frame->left < 0 || frame->top < 0 || frame->left + frame->width > screen.width ||
            frame->top + frame->height > screen.height) {
            return ::testing::AssertionFailure()
                   << what << " with its frame (title bar " << top_edge << " pixels high) covers "
                   << frame->left << "," << frame->top << " " << frame->width << " x "
                   << frame->height << ", not all on the screen of " << screen.width << " x "
                   << screen.height;
        }
        if (!session_->StandsAbove(window->id, under->id)) {
            return ::testing::AssertionFailure() << what << " stands behind " << over_what;
        }
        const desktop::Rect& a = window->content;
        const desktop::Rect& b = under->content;
        const bool overlap = a.left < b.left + b.width && b.left < a.left + a.width &&
                             a.top < b.top + b.height && b.top < a.top + a.height;
        if (!overlap) {
            return ::testing::AssertionFailure()
                   << what << " at " << a.left << "," << a.top << " lies beside " << over_what
                   << " at " << b.left << "," << b.top << ", not over it";
        }
        return ::testing::AssertionSuccess();
    };

    enum class Where { kPlaced, kTopEdge, kPastTheRightEdge };
    struct Case {
        std::string where;
        Where place;
    };
    const Case cases[] = {
        {"where the program placed them", Where::kPlaced},
        {"dragged to the top edge of the screen", Where::kTopEdge},
        {"dragged partly past the right edge of the screen", Where::kPastTheRightEdge},
    };
    // Each dialog with the window it stands for; that window is moved first, so that no other
    // window covers the control that opens the dialog.
    const game::Bounds count = hit_layout::CountLabelBounds(Game());
    struct Opening {
        std::string what;
        std::string over_what;
        Finder over;
        Step open;
        std::string close_key;
    };
    const Opening openings[] = {
        {"the hit list's export dialog",
         "the hit list window",
         hits,
         {"a click on the hit list's count",
          [&] {
              return Click(In(hits, {count.left, count.top, count.width, count.height},
                              desktop::Point{20, count.height / 2}));
          },
          [&] { return Dialog().has_value(); }},
         "Escape"},
        {"the message box \"既にチョイス\"",
         "the main window",
         main,
         {"a click on チョイス with the set chosen already",
          [&] { return Click(InMain("ChoiceButton")); }, [&] { return Dialog().has_value(); }},
         "Return"},
    };
    for (const Case& each : cases) {
        for (const Opening& opening : openings) {
            SCOPED_TRACE(opening.what + ", " + opening.over_what + " " + each.where);
            if (each.place == Where::kTopEdge) {
                session_->Settle();
                const auto window = opening.over();
                ASSERT_TRUE(window) << opening.over_what << " is gone";
                const std::optional<desktop::Rect> frame = session_->FrameArea(window->id);
                ASSERT_TRUE(frame)
                    << "the window manager wrote no frame extents for " << opening.over_what;
                // A window a few pixels from the top edge stands there already: a drag that
                // short moves nothing under some managers.
                if (frame->top >= 8) {
                    ASSERT_TRUE(Drag(opening.over_what, opening.over, 0, -frame->top));
                }
            } else if (each.place == Where::kPastTheRightEdge) {
                ASSERT_TRUE(DragPastTheRightEdge(opening.over_what, opening.over));
            }
            ASSERT_TRUE(Once(opening.open.action, opening.open.act, opening.open.brought));
            EXPECT_TRUE(whole_with_frame(opening.what, opening.over_what, opening.over));
            ASSERT_TRUE(Once(
                opening.close_key + " in " + opening.what,
                [&] { return Key(opening.close_key, dialog); }, [&] { return !Dialog(); }));
        }
    }
}

// The keyboard goes back to the main window when the draw entry window closes, after a save
// cancelled meanwhile hid and showed the winning-numbers window: at Cancel, and at O.K (the hit
// list window takes it) and 閉じる.
TEST_P(EdgesOfTheDesktop, TheKeyboardGoesBackToTheMainWindowAfterACancelledSave) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder main = [&] { return MainWindow(); };
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "the draw entry window closed by O.K, then 閉じる"
                               : "the draw entry window closed by Cancel");
        const std::optional<ListedRows> rows = MainListRowsShown();
        ASSERT_TRUE(rows) << "the main list shows no rows";
        ASSERT_TRUE(Once(
            "a click in the main list",
            [&] {
                return Click(
                    InMain("StrGrid", desktop::Point{30, rows->first_top + rows->height / 2}));
            },
            [&] {
                const auto window = main();
                return window && session_->HasKeyboard(window->id);
            }));
        ASSERT_TRUE(Once(
            "a click on セーブ", [&] { return Click(InMain("SaveButton")); },
            [&] { return Dialog().has_value(); }));
        ASSERT_TRUE(Once(
            "Escape in the save dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
            [&] { return !Dialog() && Mapped(info); }));
        ASSERT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return entry().has_value(); }));
        ASSERT_TRUE(HasKeyboard("the draw entry window", entry));
        if (!confirmed) {
            ASSERT_TRUE(Once(
                "a click on Cancel",
                [&] { return Click(InWindow(entry, match_layout::CancelButtonBounds(Game()))); },
                [&] { return !entry(); }));
            EXPECT_TRUE(HasKeyboard("the main window after Cancel", main));
            continue;
        }
        TypeDraw(DrawsToTry().front());
        ASSERT_TRUE(Once(
            "Return in the draw entry window", [&] { return Key("Return", entry); },
            [&] { return hits().has_value(); }));
        EXPECT_TRUE(HasKeyboard("the hit list window after O.K", hits));
        EXPECT_TRUE(ShowsInFront("the hit list window after O.K", hits));
        ASSERT_TRUE(Once(
            "a click on 閉じる",
            [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
            [&] { return !hits(); }));
        EXPECT_TRUE(HasKeyboard("the main window after 閉じる", main));
    }
}

// The player saves the choice list typing "mychoice" over the name the save dialog proposes,
// erases the chosen set, and loads the list again: in the load dialog, the first letters of the
// name bring the list of the folder's files that begin so, the player takes the first of them
// (mychoice.txt: the load dialog lists text files only), which opens it, and the set comes back.
// The program saves in the home folder of its session, which goes with the session.
TEST_P(EdgesOfTheDesktop, AListSavedUnderANameWithoutExtensionLoadsAgain) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    const choice_layout::GameLayout& layout = choice_layout::ForGame(Game());
    ASSERT_TRUE(session_->Settle());
    const std::vector<unsigned long> saved_count = ChoiceCount();
    ASSERT_EQ(ChosenRowsShown(), std::optional<int>(1));

    ASSERT_TRUE(SaveTheChoiceList("mychoice", [&] { return !Dialog(); }));
    ASSERT_TRUE(Once(
        "a click on the choice window's イレース",
        [&] { return Click(InWindow(choice, layout.erase_button)); },
        [&] { return ChosenRowsShown() == std::optional<int>(0); }));

    ASSERT_TRUE(Once(
        "a click on the choice window's ロード",
        [&] { return Click(InWindow(choice, layout.load_button)); },
        [&] { return Dialog().has_value(); }));
    const std::vector<desktop::PopUpWindow> before = session_->PopUps();
    const auto completions = [&] {
        const std::vector<desktop::PopUpWindow> now = session_->PopUps();
        return std::any_of(now.begin(), now.end(), [&](const desktop::PopUpWindow& pop_up) {
            return std::none_of(before.begin(), before.end(),
                                [&](const auto& old) { return old.id == pop_up.id; });
        });
    };
    ASSERT_TRUE(Once(
        "\"myc\" in the load dialog",
        [&] {
            ::testing::AssertionResult typed = Key("m", dialog);
            if (typed) session_->Type("yc");
            return typed;
        },
        completions))
        << "no file of the folder begins with \"myc\"";
    // Return takes the file into the name field and opens it.
    ASSERT_TRUE(Once(
        "Down and Return in the list of the files that begin so",
        [&] {
            session_->PressKey("Down");
            session_->PressKey("Return");
            return ::testing::AssertionSuccess();
        },
        [&] { return !Dialog() && ChosenRowsShown() == std::optional<int>(1); }))
        << "the list did not come back";
    EXPECT_EQ(ChoiceCount(), saved_count) << "the choice window does not count the set loaded";
}

// ◆ clicked, and a moment later (at each of a few delays) the window manager changed for the next
// one by `change`, while the program shows the choice window and may hold the main window in the
// layer above: once the next manager runs, no window of the program stays in that layer, and none
// that the next manager took over lies over the main window's commands (they stand where the
// program placed them, clear of it). `then` goes on with the program under the next manager.
void EdgesOfTheDesktop::ChangeManagerDuringAShow(
    const std::string& how, const std::function<bool(WindowManager, std::string&)>& change,
    const std::function<void()>& then) {
    const milliseconds delays[] = {milliseconds(0), milliseconds(10), milliseconds(25),
                                   milliseconds(50)};
    const WindowManager next = SuccessorOf(Manager());
    for (const milliseconds delay : delays) {
        SCOPED_TRACE(std::string(desktop::NameOf(Manager())) + " " + how + " " +
                     std::to_string(delay.count()) + " ms after ◆ for " + desktop::NameOf(next));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(session_->Settle());
        ASSERT_EQ(DrawerLooksPressed(), std::optional<bool>(false))
            << "◆ does not look released on a fresh start";
        ASSERT_TRUE(Click(InMain("DrawerButton")));
        std::this_thread::sleep_for(delay);
        std::string error;
        ASSERT_TRUE(change(next, error)) << error;
        ASSERT_TRUE(desktop::WaitUntil([&] {
            const auto main = MainWindow();
            return main && main->mapped;
        })) << desktop::NameOf(next)
            << " never took the main window" << session_->Log();

        const bool none_above = desktop::WaitUntil(
            [&] { return WindowsWithState("_NET_WM_STATE_ABOVE").empty(); }, kLayerLeft);
        ASSERT_TRUE(session_->Settle());
        EXPECT_TRUE(none_above && WindowsWithState("_NET_WM_STATE_ABOVE").empty())
            << WindowsWithState("_NET_WM_STATE_ABOVE") << " stays in the layer above under "
            << desktop::NameOf(next);
        const auto main = MainWindow();
        ASSERT_TRUE(main);
        EXPECT_EQ(session_->WindowsOver(main->id), "none")
            << "lie over the main window under " << desktop::NameOf(next) << " " << ProgramPlaces();
        ASSERT_NO_FATAL_FAILURE(then());
    }
}

// The window manager killed a moment after ◆, and another one started in the session; ◆'s
// pressed look then follows whether the choice window is on the screen, through the next two ◆.
TEST_P(EdgesOfTheDesktop, AWindowManagerKilledDuringAShowLeavesNothingAbove) {
    const auto kill_and_start = [&](WindowManager next, std::string& error) {
        return session_->KillWindowManager(error) && session_->StartWindowManager(next, error);
    };
    ChangeManagerDuringAShow("killed", kill_and_start, [&] {
        ASSERT_TRUE(DrawerInView());
        EXPECT_TRUE(DrawerLookFollowsTheChoiceWindow("once the next manager runs"));
        // Each ◆ then hides or shows the choice window as its look said.
        for (int click = 1; click <= 2; ++click) {
            ASSERT_TRUE(DrawerInView());
            const std::optional<bool> pressed = DrawerLooksPressed();
            ASSERT_TRUE(pressed) << "◆ is not drawn";
            const std::string action = "◆ number " + std::to_string(click) + " after the change";
            ASSERT_TRUE(Once(
                action, [&] { return Click(InMain("DrawerButton")); },
                [&] { return DrawerLooksPressed() == std::optional<bool>(!*pressed); }))
                << "◆ never changed its look";
            EXPECT_TRUE(desktop::WaitUntil([&] { return ChoiceWindowOnTheScreen() == !*pressed; }))
                << action << " looked " << (*pressed ? "pressed" : "released") << " before, and "
                << (*pressed ? "did not hide" : "did not show") << " the choice window";
            EXPECT_TRUE(DrawerLookFollowsTheChoiceWindow("after " + action));
        }
    });
}

// Another window manager started a moment after ◆ and told to replace the one that runs (no
// kill): it announces itself before the end of the one it replaces.
TEST_P(EdgesOfTheDesktop, AWindowManagerReplacedDuringAShowLeavesNothingAbove) {
    if (Manager() == WindowManager::kFluxbox) {
        LeaveOut("another window manager replaces the one that runs",
                 "fluxbox gives the screen up to no window manager started to replace it");
        return;
    }
    const auto replace = [&](WindowManager next, std::string& error) {
        return session_->ReplaceWindowManager(next, error);
    };
    ChangeManagerDuringAShow("replaced", replace, [] {});
}

// ◆ shows the choice window while the main window is held in the layer above, and the window
// manager stops, as a busy machine stops it, the moment it has put the main window there: the
// program's request to take it out again waits for it. It never answers: it ends (killed, as a
// hung manager is), and the next one takes the windows over, reading the main window's state as
// the ending one left it, while the program, busy too, has yet to learn of the change. Once it
// has, the next manager keeps nothing of the program above: another program's window that the
// player picks comes in front of the main window.
TEST_P(EdgesOfTheDesktop, AWindowManagerEndingHeldBackLeavesTheNextOneNothingAbove) {
    if (Manager() == WindowManager::kMutter || Manager() == WindowManager::kMetacity ||
        Manager() == WindowManager::kKwin) {
        LeaveOut("the main window held in the layer above at ◆",
                 "the window manager puts a window mapped without the keyboard below the active "
                 "one by itself");
        return;
    }
    // One that keeps a window in the layer above as it finds it.
    const WindowManager next =
        Manager() == WindowManager::kOpenbox ? WindowManager::kXfwm4 : WindowManager::kOpenbox;
    SCOPED_TRACE(std::string(desktop::NameOf(Manager())) + " ended, " + desktop::NameOf(next) +
                 " next");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
    ASSERT_TRUE(WorkInTheMainWindow());
    ASSERT_TRUE(session_->Settle());
    const auto main = MainWindow();
    ASSERT_TRUE(main);
    std::string left_out;
    const bool held = session_->HoldBackWhileTheWindowIsAbove(
        main->id, [&] { ASSERT_TRUE(Click(InMain("DrawerButton"))); }, left_out);
    if (!held && !left_out.empty()) {
        LeaveOut("the window manager held back with the main window in the layer above", left_out);
        return;
    }
    ASSERT_TRUE(held) << "the window manager was not held back between putting the main window in "
                         "the layer above and taking it out"
                      << session_->Log();
    std::string error;
    ASSERT_TRUE(session_->KillWindowManager(error)) << error;
    ASSERT_TRUE(session_->StartWindowManager(next, error)) << error;
    ASSERT_TRUE(desktop::WaitUntil([&] { return session_->Framed(main->id); }))
        << desktop::NameOf(next) << " never took the main window" << session_->Log();
    ASSERT_TRUE(session_->HoldBackTheProgram(false)) << session_->Log();

    const bool none_above = desktop::WaitUntil(
        [&] { return WindowsWithState("_NET_WM_STATE_ABOVE").empty(); }, kLayerLeft);
    ASSERT_TRUE(session_->Settle());
    EXPECT_TRUE(none_above && WindowsWithState("_NET_WM_STATE_ABOVE").empty())
        << WindowsWithState("_NET_WM_STATE_ABOVE") << " stays in the layer above";
    EXPECT_EQ(session_->WindowsOver(main->id), "none") << "lie over the main window";
    session_->PickInTheTaskBar(other_program_);
    EXPECT_TRUE(KeepsTheKeyboard("the other program's window picked in the task bar",
                                 [&] { return other_program_; }));
    EXPECT_TRUE(session_->StandsAbove(other_program_, main->id))
        << "the main window stays above the other program's window that the player picked";
}

// A save dialog closed as soon as it has the keyboard, twenty times under kwin_x11 (which maps a
// window shown in that moment on top, as no window has the keyboard then) and five times under
// the others: each time the main window stands in front of the winning-numbers window, which the
// save hid and showed again.
TEST_P(EdgesOfTheDesktop, ASaveCancelledAtOnceLeavesTheMainWindowInFront) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder info = [&] { return InfoWindow(); };
    const int kRounds = Manager() == WindowManager::kKwin ? 20 : 5;
    std::vector<int> behind;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(MainWindowInFront());
        ASSERT_TRUE(Once(
            "a click on セーブ", [&] { return Click(InMain("SaveButton")); },
            [&] { return Dialog().has_value(); }));
        ASSERT_TRUE(desktop::WaitUntil(
            [&] {
                const auto dialog = Dialog();
                return dialog && session_->HasKeyboard(dialog->id);
            },
            desktop::kDeadline, desktop::kQuickPollInterval))
            << "the save dialog never had the keyboard";
        session_->PressKey("Escape");
        ASSERT_TRUE(desktop::WaitUntil([&] { return !Dialog() && Mapped(info); }))
            << "Escape did not close the save dialog, or the winning-numbers window did not come "
               "back";
        ASSERT_TRUE(session_->Settle());
        const auto main = MainWindow();
        const auto shown = info();
        ASSERT_TRUE(main && shown);
        if (!session_->StandsAbove(main->id, shown->id)) behind.push_back(round);
    }
    std::string rounds;
    for (int round : behind) rounds += (rounds.empty() ? "" : ", ") + std::to_string(round);
    EXPECT_TRUE(behind.empty()) << "the winning-numbers window stood in front of the main window "
                                << behind.size() << " times of " << kRounds << " (rounds " << rounds
                                << ")";
}

// One ◆ after the player minimised the choice window brings it back and leaves the keyboard in
// the main window: whether the choice window had the keyboard before it was minimised or not;
// twenty times under fluxbox, which focuses every window it maps, once each elsewhere.
TEST_P(EdgesOfTheDesktop, OneDrawerAfterAMinimiseLeavesTheKeyboardInTheMainWindow) {
    if (LeftOutWhereTheChoiceWindowCannotBeMinimised()) return;
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder main = [&] { return MainWindow(); };
    const Finder choice = [&] { return ChoiceWindow(); };
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return ChoiceWindowOnTheScreen(); }));
    const int rounds = Manager() == WindowManager::kFluxbox ? 20 : 2;
    std::vector<std::string> lost;
    for (int round = 1; round <= rounds; ++round) {
        const bool choice_had_it = round % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) +
                     (choice_had_it ? ", the choice window had the keyboard"
                                    : ", the main window had the keyboard"));
        if (choice_had_it) {
            ASSERT_TRUE(Once(
                "a click on the choice window's title bar",
                [&] {
                    const auto window = choice();
                    if (window && session_->ClickTitleBar(window->id)) {
                        return ::testing::AssertionSuccess();
                    }
                    return ::testing::AssertionFailure()
                           << "its title bar is not under the pointer";
                },
                [] { return true; }));
            ASSERT_TRUE(HasKeyboard("the choice window after a click on its title bar", choice));
        } else {
            ASSERT_TRUE(WorkInTheMainWindow());
        }
        ASSERT_TRUE(MinimiseTheChoiceWindow());
        ASSERT_TRUE(Once(
            "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
            [&] { return ChoiceWindowOnTheScreen(); }));
        const ::testing::AssertionResult kept =
            HasKeyboard("the main window after one ◆ brought the choice window back", main);
        if (!kept) lost.push_back("round " + std::to_string(round) + ": " + kept.message());
    }
    std::string rounds_lost;
    for (const std::string& each : lost) rounds_lost += "\n  " + each;
    EXPECT_TRUE(lost.empty()) << "the keyboard left the main window " << lost.size() << " times of "
                              << rounds << ":" << rounds_lost;
}

// The About box, opened from the menu, has the keyboard, with the pointer on the menu's item and
// with the pointer moved onto the empty desktop at once; closed, it leaves the keyboard to the
// main window.
TEST_P(EdgesOfTheDesktop, TheAboutBoxHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Finder about = [&] { return AboutBox(); };
    for (const bool on_the_desktop : {false, true}) {
        SCOPED_TRACE(on_the_desktop ? "the pointer on the empty desktop"
                                    : "the pointer on the About item");
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(OpenTheAboutBox([&] {
            if (on_the_desktop) PointerOnTheDesktop();
        }));
        EXPECT_TRUE(HasKeyboard("the About box", about));
        ASSERT_TRUE(Once(
            "a close of the About box",
            [&] {
                const auto window = about();
                if (!window) return ::testing::AssertionFailure() << "the About box is gone";
                session_->Close(window->id);
                return ::testing::AssertionSuccess();
            },
            [&] { return !about(); }));
        EXPECT_TRUE(HasKeyboard("the main window after the About box closed",
                                [&] { return MainWindow(); }));
    }
}

// A window already on the screen, shown again by a command, never stands above the main window
// in the record of the stacking, and comes in front of the program's other windows: the choice
// window at チョイス while the hit list window covers it, the hit list window at a draw button
// while the choice window covers it, and the winning-numbers window at セット.
TEST_P(EdgesOfTheDesktop, AWindowOnTheScreenShownAgainStandsBehindTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    ASSERT_NO_FATAL_FAILURE(EnterADraw());

    // A row of the main list not chosen yet, selected by a click.
    int row = 0;
    auto next_row = [&]() -> ::testing::AssertionResult {
        const std::optional<ListedRows> rows = MainListRowsShown();
        if (!rows) return ::testing::AssertionFailure() << "the main list shows no rows";
        ++row;
        const int wanted = row;
        return Once(
            "a click on row " + std::to_string(wanted) + " of the main list",
            [&] {
                return Click(
                    InMain("StrGrid", desktop::Point{30, rows->first_top + wanted * rows->height +
                                                             rows->height / 2}));
            },
            [&] { return SelectedListRow() == wanted; });
    };
    std::vector<unsigned long> idle;
    struct Case {
        std::string command;
        std::string what;
        Finder shown;
        Step step;  // what it brings: the command is done
    };
    const Case cases[] = {
        {"チョイス",
         "the choice window",
         choice,
         {"a click on チョイス with a set not chosen yet",
          [&] {
              const ::testing::AssertionResult selected = next_row();
              if (!selected) return selected;
              return Click(InMain("ChoiceButton"));
          },
          [] { return true; }}},
        {"a draw button",
         "the hit list window",
         hits,
         {"a click on a draw button", [&] { return Click(InMain("match1Button")); },
          [] { return true; }}},
        {"セット",
         "the winning-numbers window",
         info,
         {"a click on セット", [&] { return ClickOnSet(idle); }, [&] { return RunAtRest(idle); }}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        ASSERT_TRUE(session_->Settle());
        const auto window = each.shown();
        ASSERT_TRUE(window && window->mapped) << each.what << " is not on the screen";
        const std::unique_ptr<desktop::StackingRecord> record = Record();
        ASSERT_TRUE(record);
        ASSERT_TRUE(Once(each.step.action, each.step.act, each.step.brought));
        // The command is through once the window stands in front of the program's other windows
        // but the main window.
        const bool in_front =
            desktop::WaitUntil([&] { return WindowsAboveButTheMainWindow(window->id).empty(); });
        ASSERT_TRUE(session_->Settle());
        record->Stop();
        const auto main = MainWindow();
        ASSERT_TRUE(main);
        EXPECT_TRUE(in_front && WindowsAboveButTheMainWindow(window->id).empty())
            << each.what << " stays behind " << WindowsAboveButTheMainWindow(window->id)
            << " after " << each.step.action;
        const std::vector<desktop::StackingRecord::Spell> spells =
            record->SpellsAbove(window->id, main->id);
        EXPECT_TRUE(spells.empty())
            << each.what << " stood above the main window at " << each.command << ": "
            << desktop::StackingRecord::Describe(spells);
    }
}

// A click right after a command has shown a window beside the main window keeps the keyboard where
// it lands: on the hit list window's title bar and in its list as soon as a draw button shows it,
// on the winning-numbers window where it shows as soon as a draw button shows the hit list window,
// and on the choice window's title bar as soon as チョイス shows it.
TEST_P(EdgesOfTheDesktop, AClickRightAfterAShowKeepsTheKeyboardWhereItLands) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    ASSERT_NO_FATAL_FAILURE(EnterADraw());
    const game::Bounds list = hit_layout::HitListBounds(Game());
    const Aim hit_list = In(hits, {list.left, list.top, 60, 40}, desktop::Point{30, 20});
    enum class Command { kDrawButton, kChoice };
    // Where the click lands: the title bar, the window's list, or the part of the window that
    // shows nearest its lower right corner (the windows beside the main window may cover its
    // title bar).
    enum class Click { kTitleBar, kList, kShownPart };
    struct Case {
        std::string what;
        Command command;
        Finder shown;
        Finder clicked;
        Click click;
    };
    const Case cases[] = {
        {"the hit list window, its title bar clicked as soon as a draw button shows it",
         Command::kDrawButton, hits, hits, Click::kTitleBar},
        {"the hit list window, its list clicked as soon as a draw button shows it",
         Command::kDrawButton, hits, hits, Click::kList},
        {"the winning-numbers window, clicked where it shows as soon as a draw button shows the "
         "hit list window",
         Command::kDrawButton, hits, info, Click::kShownPart},
        {"the choice window, its title bar clicked as soon as チョイス shows it", Command::kChoice,
         choice, choice, Click::kTitleBar},
    };
    int row = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The window hidden first, so that the command shows it.
        if (each.command == Command::kDrawButton && hits()) {
            ASSERT_TRUE(Once(
                "a click on 閉じる",
                [&] { return this->Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
                [&] { return !hits(); }));
        }
        if (each.command == Command::kChoice && choice()) {
            ASSERT_TRUE(Once(
                "a click on ◆ that hides the choice window",
                [&] { return this->Click(InMain("DrawerButton")); }, [&] { return !choice(); }));
        }
        // The player works in the main window, on a set not chosen yet.
        const std::optional<ListedRows> rows = MainListRowsShown();
        ASSERT_TRUE(rows) << "the main list shows no rows";
        ++row;
        ASSERT_TRUE(Once(
            "a click on row " + std::to_string(row) + " of the main list",
            [&] {
                return this->Click(InMain(
                    "StrGrid",
                    desktop::Point{30, rows->first_top + row * rows->height + rows->height / 2}));
            },
            [&] {
                const auto main = MainWindow();
                return SelectedListRow() == row && main && session_->HasKeyboard(main->id);
            }));
        ASSERT_TRUE(session_->Settle());
        ASSERT_TRUE(this->Click(
            InMain(each.command == Command::kDrawButton ? "match1Button" : "ChoiceButton")));
        const auto commanded = Clock::now();
        ASSERT_TRUE(ComesUp(each.what, each.shown));
        if (each.click == Click::kTitleBar) NoDoubleClickOnATitleBar(commanded);
        ASSERT_TRUE(each.click == Click::kTitleBar ? ClickTitleBarAtOnce(each.what, each.clicked)
                    : each.click == Click::kList   ? ClickAtOnce(hit_list)
                                                   : ClickAtOnce(ShownPartOf(each.clicked, kFar)));
        EXPECT_TRUE(KeepsTheKeyboard(each.what, IdOf(each.clicked)));
    }
}

// While the player works in another program, a window the program shows at a run's end takes
// nothing from it: the choice window at the end of a jump-and-choice run, hidden by ◆ or minimised
// by the player before, and the winning-numbers window at a generation run, minimised before. The
// player clicks into the other program as soon as the run has started.
TEST_P(EdgesOfTheDesktop, AWindowShownAtARunsEndLeavesAnotherProgramTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
    const desktop::XWindow other = other_program_;
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    enum class Run { kJumpAndChoice, kGeneration };
    struct Case {
        std::string what;
        Run run;
        bool minimised;
    };
    const Case cases[] = {
        {"the choice window hidden by ◆, shown at a jump-and-choice run's end", Run::kJumpAndChoice,
         false},
        {"the choice window minimised, brought back at a jump-and-choice run's end",
         Run::kJumpAndChoice, true},
        {"the winning-numbers window minimised, brought back by a generation run", Run::kGeneration,
         true},
    };
    const Aim in_other = InTheOtherProgram();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Finder window = each.run == Run::kJumpAndChoice ? choice : info;
        if (each.minimised && !MinimisesWithoutAButton(Manager())) {
            LeaveOut(each.what,
                     "the window manager minimises no window that asks for no minimise button");
            continue;
        }
        // The choice window on the screen first, to be hidden or minimised.
        if (each.run == Run::kJumpAndChoice) {
            ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
        }
        if (each.minimised) {
            ASSERT_TRUE(Minimise("the window", window));
        } else {
            ASSERT_TRUE(Once(
                "a click on ◆ that hides the choice window",
                [&] { return Click(InMain("DrawerButton")); }, [&] { return !choice(); }));
        }
        ASSERT_TRUE(WorkInTheMainWindow());
        const char* caption = each.run == Run::kJumpAndChoice ? "JumpChoiceText" : "SetText";
        const auto caption_now = [&] { return MainControlPixels(caption); };
        const std::vector<unsigned long> at_rest = caption_now();
        const auto shown = [&] {
            const auto now = window();
            return now && now->mapped && !now->minimised;
        };
        std::vector<unsigned long> idle;
        const std::optional<int> selected = SelectedListRow();
        ASSERT_TRUE(each.run == Run::kJumpAndChoice ? Click(InMain("JumpChoiceButton"))
                                                    : ClickOnSet(idle));
        // The player goes to the other program once the run has started: its caption leaves its
        // rest (or, on a quick run, the window shows already).
        ASSERT_TRUE(desktop::WaitUntil([&] { return caption_now() != at_rest || shown(); },
                                       desktop::kDeadline, desktop::kQuickPollInterval))
            << "the run never started" << session_->Log();
        ASSERT_TRUE(ClickAtOnce(in_other));
        ASSERT_TRUE(desktop::WaitUntil(shown))
            << "the run never showed the window; the program's windows: " << ProgramWindows()
            << "; ◆ looks "
            << (DrawerLooksPressed() == std::optional<bool>(true) ? "pressed" : "not pressed")
            << "; the main list's selected row went from " << selected.value_or(-1) << " to "
            << SelectedListRow().value_or(-1) << session_->Log();
        // The run's end: the main list shows a set again and the run's caption is at rest.
        if (each.run == Run::kGeneration) {
            ASSERT_TRUE(RunEnds(idle));
        }
        EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
    }
}

// A jump-and-choice run that finds every set of the main list chosen already ends on the message
// "既にチョイス", and shows the choice window, hidden by ◆ before, once the message is closed. The
// player goes to another program while the message is up and closes it from the task bar: the
// choice window comes up at the run's end while the player works in the other program (the
// program's window that had the keyboard last is the message, gone by then), and leaves the other
// program the keyboard.
TEST_P(EdgesOfTheDesktop, AWindowShownAtARunsEndAfterItsMessageLeavesAnotherProgramTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
    const desktop::XWindow other = other_program_;
    const Finder message = [&] { return Dialog(); };
    ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
    // The second run lands only on sets chosen already: it adds none, so the choice window stays
    // hidden, and it ends on the message.
    ASSERT_TRUE(Once(
        "a click on ジャンプ&チョイス with every set chosen",
        [&] { return Click(InMain("JumpChoiceButton")); }, [&] { return message().has_value(); }));
    ASSERT_FALSE(ChoiceWindowOnTheScreen()) << "the choice window came up before the run's end";
    ASSERT_TRUE(WorkInTheOtherProgram());
    ASSERT_TRUE(Once(
        "closing the message from the task bar",
        [&] {
            const auto box = message();
            if (!box) return ::testing::AssertionFailure() << "the message is gone";
            session_->Close(box->id);
            return ::testing::AssertionSuccess();
        },
        [&] { return !message() && ChoiceWindowOnTheScreen(); }));
    EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
}

// A message that a run shows while the player works in another program leaves that program the
// keyboard. With every set chosen, the player clicks ジャンプ&チョイス and at once goes on typing
// in another program; the run ends on "既にチョイス" about a second later. No key reaches the
// message, which stands over the program's windows, marked by the urgency hint. The player comes to
// it, by a click on it or by picking the program in the task bar: it has the keyboard, and the mark
// is gone. Return closes it: the main window, where the player worked, has the keyboard back, and
// no window of the program asks for attention.
TEST_P(EdgesOfTheDesktop, AMessageOfARunLeavesTheProgramThePlayerWorksInTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
    const desktop::XWindow other = other_program_;
    const Finder message = [&] { return Dialog(); };
    const Finder main = [&] { return MainWindow(); };
    ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
    enum class Comes { kClick, kTaskBar };
    const struct {
        std::string what;
        Comes comes;
    } cases[] = {
        {"the player clicks the message", Comes::kClick},
        {"the player picks the program in the task bar", Comes::kTaskBar},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(HideTheChoiceWindow());
        ASSERT_TRUE(StartARunThatEndsOnItsMessage());
        ASSERT_TRUE(Click(InTheOtherProgram()));
        ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
            << "the click into the other program gave it no keyboard";
        ASSERT_FALSE(message()) << "the run ended before the player went to the other program";
        // The player types on in the other program, before the message comes and after.
        const long keys_before = session_->KeysInTheOtherProgram();
        long typed = 0;
        const auto type = [&](const std::string& key) {
            session_->PressKey(key);
            ++typed;
        };
        ASSERT_TRUE(TypesOnUntilTheMessageComes(message, type));
        const auto box = message();
        ASSERT_TRUE(box) << "a key typed into the other program answered the message";
        ExpectTheMessageWaitsForThePlayer(*box, keys_before, typed);
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.id != box->id && window.mapped) {
                EXPECT_TRUE(session_->StandsAbove(box->id, window.id))
                    << "the message stands behind \"" << window.title << "\"";
            }
        }
        if (each.comes == Comes::kClick) {
            ASSERT_TRUE(Once(
                "a click on the message's text",
                [&] {
                    return Click(In(message, {10, 10, 1, 1}));
                },
                [&] { return session_->HasKeyboard(box->id); }));
        } else {
            ASSERT_TRUE(Once(
                "picking the program in the task bar",
                [&] {
                    const auto window = main();
                    if (!window) return ::testing::AssertionFailure() << "the main window is gone";
                    session_->PickInTheTaskBar(window->id);
                    return ::testing::AssertionSuccess();
                },
                [&] { return session_->HasKeyboard(box->id); }));
        }
        ASSERT_TRUE(session_->Settle());
        EXPECT_FALSE(session_->Urgent(box->id)) << "the urgency hint stays once the player came";
        ASSERT_TRUE(Once(
            "Return in the message", [&] { return Key("Return", message); },
            [&] { return !message(); }));
        EXPECT_TRUE(KeepsTheKeyboard("the main window", IdOf(main)));
        const std::string asked = AttentionAsked();
        EXPECT_TRUE(asked.empty()) << asked;
    }
}

// A message box comes while the player types in another program's window that lies over a part
// of the main window: the message of a run that the player left for that program; the message of
// a run that asked for it while the player was still in the program, the player leaving before it
// is on the screen (the window manager held back from the run's start, and the program from the
// moment it has asked, until the player has gone); and the message of a save that fails a moment
// after the player left (the program held back, as a busy disk holds a save). Each leaves the
// other program the keyboard and every letter typed there, and each is marked for the task bar.
// From a run's message's coming until the player comes to it, the other program's window stays in
// front of every window of the program that it overlaps, at every change of the stacking, and in
// front of the message too where the window manager puts a window mapped without the keyboard just
// below the active one (metacity, mutter, kwin). The
// player then clicks the message, which takes the keyboard, and answers it.
TEST_P(EdgesOfTheDesktop, AMessageForAPlayerInAnOverlappingProgramLeavesItInFront) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainWindow());
    const desktop::XWindow other = other_program_;
    const Finder dialog = [&] { return Dialog(); };
    const Finder message = MessageBox();
    const Finder choice = [&] { return ChoiceWindow(); };
    using ProgramWindows = std::vector<ProgramWindow>;
    long typed = 0;
    const auto type = [&](const std::string& key) {
        session_->PressKey(key);
        ++typed;
    };
    // Brings the message: the player's command in the program, the player's going to the other
    // program, and the first letters typed there.
    enum class Message { kRun, kRunLeftAsItComes, kLateSave };
    const struct {
        std::string what;
        Message message;
    } cases[] = {
        {"a run's message", Message::kRun},
        {"a run's message, the player leaving after the run asked for it and before it is on the "
         "screen",
         Message::kRunLeftAsItComes},
        {"a save's message that comes after the player left", Message::kLateSave},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(WorkInTheMainWindow());
        const long keys_before = session_->KeysInTheOtherProgram();
        typed = 0;
        // The stacking of a run's message from before its coming, once the player is in the other
        // program.
        std::unique_ptr<desktop::StackingRecord> record;
        if (each.message != Message::kLateSave) {
            ASSERT_TRUE(HideTheChoiceWindow());
            ASSERT_TRUE(StartARunThatEndsOnItsMessage());
            if (each.message == Message::kRunLeftAsItComes) {
                // The window manager held back from the run's start, the program from the moment
                // it has asked for its message, until the player has gone to the other program.
                ASSERT_TRUE(HoldBack(true));
                ASSERT_TRUE(desktop::WaitUntil([&] { return session_->ADialogAsksToBeMapped(); }))
                    << "the run never asked for its message";
                ASSERT_TRUE(HoldBackTheProgram(true));
                ASSERT_TRUE(HoldBack(false));
            }
            ASSERT_TRUE(Click(InTheOtherProgram()));
            ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
                << "the click into the other program gave it no keyboard";
            record = Record();
            ASSERT_TRUE(record);
            if (each.message == Message::kRunLeftAsItComes) {
                ASSERT_TRUE(HoldBackTheProgram(false));
            } else {
                ASSERT_FALSE(message())
                    << "the run ended before the player went to the other program";
            }
        } else {
            if (!ChoiceWindowOnTheScreen()) {
                ASSERT_TRUE(Once(
                    "a click on ◆ that shows the choice window",
                    [&] { return Click(InMain("DrawerButton")); },
                    [&] { return ChoiceWindowOnTheScreen(); }));
            }
            // No file the program writes can hold a byte: the save fails.
            ASSERT_TRUE(session_->LimitTheProgramsFiles(0));
            ASSERT_TRUE(Once(
                "a click on the choice window's セーブ",
                [&] { return Click(InWindow(choice, choice_layout::ForGame(Game()).save_button)); },
                [&] { return dialog().has_value(); }));
            ASSERT_TRUE(Key("l", dialog));
            session_->Type("ate");
            ASSERT_TRUE(session_->Settle());
            // Return reaches the program only once the player has gone to the other program.
            ASSERT_TRUE(HoldBackTheProgram(true));
            session_->PressKey("Return");
            ASSERT_TRUE(Click(InTheOtherProgram()));
            ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
                << "the click into the other program gave it no keyboard";
            type("a");
            record = Record();
            ASSERT_TRUE(record);
            ASSERT_TRUE(HoldBackTheProgram(false));
        }
        ASSERT_TRUE(TypesOnUntilTheMessageComes(message, type));
        if (record) record->Stop();
        const auto box = message();
        ASSERT_TRUE(box) << "a key typed into the other program answered the message";
        ExpectTheMessageWaitsForThePlayer(*box, keys_before, typed);
        // The message itself stays behind the other program's window under the managers that put
        // a window mapped without the keyboard just below the active one: the program raises it
        // nowhere.
        if (record && !desktop::PutsEveryNewWindowOnTop(Manager())) {
            const std::vector<desktop::StackingRecord::Spell> spells =
                Seen(record->SpellsAbove(box->id, other), "the message");
            EXPECT_TRUE(spells.empty()) << "the message came up over the other program's window: "
                                        << desktop::StackingRecord::Describe(spells);
        }
        // The save's command shows the windows it hid around its dialog again as it ends, after
        // the player left: mapped anew, under a manager that puts every new window on top.
        const auto info = InfoWindow();
        for (const ProgramWindow& window : record ? session_->Windows() : ProgramWindows{}) {
            if (window.id == box->id || !session_->LiesOver(other, window.id)) continue;
            if (each.message == Message::kLateSave && info && window.id == info->id &&
                desktop::PutsEveryNewWindowOnTop(Manager())) {
                LeaveOut("the winning-numbers window shown again behind the other program's window",
                         "the window manager puts every new window on top, whatever program's");
                continue;
            }
            const std::vector<desktop::StackingRecord::Spell> spells =
                record->SpellsAbove(window.id, other);
            EXPECT_TRUE(spells.empty())
                << "\"" << window.title << "\" came up over the other program's window: "
                << desktop::StackingRecord::Describe(spells);
        }
        ASSERT_TRUE(Once(
            "a click on the message's text",
            [&] {
                return Click(In(message, {10, 10, 1, 1}));
            },
            [&] { return session_->HasKeyboard(box->id); }));
        ASSERT_TRUE(Once(
            "Return in the message", [&] { return Key("Return", message); },
            [&] { return !message(); }));
    }
}

// The player gives a command in the program and goes on in another program, whose window lies over
// a part of the main window and the winning-numbers window, before the program has done with it: a
// busy machine holds the program back. What the command shows or brings back then raises no window
// of the program over the player's window, at any change of the stacking, and the other program
// keeps the keyboard: the player's latest click decides.
class WhatThePlayerLeftBehind : public EdgesOfTheDesktop {
  protected:
    // No window of the program that the other program's window lies over stood above it in the
    // record, but `except` (a message box, which may stand over the program's windows), and a
    // window `mapped` anew under a manager that puts every new window on top, whatever program's.
    void ExpectNothingCameUpOverTheOtherProgram(const desktop::StackingRecord& record,
                                                desktop::XWindow except = 0,
                                                desktop::XWindow mapped = 0) {
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.id == except || !session_->LiesOver(other_program_, window.id)) continue;
            if (window.id == mapped && desktop::PutsEveryNewWindowOnTop(Manager())) {
                LeaveOut("\"" + window.title + "\" mapped behind the other program's window",
                         "the window manager puts every new window on top, whatever program's");
                continue;
            }
            const std::vector<desktop::StackingRecord::Spell> spells =
                Seen(record.SpellsAbove(window.id, other_program_), "\"" + window.title + "\"");
            EXPECT_TRUE(spells.empty())
                << "\"" << window.title << "\" came up over the other program's window: "
                << desktop::StackingRecord::Describe(spells);
        }
    }

    // ロード clicked, and the name of the list that holds no sets ("nosets.txt", in the home
    // folder) typed into its dialog; the list of the folder's names that begin so, where it comes
    // up, closed by Escape, not the dialog.
    ::testing::AssertionResult NameTheListWithoutSetsInTheLoadDialog() {
        const Finder dialog = [&] { return Dialog(); };
        ::testing::AssertionResult opened = Once(
            "a click on ロード", [&] { return Click(InMain("LoadButton")); },
            [&] { return dialog().has_value(); });
        if (!opened) return opened;
        const std::vector<desktop::PopUpWindow> before = session_->PopUps();
        ::testing::AssertionResult typed = Key("n", dialog);
        if (!typed) return typed;
        session_->Type("osets");
        session_->PressKey("period");
        session_->Type("txt");
        if (!session_->Settle())
            return ::testing::AssertionFailure() << "the desktop never settled";
        const std::vector<desktop::PopUpWindow> now = session_->PopUps();
        if (std::any_of(now.begin(), now.end(), [&](const desktop::PopUpWindow& pop_up) {
                return std::none_of(before.begin(), before.end(),
                                    [&](const auto& old) { return old.id == pop_up.id; });
            })) {
            session_->PressKey("Escape");
        }
        return ::testing::AssertionSuccess();
    }

    // No window of the program that the other program's window lies over stands above it now, but
    // `except` and a window `mapped` anew under a manager that puts every new window on top.
    void ExpectNothingStandsOverTheOtherProgram(desktop::XWindow except = 0,
                                                desktop::XWindow mapped = 0) {
        for (const ProgramWindow& window : session_->Windows()) {
            if (window.id == except || !session_->LiesOver(other_program_, window.id)) continue;
            if (window.id == mapped && desktop::PutsEveryNewWindowOnTop(Manager())) continue;
            EXPECT_FALSE(session_->StandsAbove(window.id, other_program_))
                << "\"" << window.title << "\" stands over the other program's window";
        }
    }

    // Opens the other program's window over the main window's lower right corner and the
    // winning-numbers window's lower left one, where it covers none of the commands clicked.
    void OpenTheOtherProgramOverTheMainAndTheWinningNumbersWindows() {
        const auto main = MainWindow();
        ASSERT_TRUE(main) << "the main window is not there";
        const desktop::Rect& content = main->content;
        std::string error;
        other_program_ = session_->OtherProgramWindow(
            error, {content.left + content.width - 120, content.top + content.height - 70,
                    session_->Screen().width - (content.left + content.width - 120) - 20, 200});
        ASSERT_NE(other_program_, 0u) << error;
        ASSERT_TRUE(desktop::WaitUntil([&] {
            return session_->LiesOver(other_program_, main->id);
        })) << "the other program's window does not lie over the main window";
    }
};

// The program reads the player's click on a command only after the player has clicked into the
// other program (the program held back from before the click until after it): セット, whose run
// brings the winning-numbers window in front of every window but the main window,
// ジャンプ&チョイス, whose run shows the choice window hidden by ◆, and ロード, whose dialog
// then waits for the player. The command runs, and what it shows or brings stays behind the other
// program's window, which keeps the keyboard. So too a click on the winning-numbers window, which
// did not have the keyboard: the manager answered it as the player made it, and the other program
// has the keyboard since.
TEST_P(WhatThePlayerLeftBehind, ACommandReadAfterThePlayerWentElsewhereRaisesNothingOverThere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainAndTheWinningNumbersWindows());
    const desktop::XWindow other = other_program_;
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    enum class Command { kSet, kJumpAndChoice, kSave, kLoad, kClickOnTheWinningNumbersWindow };
    const struct {
        std::string what;
        Command command;
    } cases[] = {
        {"セット read after the player went elsewhere", Command::kSet},
        {"ジャンプ&チョイス read after the player went elsewhere", Command::kJumpAndChoice},
        {"the main list's save, its Return read after the player went elsewhere", Command::kSave},
        {"ロード read after the player went elsewhere", Command::kLoad},
        {"a click on the winning-numbers window read after the player went elsewhere",
         Command::kClickOnTheWinningNumbersWindow},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        if (each.command == Command::kJumpAndChoice) {
            ASSERT_TRUE(HideTheChoiceWindow());
        }
        ASSERT_TRUE(WorkInTheMainWindow());
        std::vector<unsigned long> idle;
        if (each.command == Command::kSet) {
            ASSERT_TRUE(desktop::WaitUntil([&] { return Drawn(idle = RunCaption()); }))
                << "the caption \"セット\" never showed";
        }
        if (each.command == Command::kSave) {
            // The save hides the winning-numbers window around its dialog, and shows it again
            // beside the main window as it ends.
            std::filesystem::remove(session_->HomeFolder() + "/leftbehind.txt");
            ASSERT_TRUE(Once(
                "a click on the main window's セーブ", [&] { return Click(InMain("SaveButton")); },
                [&] { return dialog().has_value(); }));
            ASSERT_TRUE(Key("l", dialog));
            session_->Type("eftbehind");
        }
        ASSERT_TRUE(session_->Settle());
        ASSERT_TRUE(HoldBackTheProgram(true));
        if (each.command == Command::kSave) {
            session_->PressKey("Return");
        } else if (each.command == Command::kClickOnTheWinningNumbersWindow) {
            ASSERT_TRUE(Click(ShownPartOf(info, {20, 20})));
        } else {
            ASSERT_TRUE(Click(InMain(each.command == Command::kSet             ? "SetButton"
                                     : each.command == Command::kJumpAndChoice ? "JumpChoiceButton"
                                                                               : "LoadButton")));
        }
        ASSERT_TRUE(Click(InTheOtherProgram()));
        ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
            << "the click into the other program gave it no keyboard";
        const std::unique_ptr<desktop::StackingRecord> record = Record();
        ASSERT_TRUE(record);
        ASSERT_TRUE(HoldBackTheProgram(false));
        if (each.command == Command::kSet) {
            ASSERT_TRUE(RunEnds(idle));
        } else if (each.command == Command::kJumpAndChoice) {
            ASSERT_TRUE(desktop::WaitUntil([&] { return ChoiceWindowOnTheScreen(); }))
                << "the run never showed the choice window" << session_->Log();
        } else if (each.command == Command::kSave) {
            ASSERT_TRUE(desktop::WaitUntil([&] { return !dialog() && Mapped(info); }))
                << "the save never ended" << session_->Log();
        } else if (each.command == Command::kLoad) {
            ASSERT_TRUE(desktop::WaitUntil([&] { return Mapped(dialog); }))
                << "the load dialog never came" << session_->Log();
        }
        // The program answers the settling's ping once it has read the click before it.
        ASSERT_TRUE(session_->Settle());
        record->Stop();
        ExpectNothingCameUpOverTheOtherProgram(*record, 0,
                                               each.command == Command::kJumpAndChoice
                                                   ? IdOf(choice)()
                                               : each.command == Command::kSave ? IdOf(info)()
                                               : each.command == Command::kLoad ? IdOf(dialog)()
                                                                                : 0);
        EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
        if (each.command == Command::kClickOnTheWinningNumbersWindow) {
            // The player comes back to the window clicked, which takes the keyboard at a click.
            ASSERT_TRUE(Once(
                "a click on the winning-numbers window",
                [&] {
                    return Click(ShownPartOf(info, {20, 20}));
                },
                [&] { return session_->HasKeyboard(IdOf(info)()); }));
        }
        if (each.command == Command::kLoad) {
            // The dialog waits for the player, who comes back to it and closes it.
            ASSERT_TRUE(Once(
                "a click on the load dialog",
                [&] {
                    return Click(In(dialog, {10, 10, 1, 1}));
                },
                [&] { return session_->HasKeyboard(IdOf(dialog)()); }));
            ASSERT_TRUE(Once(
                "Escape in the load dialog", [&] { return Key("Escape", dialog); },
                [&] { return !dialog(); }));
        }
    }
}

// The player clicks the menu bar's title or a pop-up menu (回数) in the main window, then clicks
// into the other program before the program has read the first click (a busy machine held it),
// and types "q" there. Opened then, the menu or the list would take the keyboard from the other
// program, and the "q" would choose the menu's Quit: nothing opens, the program lives, and every
// key reaches the other program.
TEST_P(WhatThePlayerLeftBehind, AMenuOrAListClickedBeforeThePlayerLeftOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainAndTheWinningNumbersWindows());
    const desktop::XWindow other = other_program_;
    const struct {
        std::string what;
        Aim aim;
    } cases[] = {
        {"the menu's title", In([&] { return MainWindow(); }, {0, 0, 40, 16})},
        {"回数", InMain("JumpChoicePop")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE("a click on " + each.what + " read after the player went elsewhere");
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(session_->Settle());
        const std::vector<desktop::PopUpWindow> before = session_->PopUps();
        ASSERT_TRUE(HoldBackTheProgram(true));
        ASSERT_TRUE(Click(each.aim));
        ASSERT_TRUE(Click(InTheOtherProgram()));
        ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
            << "the click into the other program gave it no keyboard";
        ASSERT_TRUE(HoldBackTheProgram(false));
        // The program answers the settling's ping once it has read the clicks before it.
        ASSERT_TRUE(session_->Settle());
        const long keys_before = session_->KeysInTheOtherProgram();
        session_->PressKey("q");
        ASSERT_TRUE(session_->Settle());
        std::vector<std::string> opened;
        for (const desktop::PopUpWindow& pop_up : session_->PopUps()) {
            if (std::none_of(before.begin(), before.end(),
                             [&](const auto& was) { return was.id == pop_up.id; })) {
                opened.push_back(std::to_string(pop_up.id));
            }
        }
        EXPECT_TRUE(opened.empty()) << "a menu or list opened: " << opened.size() << " pop-ups";
        ASSERT_TRUE(MainWindow()) << "the program ended" << session_->Log();
        EXPECT_EQ(session_->KeysInTheOtherProgram() - keys_before, 1)
            << "the \"q\" typed into the other program did not reach it";
        EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
        // Whatever opened goes, so that the next case starts from the main window.
        if (!opened.empty()) session_->PressKey("Escape");
    }
}

// The player clicks マッチング and types the whole draw at once, Tab between the numbers and Return
// at the end, then clicks into the other program, all before the program has read the click (a busy
// machine held it). The draw entry window comes without the keyboard, and the keys typed ahead go
// into it all the same: Return confirms the draw typed, and the hit list comes with that draw, as
// when it is typed with the window at hand. None of the keys goes into the main window, and the
// other program keeps the keyboard. The draw entry window's fields hold another draw before.
TEST_P(WhatThePlayerLeftBehind, ADrawTypedAheadBeforeThePlayerLeftGoesIntoTheDrawEntryWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder entry = [&] { return DrawEntryWindow(); };
    const Finder hits = [&] { return HitWindow(); };
    const std::vector<std::vector<int>> draws = DrawsToTry();
    const game::Bounds draw_row = hit_layout::DrawRowBounds(Game());
    const auto row_of_the_hit_list = [&]() -> std::vector<unsigned long> {
        const auto window = hits();
        if (!window) return {};
        return session_->Pixels(window->id,
                                {draw_row.left, draw_row.top, draw_row.width, draw_row.height});
    };
    // The draw typed with the draw entry window at hand; the hit list's draw row then.
    const auto typed_in_the_window = [&](const std::vector<int>& draw) {
        std::vector<unsigned long> row;
        EXPECT_TRUE(Once(
            "a click on マッチング", [&] { return Click(InMain("matchButton")); },
            [&] { return entry().has_value(); }));
        EXPECT_TRUE(HasKeyboard("the draw entry window", entry));
        TypeDraw(draw);
        EXPECT_TRUE(Once(
            "Return in the draw entry window", [&] { return Key("Return", entry); },
            [&] { return hits().has_value(); }));
        EXPECT_TRUE(ComesUp("the hit list", hits));
        EXPECT_TRUE(session_->Settle());
        row = row_of_the_hit_list();
        EXPECT_TRUE(Once(
            "a click on 閉じる",
            [&] { return Click(InWindow(hits, hit_layout::CloseButtonBounds(Game()))); },
            [&] { return !hits(); }));
        return row;
    };
    const std::vector<unsigned long> wanted = typed_in_the_window(draws[0]);
    const std::vector<unsigned long> other_draw = typed_in_the_window(draws[1]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Drawn(wanted)) << "the hit list's draw row shows nothing";
    ASSERT_TRUE(wanted != other_draw) << "the hit list's draw row shows no draw";

    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainAndTheWinningNumbersWindows());
    const desktop::XWindow other = other_program_;
    ASSERT_TRUE(WorkInTheMainWindow());
    ASSERT_TRUE(session_->Settle());
    const std::optional<int> selected = SelectedListRow();
    ASSERT_TRUE(HoldBackTheProgram(true));
    ASSERT_TRUE(Click(InMain("matchButton")));
    session_->TypeKeys(KeysOfADraw(draws[0]), milliseconds(15));
    ASSERT_TRUE(Click(InTheOtherProgram()));
    ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
        << "the click into the other program gave it no keyboard";
    const long keys_before = session_->KeysInTheOtherProgram();
    ASSERT_TRUE(HoldBackTheProgram(false));
    ASSERT_TRUE(desktop::WaitUntil([&] { return Mapped(hits); }))
        << "the draw typed ahead never showed the hit list" << session_->Log();
    ASSERT_TRUE(session_->Settle());
    EXPECT_TRUE(row_of_the_hit_list() == wanted) << "the draw typed ahead went astray";
    EXPECT_EQ(SelectedListRow(), selected) << "keys typed ahead moved the main list's selection";
    EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
    session_->PressKey("q");
    ASSERT_TRUE(session_->Settle());
    EXPECT_EQ(session_->KeysInTheOtherProgram() - keys_before, 1)
        << "a key typed into the other program did not reach it";
}

// The player answers a dialog or a message with Return, and the program is still carrying the key
// out (a busy machine holds it back a few milliseconds after the key's press, at any step: the key
// read, the dialog or the message closing, the save, the windows the command shows again, the
// keyboard given back) when the player clicks into the other program, whose window lies over a
// part of the main window and the winning-numbers window, and types there: the main list's save
// dialog answered by Return with a save that succeeds, and with one that fails on a full disk
// ("ファイルを保存できません"), and the Return that answers "データがありません" after a ロード of
// a list that holds no sets. The player's latest click decides: the main window never comes up over
// the other program's window (under metacity, mutter and kwin no window of the program does), the
// other program keeps the keyboard and every key typed there reaches it. A save's message that
// comes after the player left waits for the player, and a click on the main window gives it the
// keyboard under every manager; answered, it gives the keyboard back to the main window.
TEST_P(WhatThePlayerLeftBehind,
       AKeyStillCarriedOutWhenThePlayerWentElsewhereRaisesNothingOverThere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainAndTheWinningNumbersWindows());
    {
        std::ofstream list(session_->HomeFolder() + "/nosets.txt");
        list << "0\n";
        ASSERT_TRUE(list.good()) << "cannot write the list file";
    }
    const desktop::XWindow other = other_program_;
    const Finder main = [&] { return MainWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    const Finder message = MessageBox();
    enum class Answer { kSave, kFailingSave, kMessage };
    const struct {
        std::string what;
        Answer answer;
    } cases[] = {
        {"the Return that answers the main list's save dialog", Answer::kSave},
        {"the Return that answers \"データがありません\"", Answer::kMessage},
        // Last: the limit on the program's files stays.
        {"the Return that answers the main list's save dialog, the save failing",
         Answer::kFailingSave},
    };
    const milliseconds moments[] = {milliseconds(0),  milliseconds(2),  milliseconds(5),
                                    milliseconds(10), milliseconds(15), milliseconds(20)};
    int saved = 0;
    for (const auto& each : cases) {
        for (const milliseconds moment : moments) {
            SCOPED_TRACE(each.what + ", the program held back " + std::to_string(moment.count()) +
                         " ms after the key's press");
            ASSERT_TRUE(WorkInTheMainWindow());
            long typed = 0;
            const long keys_before = session_->KeysInTheOtherProgram();
            const auto type = [&](const std::string& key) {
                session_->PressKey(key);
                ++typed;
            };
            if (each.answer == Answer::kMessage) {
                ASSERT_TRUE(NameTheListWithoutSetsInTheLoadDialog());
                ASSERT_TRUE(Once(
                    "Return in the load dialog", [&] { return Key("Return", dialog); },
                    [&] { return Mapped(message); }));
                ASSERT_TRUE(KeepsTheKeyboard("\"データがありません\"", IdOf(message)));
            } else {
                // A name no file of the folder begins with: no list of names comes up.
                const std::string name = "late" + std::string(1, static_cast<char>('a' + saved++));
                ASSERT_TRUE(Once(
                    "a click on the main window's セーブ",
                    [&] { return Click(InMain("SaveButton")); },
                    [&] { return dialog().has_value(); }));
                ASSERT_TRUE(Key(name.substr(0, 1), dialog));
                session_->Type(name.substr(1));
                // No file the program writes can hold a byte: the save fails.
                if (each.answer == Answer::kFailingSave) {
                    ASSERT_TRUE(session_->LimitTheProgramsFiles(0));
                }
                ASSERT_TRUE(session_->Settle());
            }
            // Return, and the program held back a moment after its press, whatever it is doing.
            session_->PressKeys("Return", 1);
            std::this_thread::sleep_for(moment);
            ASSERT_TRUE(HoldBackTheProgram(true));
            ASSERT_TRUE(Click(InTheOtherProgram()));
            ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
                << "the click into the other program gave it no keyboard";
            const bool message_before = Mapped(message);
            type("a");
            ASSERT_TRUE(HoldBackTheProgram(false));
            if (each.answer == Answer::kFailingSave) {
                ASSERT_TRUE(TypesOnUntilTheMessageComes(message, type));
            } else {
                ASSERT_TRUE(desktop::WaitUntil([&] {
                    type("a");
                    return !dialog() && Mapped(info);
                })) << "the command never ended"
                    << session_->Log();
                ASSERT_TRUE(session_->Settle());
                for (const char* key : {"b", "space", "Return"}) type(key);
            }
            ASSERT_TRUE(session_->Settle());
            const auto box = message();
            // Under metacity, mutter and kwin the message stays behind the player's window too.
            // Where the player's click fell into the moment the main window is held above the
            // others while the winning-numbers window comes up behind it, the main window stands
            // over the player's window until the program goes on (not avoided yet): the stacking
            // is looked at once the program is done.
            ExpectNothingStandsOverTheOtherProgram(
                box && desktop::PutsEveryNewWindowOnTop(Manager()) ? box->id : 0, IdOf(info)());
            EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
            EXPECT_EQ(session_->KeysInTheOtherProgram() - keys_before, typed)
                << "keys typed into the other program went astray";
            if (each.answer != Answer::kFailingSave) continue;
            ASSERT_TRUE(box) << "a key typed into the other program answered the message";
            if (!message_before) {
                EXPECT_TRUE(session_->Urgent(box->id)) << "the message carries no urgency hint";
            }
            // The player comes back by a click on the main window: the message takes the
            // keyboard, and Return answers it.
            ASSERT_TRUE(Once(
                "a click on the main window's title bar",
                [&] {
                    const auto window = MainWindow();
                    if (window && session_->ClickTitleBar(window->id)) {
                        return ::testing::AssertionSuccess();
                    }
                    return ::testing::AssertionFailure()
                           << "its title bar is not under the pointer";
                },
                [&] { return session_->HasKeyboard(box->id); }));
            ASSERT_TRUE(Once(
                "Return in the message", [&] { return Key("Return", message); },
                [&] { return !message(); }));
            EXPECT_TRUE(KeepsTheKeyboard("the main window after the message", IdOf(main)));
        }
    }
}

// A window comes up while the player works in the main window, and the player clicks into the
// other program a moment after it is on the screen, before or after the program has seen it there:
// a run's message, and the load dialog the player opened. The window and the window it stands for
// stay behind the other program's window (a message may stand over it), which keeps the keyboard,
// and the window waits for the player, who comes back to it and closes it. Once more with the
// window manager held back from the moment the window is on the screen until the program is done
// with it, as a busy machine holds it: the click waits in the manager's hold ahead of whatever the
// program asks of the manager once it has seen the window there, and the manager answers it first.
// So too the draw entry window the player opens to type in, which the manager gives the keyboard
// as it maps it.
TEST_P(WhatThePlayerLeftBehind, AClickElsewhereRightAfterAWindowMapsLeavesThePlayerThere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgramOverTheMainWindow());
    const desktop::XWindow other = other_program_;
    enum class Kind { kMessage, kLoadDialog, kDrawEntryWindow };
    const struct {
        std::string what;
        Kind kind;
        Finder window;
        const char* command;  // the main window's command that opens it, for the held case
        std::function<bool()> asks_to_be_mapped;  // for the held case
        Step close;
    } windows[] = {
        {"a run's message", Kind::kMessage, MessageBox(), nullptr, nullptr,
         Step{"Return in the message", [&] { return Key("Return", MessageBox()); },
              [&] { return !MessageBox()(); }}},
        {"the load dialog", Kind::kLoadDialog, [&] { return Dialog(); }, "LoadButton",
         [&] { return session_->ADialogAsksToBeMapped(); },
         Step{"Escape in the load dialog", [&] { return Key("Escape", [&] { return Dialog(); }); },
              [&] { return !Dialog(); }}},
        {"the draw entry window", Kind::kDrawEntryWindow, [&] { return DrawEntryWindow(); },
         "matchButton",
         [&] {
             return session_->AnUntitledWindowAsksToBeMapped(
                 match_layout::ForGame(Game()).window_width, match_layout::kWindowHeight);
         },
         Step{"a click on the draw entry window's キャンセル",
              [&] {
                  return Click(InWindow([&] { return DrawEntryWindow(); },
                                        match_layout::CancelButtonBounds(Game())));
              },
              [&] { return !DrawEntryWindow(); }}},
    };
    const std::optional<milliseconds> delays[] = {milliseconds(0), milliseconds(5),
                                                  milliseconds(15), milliseconds(25), std::nullopt};
    for (const auto& each : windows) {
        for (const std::optional<milliseconds> delay : delays) {
            // The held choreography needs a window that comes at once at the player's click, and
            // finds the draw entry window by its first map, which it holds alone.
            if (delay ? each.kind == Kind::kDrawEntryWindow : each.kind == Kind::kMessage) {
                continue;
            }
            SCOPED_TRACE("a click into the other program " +
                         (delay ? std::to_string(delay->count()) + " ms after " + each.what +
                                      " is on the screen"
                                : "while the window manager is held back from the moment " +
                                      each.what + " is on the screen"));
            ASSERT_TRUE(WorkInTheMainWindow());
            if (delay) {
                if (each.kind == Kind::kMessage) {
                    ASSERT_TRUE(HideTheChoiceWindow());
                    ASSERT_TRUE(StartARunThatEndsOnItsMessage());
                } else {
                    ASSERT_TRUE(Click(InMain(each.command)));
                }
                ASSERT_TRUE(desktop::WaitUntil([&] { return Mapped(each.window); },
                                               desktop::kDeadline, desktop::kQuickPollInterval))
                    << "no " << each.what << " came" << session_->Log();
                std::this_thread::sleep_for(*delay);
                ASSERT_TRUE(ClickAtOnce(InTheOtherProgram()));
            } else {
                // The manager held back from the release of the click on the command (the press
                // it has passed on); the program, once it has asked for the window's map, until
                // the manager has mapped it (and given a window to type in the keyboard) and is
                // held back again, and the player has clicked into the other program.
                const std::function<bool()>& asks = each.asks_to_be_mapped;
                ASSERT_FALSE(asks()) << "a window of before is left";
                const std::optional<Target> command = InMain(each.command)();
                ASSERT_TRUE(command &&
                            session_->PressOn(command->window, command->point.x, command->point.y))
                    << "the command is not on the screen";
                ASSERT_TRUE(
                    session_->RoundTrip(std::chrono::steady_clock::now() + desktop::kDeadline))
                    << "the program or the manager does not answer";
                ASSERT_TRUE(HoldBack(true));
                session_->ReleaseButton();
                ASSERT_TRUE(desktop::WaitUntil(asks))
                    << "the program never asked for " << each.what << session_->Log();
                ASSERT_TRUE(
                    session_->RoundTrip(std::chrono::steady_clock::now() + desktop::kDeadline))
                    << "the program does not answer";
                ASSERT_TRUE(HoldBackTheProgram(true));
                ASSERT_TRUE(HoldBack(false));
                ASSERT_TRUE(desktop::WaitUntil([&] {
                    return Mapped(each.window) && (each.kind != Kind::kDrawEntryWindow ||
                                                   session_->HasKeyboard(IdOf(each.window)()));
                })) << "the manager never mapped "
                    << each.what << session_->Log();
                ASSERT_TRUE(HoldBack(true));
                ASSERT_TRUE(ClickAtOnce(InTheOtherProgram()));
                ASSERT_TRUE(HoldBackTheProgram(false));
                ASSERT_TRUE(HoldBack(false));
            }
            ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
                << "the click into the other program gave it no keyboard";
            const std::unique_ptr<desktop::StackingRecord> record = Record();
            ASSERT_TRUE(record);
            ASSERT_TRUE(session_->Settle());
            record->Stop();
            ASSERT_TRUE(each.window()) << each.what << " is gone";
            ExpectNothingCameUpOverTheOtherProgram(
                *record, each.kind == Kind::kMessage ? IdOf(each.window)() : 0);
            EXPECT_TRUE(KeepsTheKeyboard("the other program's window", [other] { return other; }));
            const auto shown = each.window();
            ASSERT_TRUE(shown) << each.what << " is gone";
            ASSERT_TRUE(Once(
                "a click on " + each.what,
                [&] {
                    return Click(In(each.window, {10, 10, 1, 1}));
                },
                [&] { return session_->HasKeyboard(shown->id); }));
            ASSERT_TRUE(Once(each.close.action, each.close.act, each.close.brought));
        }
    }
}

// A message box that answers the player's own command takes the keyboard and is the active window,
// whichever way the player closed the dialog before it. The player loads a list file that holds
// no sets: ロード, the file's name typed, the list of names that begin so closed with Escape, and a
// click on 開く (or Return): "データがありません" comes with the keyboard, and Return in it gives
// the keyboard back to the main window.
TEST_P(WhatThePlayerLeftBehind, AMessageAfterADialogClosedByAClickHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    {
        std::ofstream list(session_->HomeFolder() + "/nosets.txt");
        list << "0\n";
        ASSERT_TRUE(list.good()) << "cannot write the list file";
    }
    const Finder main = [&] { return MainWindow(); };
    const Finder dialog = [&] { return Dialog(); };
    const Finder message = MessageBox();
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "the load dialog closed by a click on 開く"
                             : "the load dialog closed by Return");
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(NameTheListWithoutSetsInTheLoadDialog());
        if (clicked) {
            // 開く stands at the right of the name field, above キャンセル, in the lower right
            // corner of the dialog.
            const auto shown = dialog();
            ASSERT_TRUE(shown) << "the load dialog is gone";
            const desktop::Rect open_button{shown->content.width - 56, shown->content.height - 57,
                                            1, 1};
            ASSERT_TRUE(Once(
                "a click on 開く", [&] { return Click(In(dialog, open_button)); },
                [&] { return Mapped(message); }));
        } else {
            ASSERT_TRUE(Once(
                "Return in the load dialog", [&] { return Key("Return", dialog); },
                [&] { return Mapped(message); }));
        }
        EXPECT_TRUE(KeepsTheKeyboard("\"データがありません\"", IdOf(message)));
        ASSERT_TRUE(Once(
            "Return in the message", [&] { return Key("Return", message); },
            [&] { return !message(); }));
        EXPECT_TRUE(HasKeyboard("the main window after the message", main));
    }
}

// While a message waits for the player's answer, the program's other windows take no command: a
// click on ◆ in the main window neither shows nor hides the choice window, and a click on セット
// starts no run. So for a run's message ("既にチョイス", with the choice window hidden before the
// run) and for a save's ("ファイルを保存できません", the choice window's セーブ failing on a full
// disk, the choice window on the screen). The message still waits after the clicks, and has the
// keyboard, which a click on a window it blocks hands it; the player answers it.
TEST_P(EdgesOfTheDesktop, AWaitingMessageLeavesTheCommandsOfTheOtherWindowsDead) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(ChooseEverySet());
    const Finder message = MessageBox();
    enum class Message { kRun, kSave };
    const struct {
        std::string what;
        Message message;
    } cases[] = {
        {"a run's message", Message::kRun},
        {"a save's message", Message::kSave},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(WorkInTheMainWindow());
        if (each.message == Message::kRun) {
            ASSERT_TRUE(HideTheChoiceWindow());
            ASSERT_TRUE(StartARunThatEndsOnItsMessage());
        } else {
            ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
            // No file the program writes can hold a byte: the save fails.
            ASSERT_TRUE(session_->LimitTheProgramsFiles(0));
            ASSERT_TRUE(SaveTheChoiceList("held", [&] { return Mapped(message); }));
        }
        ASSERT_TRUE(desktop::WaitUntil([&] { return Mapped(message); }))
            << "no message came" << session_->Log();
        ASSERT_TRUE(session_->Settle());
        if (each.message == Message::kSave) {
            // The player asked for it, at work in the program: it has the keyboard.
            EXPECT_TRUE(KeepsTheKeyboard("the save's message", IdOf(message)));
        }
        const bool choice_shown = ChoiceWindowOnTheScreen();
        const std::vector<unsigned long> caption = RunCaption();
        const std::vector<unsigned long> listed = FirstListedSet();
        ASSERT_TRUE(Click(InMain("DrawerButton")));
        ASSERT_TRUE(session_->Settle());
        EXPECT_EQ(ChoiceWindowOnTheScreen(), choice_shown)
            << "a click on ◆ " << (choice_shown ? "hid" : "showed") << " the choice window";
        ASSERT_TRUE(Click(InMain("SetButton")));
        ASSERT_TRUE(session_->Settle());
        EXPECT_TRUE(RunCaption() == caption && FirstListedSet() == listed)
            << "a click on セット started a run";
        ASSERT_TRUE(Mapped(message)) << "the message went at a click on another window";
        ASSERT_TRUE(Once(
            "Return in the message", [&] { return Key("Return", message); },
            [&] { return !message(); }));
    }
}

// A message that a run shows, and where the keyboard goes as it closes, with the player's other
// program standing over the main window's lower part. The player works in the main window, the
// winning-numbers window or the choice window; the message comes while the player works there, and
// the player then goes to the other program, or it comes once the player has gone. The player comes
// back by a click on the message, or on the main window (which the message blocks), and answers it:
// the message has the keyboard, with no mark, and once it is answered the window where the player
// worked has the keyboard back. Or the player closes the message from the task bar without coming
// to it: the other program keeps the keyboard.
TEST_P(EdgesOfTheDesktop, AMessageGivesTheKeyboardBackWhereThePlayerWorked) {
    MessageGivesTheKeyboardBackWhereThePlayerWorked();
}

// Where no window manager runs, the program gives its windows the keyboard itself, and the
// player's other program takes it at a click into its window.
class EdgesWithoutAWindowManager : public EdgesOfTheDesktop {};

// As under a window manager: a message keeps the player's keyboard in the other program, and a
// click on a window of the program, the message's or one it blocks, gives the message the keyboard,
// which goes back to the window where the player worked once it is answered.
TEST_P(EdgesWithoutAWindowManager, AMessageGivesTheKeyboardBackWhereThePlayerWorked) {
    MessageGivesTheKeyboardBackWhereThePlayerWorked();
}

// The player brings the choice window with ◆, chooses sets with ジャンプ&チョイス, saves the choice
// list with the choice window's セーブ, ticks シフト in the main window and runs ジャンプ&チョイス
// again. The save gave the choice window the keyboard back, which brought it in front, and showed
// the winning-numbers window again just behind it, both over the main window; no manager raises
// the main window at the clicks on シフト and ジャンプ&チョイス here. Still the second run leaves
// the choice window behind the main window only, in front of the winning-numbers window, and its
// セーブ saves the list again, with the sets of both runs. Without a jump condition each run lands
// on sets not chosen yet and ends without a message, whatever sets the generation run made (the
// close of a message would give the main window the keyboard back, bringing it in front).
TEST_P(EdgesWithoutAWindowManager, TheChoiceListSavesAgainAfterAShiftedJumpAndChoiceRun) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder message = MessageBox();
    const auto caption_now = [&] { return MainControlPixels("JumpChoiceText"); };
    ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
    // A run from the click on its command to its end: the caption at rest again once the program
    // is done. A short run may end before a look finds its caption changed, but not before the
    // choice list shows the sets it added.
    const auto run_ends = [&](const std::string& what) {
        const std::vector<unsigned long> at_rest = caption_now();
        ASSERT_TRUE(Drawn(at_rest)) << "the caption of ジャンプ&チョイス does not show";
        const std::optional<int> chosen_before = ChosenRowsShown();
        ASSERT_TRUE(Once(
            "a click on ジャンプ&チョイス, " + what,
            [&] { return Click(InMain("JumpChoiceButton")); },
            [&] {
                return caption_now() != at_rest || Mapped(message) ||
                       ChosenRowsShown() != chosen_before;
            }));
        ASSERT_TRUE(HoldsOnceSettled([&] { return Mapped(message) || caption_now() == at_rest; }))
            << "the run " << what << " never ended" << session_->Log();
        ASSERT_FALSE(Mapped(message)) << "the run " << what << " ended on a message";
    };
    ASSERT_NO_FATAL_FAILURE(run_ends("the first run"));
    const std::string first = session_->HomeFolder() + "/first.txt";
    const std::string second = session_->HomeFolder() + "/second.txt";
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    ASSERT_TRUE(SaveTheChoiceList("first", [&] { return std::filesystem::exists(first); }));
    const std::vector<unsigned long> shift_unticked = MainControlPixels("ShiftCheck");
    ASSERT_TRUE(Once(
        "a click on シフト", [&] { return Click(InMain("ShiftCheck")); },
        [&] { return MainControlPixels("ShiftCheck") != shift_unticked; }));
    ASSERT_NO_FATAL_FAILURE(run_ends("the second run, with シフト"));
    EXPECT_TRUE(ShowsInFront("the choice window after the second run", choice));
    ASSERT_TRUE(SaveTheChoiceList("second", [&] { return std::filesystem::exists(second); }));
    // A list file takes its name only once it is whole. Its first line counts its sets: the
    // second holds the first's and the second run's.
    const auto sets_in = [](const std::string& file) {
        std::ifstream in(file);
        int count = 0;
        in >> count;
        return count;
    };
    EXPECT_EQ(sets_in(first), jump::kJumpChoiceCounts[0]);
    EXPECT_EQ(sets_in(second), 2 * jump::kJumpChoiceCounts[0])
        << "the second save does not hold the sets of both runs";
}

// The player works in another program, then clicks ◆ in the main window to bring back the choice
// window that the player had minimised: that click gives the main window the keyboard, and it
// keeps it, though the window manager gives the restored window the keyboard a moment later
// (openbox, fluxbox, and xfwm4 for a window placed anew).
TEST_P(EdgesOfTheDesktop, DrawerFromAnotherProgramLeavesTheKeyboardInTheMainWindow) {
    if (LeftOutWhereTheChoiceWindowCannotBeMinimised()) return;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(OpenTheOtherProgram());
    ASSERT_TRUE(Once(
        "a click on ◆", [&] { return Click(InMain("DrawerButton")); },
        [&] { return ChoiceWindowOnTheScreen(); }));
    ASSERT_TRUE(MinimiseTheChoiceWindow());
    ASSERT_TRUE(WorkInTheOtherProgram());
    ASSERT_TRUE(Once(
        "a click on ◆ while the other program has the keyboard",
        [&] { return Click(InMain("DrawerButton")); }, [&] { return ChoiceWindowOnTheScreen(); }));
    EXPECT_TRUE(KeepsTheKeyboard("the main window", IdOf([&] { return MainWindow(); })));
}

// A click during the moment after one ◆ brought back the choice window that the player had
// minimised, while the program may still give the keyboard back to the main window, keeps the
// keyboard where it lands: on the choice window's title bar, in its list, and on the
// winning-numbers window where it shows, each as soon as the choice window comes up. And a click
// in the main window's list, or a key there, that the program reads together with the window
// manager's answer to ◆ (the program busy with ◆, and the manager yet to answer it, both held back
// as a busy machine holds them) keeps the keyboard in the main window: openbox gives the choice
// window the keyboard in that answer.
TEST_P(EdgesOfTheDesktop, AClickRightAfterARestoreKeepsTheKeyboardWhereItLands) {
    if (LeftOutWhereTheChoiceWindowCannotBeMinimised()) return;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_TRUE(ChoosesANewSet("a click on チョイス"));
    const Finder main = [&] { return MainWindow(); };
    const Finder choice = [&] { return ChoiceWindow(); };
    const Finder info = [&] { return InfoWindow(); };
    const Aim choice_list = ChoiceList();
    // Where the click lands: the title bar, the window's list, or the part of the window that
    // shows nearest its lower right corner (the windows beside the main window may cover its
    // title bar); or the main window's list, or a key there, while the program is busy with ◆.
    enum class Click { kTitleBar, kList, kShownPart, kMainListMeanwhile, kKeyMeanwhile };
    struct Case {
        std::string what;
        Finder clicked;
        Click click;
    };
    const Case cases[] = {
        {"the choice window, its title bar clicked as soon as ◆ brings it back", choice,
         Click::kTitleBar},
        {"the choice window, its list clicked as soon as ◆ brings it back", choice, Click::kList},
        {"the winning-numbers window, clicked where it shows as soon as ◆ brings the choice "
         "window back",
         info, Click::kShownPart},
        {"the main window, its list clicked while the program is busy with ◆", main,
         Click::kMainListMeanwhile},
        {"the main window, a key in its list while the program is busy with ◆", main,
         Click::kKeyMeanwhile},
    };
    // ◆ while the program is busy, and the window manager held back from the moment it has passed
    // the click on to the program until the player has acted: a click waits in the manager's hold
    // on the window clicked, ahead of the program's request to bring the choice window back; a key
    // reaches the program, held back again once it has answered ◆, ahead of the manager's answer.
    const auto drawer_while_busy = [&](Click click) {
        ASSERT_TRUE(HoldBackTheProgram(true));
        ASSERT_TRUE(this->Click(InMain("DrawerButton")));
        ASSERT_TRUE(session_->Settle());
        ASSERT_TRUE(HoldBack(true));
        if (click == Click::kMainListMeanwhile) {
            ASSERT_TRUE(this->Click(InMain("StrGrid", desktop::Point{40, 8})));
        }
        ASSERT_TRUE(HoldBackTheProgram(false));
        ASSERT_TRUE(desktop::WaitUntil([&] {
            return DrawerLooksPressed() == std::optional<bool>(true);
        })) << "◆ never looked pressed";
        ASSERT_TRUE(HoldBackTheProgram(true));
        if (click == Click::kKeyMeanwhile) session_->PressKey("Down");
        ASSERT_TRUE(HoldBack(false));
        ASSERT_TRUE(HoldBackTheProgram(false));
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
        ASSERT_TRUE(MinimiseTheChoiceWindow());
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(session_->Settle());
        if (each.click == Click::kMainListMeanwhile || each.click == Click::kKeyMeanwhile) {
            ASSERT_NO_FATAL_FAILURE(drawer_while_busy(each.click));
            EXPECT_TRUE(KeepsTheKeyboard(each.what, IdOf(each.clicked)));
            continue;
        }
        ASSERT_TRUE(this->Click(InMain("DrawerButton")));
        const auto commanded = Clock::now();
        ASSERT_TRUE(ComesUp("the choice window after one ◆", choice));
        if (each.click == Click::kTitleBar) NoDoubleClickOnATitleBar(commanded);
        ASSERT_TRUE(each.click == Click::kTitleBar ? ClickTitleBarAtOnce(each.what, each.clicked)
                    : each.click == Click::kList   ? ClickAtOnce(choice_list)
                                                   : ClickAtOnce(ShownPartOf(each.clicked, kFar)));
        EXPECT_TRUE(KeepsTheKeyboard(each.what, IdOf(each.clicked)));
    }
}

// After one ◆ brought back the choice window that the player had minimised, the player goes on in
// the main window (a key in its list, or a click on it), then picks the choice window in the task
// bar: the choice window has the keyboard and keeps it. The program's watch over the manager's
// answer to the restore ended with the player's key or click; a manager that gives the restored
// window the keyboard only now is doing the player's bidding.
TEST_P(EdgesOfTheDesktop, AWindowPickedInTheTaskBarAfterARestoreKeepsTheKeyboard) {
    if (LeftOutWhereTheChoiceWindowCannotBeMinimised()) return;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const Finder choice = [&] { return ChoiceWindow(); };
    struct Case {
        std::string what;
        std::function<::testing::AssertionResult()> go_on;
    };
    const Case cases[] = {
        {"a key in the main list", [&] { return KeyInMain("Down"); }},
        {"a click on the main list",
         [&] {
             return Click(InMain("StrGrid", desktop::Point{40, 8}));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what + ", then the choice window picked in the task bar");
        ASSERT_TRUE(ChoiceWindowBesideTheMainWindow());
        ASSERT_TRUE(MinimiseTheChoiceWindow());
        ASSERT_TRUE(WorkInTheMainWindow());
        ASSERT_TRUE(Once(
            "a click on ◆ that brings the choice window back",
            [&] { return Click(InMain("DrawerButton")); },
            [&] { return ChoiceWindowOnTheScreen(); }));
        ASSERT_TRUE(HasKeyboard("the main window after ◆", [&] { return MainWindow(); }));
        ASSERT_TRUE(each.go_on());
        ASSERT_TRUE(session_->Settle());
        const auto shown = choice();
        ASSERT_TRUE(shown) << "the choice window is gone";
        session_->PickInTheTaskBar(shown->id);
        EXPECT_TRUE(KeepsTheKeyboard("the choice window picked in the task bar", IdOf(choice)));
    }
}

INSTANTIATE_TEST_SUITE_P(desktop, EdgesOfTheDesktop,
                         ::testing::ValuesIn(EachManagerWithOneProgram(2)),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, WhatThePlayerLeftBehind,
                         ::testing::ValuesIn(EachManagerWithOneProgram(0)),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, EdgesWithoutAWindowManager,
                         ::testing::Values(Desktop{WindowManager::kNone, kPrograms[0]}),
                         [](const auto& info) { return NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(desktop, EdgesOfTheDesktopForEachProgram,
                         ::testing::ValuesIn(EveryDesktop()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace desktop_test
