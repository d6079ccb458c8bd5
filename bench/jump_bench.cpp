// The jump search at its most expensive: "全て" for a number that no set holds, over 10000 sets
// in vorel7, so every one of its 74999 draws converts all seven cells and the search ends in
// "該当なし" (answered by the message box seam). Through the real main window (jump command, jump
// thread, event loop) against the bare search over the same rows in plain storage. The window run
// also reports the longest pause between ticks of a 1 ms timer: the search never pauses, so that
// gap is the search itself.
//
// Then a jump-and-choice run of 50 cycles over the same 10000 sets under "全て" "18": every cycle
// a search, the set list's selection display, the duplicate test over the growing choice list and
// the add, which shows the choice window, with the longest pause between timer ticks that the user
// would feel. Its CPU time is the whole process's: on a real display the window manager's answers
// are read by a thread of Qt's own. The runs follow each other at once, started by the command's
// handler, wherever the keyboard is; the same runs again as the player makes them, each started
// by a click on the command's button in the main window, which has the keyboard then. Run them
// under a window manager with bench/under_window_manager.sh.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "bench/run_log.h"
#include "bench/tick_gaps.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
#include "windows/main/command_states.h"
#include "windows/main/jump_condition.h"
#include "windows/main/jump_search.h"
#include "windows/main/mainform.h"

namespace {

constexpr int kSets = 10000;
// The sets use only 01 to 36, so a jump to "37" finds none.
constexpr int kHighestListed = 36;
constexpr int kMissingNumberRow = 36;  // "37" in the any-number list
constexpr int kCommonNumberRow = 17;   // "18", where the any-number list opens

// The vorel7 main window with the draws of `folder` and 10000 sets of 01 to 36 listed, the
// first one shown, jumps under "全て" on `number_row`; message boxes answered by the seam.
Mainform& MainWindowWithSets(const DrawFolder& folder, int number_row) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    fw::ResetForTesting();
    fw::testing::RecordMessageBoxes(true);
    fw::testing::ClearMessageBoxes();
    fw::testing::SetApplicationFolder(folder.Path());
    fw::SetTimeSlice(3);  // the program's slice
    fw::SetAutomaticScheduling(true);
    game::SetCurrentGame(game);
    Mainform& form = Mainform::Instance();
    AddSets(form, SomeSets(game, kSets, kHighestListed));
    form.StrGrid->SetListIndex(0);
    form.JumpSelectPop->SetListIndex(jump::kAnyNumber);
    form.JumpMathPop->SetListIndex(number_row);
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    return form;
}

void BM_JumpSearchNotFoundInWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("jump", game, DrawFileLines(game));
    Mainform& form = MainWindowWithSets(folder, kMissingNumberRow);

    double worst_gap_ms = 0;
    for (auto _ : state) {
        const TickGaps run = RunWhileTicking([&] { form.JumpButton_Action(); },
                                             [&] { return form.JumpThread.IsRunning(); });
        worst_gap_ms = std::max(worst_gap_ms, run.longest_gap_ms);
    }
    if (fw::testing::MessageBoxes().size() != static_cast<size_t>(state.iterations()) ||
        form.StrGrid->ListIndex() != 0) {
        state.SkipWithError("a search found a row or said nothing");
    }
    state.counters["longest_tick_gap_ms"] = worst_gap_ms;
    fw::ResetForTesting();
    fw::testing::SetApplicationFolder("");
}
BENCHMARK(BM_JumpSearchNotFoundInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// How many jump-and-choice runs one go of a benchmark times: VOREL_BENCH_JUMP_CHOICE_RUNS, or 5.
int JumpChoiceRuns() {
    const char* text = std::getenv("VOREL_BENCH_JUMP_CHOICE_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 0;
    return runs > 0 ? runs : 5;
}

// The player clicks into the main window to start a run, which gives it the keyboard. This gives
// it the keyboard as every window manager allows, by an activation, and waits until the window
// manager has done so and the keyboard has stayed there for a second: the answers to the window
// requests of the run before, some of which come late, arrive meanwhile rather than in the next
// run. False when that did not happen within ten seconds.
bool KeyboardSettledIn(QWidget& window) {
    constexpr std::chrono::milliseconds kQuiet{1000};
    constexpr std::chrono::milliseconds kDeadline{10000};
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr) return false;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool settled = false;
    const auto ask = [&] {
        if (QGuiApplication::focusWindow() != handle) window.activateWindow();
        quiet.start(kQuiet);
    };
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop,
                     [&] { quiet.start(kQuiet); });
    QObject::connect(&quiet, &QTimer::timeout, &loop, [&] {
        if (QGuiApplication::focusWindow() != handle) return ask();
        settled = true;
        loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(kDeadline);
    ask();
    loop.exec();
    return settled;
}

enum class RunStart {
    kHandler,       // the command's handler called, at once after the run before
    kPlayersClick,  // a click on the command's button, the main window having the keyboard
};

// Times jump-and-choice runs of 50 cycles over the 10000 sets, one per iteration, the choice
// list emptied before each. Each run is logged (bench/run_log.h) with how often the keyboard
// moved during it and whether the main window has it at its end.
void TimeJumpChoiceRuns(benchmark::State& state, const std::string& name, RunStart start) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("jump-choice", game, DrawFileLines(game));
    Mainform& form = MainWindowWithSets(folder, kCommonNumberRow);
    form.JumpChoicePop->SetListIndex(3);  // "50"
    // The buttons as a set list loaded from a file leaves them: the command's among them usable.
    if (start == RunStart::kPlayersClick) command_states::ApplySetListLoaded(form);
    uint64_t seed = 1;
    fw::testing::SetRandomSource([&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    });
    QWidget& main_window = *form.ContentWidget()->window();
    const QWidget& button = *form.JumpChoiceButton->Widget();

    double worst_gap_ms = 0;
    bool all_added = true;
    bool keyboard_in_main_window = true;
    std::vector<double> seconds;
    std::vector<double> cpu_seconds;
    for (auto _ : state) {
        state.PauseTiming();
        ChoiceForm::Instance().ResetButton_Action();
        if (start == RunStart::kPlayersClick) {
            keyboard_in_main_window = KeyboardSettledIn(main_window) && keyboard_in_main_window;
        }
        int keyboard_moves = 0;
        const QMetaObject::Connection counting = QObject::connect(
            qGuiApp, &QGuiApplication::focusWindowChanged, [&keyboard_moves] { ++keyboard_moves; });
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        const double cpu_at_start = ProcessCpuSeconds();
        const TickGaps run = RunWhileTicking(
            [&] {
                if (start == RunStart::kHandler) return form.JumpChoiceButton_Action();
                QTest::mouseClick(main_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  button.mapTo(&main_window, button.rect().center()));
            },
            [&] { return form.JumpChoiceThread.IsRunning(); });
        cpu_seconds.push_back(ProcessCpuSeconds() - cpu_at_start);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        QObject::disconnect(counting);
        const bool main_has_keyboard = QGuiApplication::focusWindow() == main_window.windowHandle();
        LogRun(name, seconds.back(), cpu_seconds.back(),
               "keyboard_moves=" + std::to_string(keyboard_moves) +
                   " main_window_has_keyboard_at_end=" + (main_has_keyboard ? "yes" : "no"));
        worst_gap_ms = std::max(worst_gap_ms, run.longest_gap_ms);
        all_added = all_added && ChoiceForm::Instance().StrGrid->ListCount() == 50;
        state.ResumeTiming();
    }
    if (!all_added || !fw::testing::MessageBoxes().empty()) {
        state.SkipWithError("a run added fewer than 50 sets");
    }
    if (!keyboard_in_main_window) {
        state.SkipWithError("the main window did not get the keyboard before a run");
    }
    state.counters["longest_tick_gap_ms"] = worst_gap_ms;
    state.counters["median_run_ms"] = Median(seconds) * 1e3;
    state.counters["median_run_cpu_ms"] = Median(cpu_seconds) * 1e3;
    fw::ResetForTesting();
    fw::testing::SetRandomSource(nullptr);
    fw::testing::SetApplicationFolder("");
}

void BM_JumpChoice50CyclesInWindow(benchmark::State& state) {
    TimeJumpChoiceRuns(state, "BM_JumpChoice50CyclesInWindow", RunStart::kHandler);
}
BENCHMARK(BM_JumpChoice50CyclesInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(JumpChoiceRuns());

void BM_JumpChoice50CyclesClickedInWindow(benchmark::State& state) {
    TimeJumpChoiceRuns(state, "BM_JumpChoice50CyclesClickedInWindow", RunStart::kPlayersClick);
}
BENCHMARK(BM_JumpChoice50CyclesClickedInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(JumpChoiceRuns());

// The same rows in plain storage.
class PlainRows : public jump::SearchedRows {
  public:
    explicit PlainRows(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
    int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
    std::string_view Cell(int32_t row, int32_t column) const override {
        return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

  private:
    std::vector<std::vector<std::string>> rows_;
};

void BM_JumpSearchNotFoundWithoutWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    const PlainRows rows(SomeSets(game, kSets, kHighestListed));
    uint64_t seed = 1;
    const jump::RandomSource random = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    for (auto _ : state) {
        int32_t tries = 0;
        const jump::SearchResult result =
            jump::Search(jump::kAnyNumber, 37, game.numbers_per_set, rows, random, tries);
        if (result.outcome != jump::SearchOutcome::kNotFound) state.SkipWithError("found a row");
    }
}
BENCHMARK(BM_JumpSearchNotFoundWithoutWindow)->Unit(benchmark::kMillisecond);

}  // namespace
