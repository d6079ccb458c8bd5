// The jump search at its most expensive: "全て" for a number that no set holds, over 10000 sets
// in vorel7, so every one of its 74999 draws converts all seven cells and the search ends in
// "該当なし" (answered by the message box seam). Through the real main window (jump command, jump
// thread, event loop) against the bare search over the same rows in plain storage. The window run
// also reports the longest pause between ticks of a 1 ms timer: the search never pauses, so that
// gap is the search itself.
//
// Then a jump-and-choice run of 50 cycles over the same 10000 sets under "全て" "18": every cycle
// a search, the set list's selection display, the duplicate test over the growing choice list and
// the add, with the longest pause between timer ticks that the user would feel.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "bench/tick_gaps.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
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

void BM_JumpChoice50CyclesInWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("jump-choice", game, DrawFileLines(game));
    Mainform& form = MainWindowWithSets(folder, kCommonNumberRow);
    form.JumpChoicePop->SetListIndex(3);  // "50"
    uint64_t seed = 1;
    fw::testing::SetRandomSource([&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    });

    double worst_gap_ms = 0;
    bool all_added = true;
    for (auto _ : state) {
        state.PauseTiming();
        ChoiceForm::Instance().ResetButton_Action();
        state.ResumeTiming();
        const TickGaps run = RunWhileTicking([&] { form.JumpChoiceButton_Action(); },
                                             [&] { return form.JumpChoiceThread.IsRunning(); });
        worst_gap_ms = std::max(worst_gap_ms, run.longest_gap_ms);
        all_added = all_added && ChoiceForm::Instance().StrGrid->ListCount() == 50;
    }
    if (!all_added || !fw::testing::MessageBoxes().empty()) {
        state.SkipWithError("a run added fewer than 50 sets");
    }
    state.counters["longest_tick_gap_ms"] = worst_gap_ms;
    fw::ResetForTesting();
    fw::testing::SetRandomSource(nullptr);
    fw::testing::SetApplicationFolder("");
}
BENCHMARK(BM_JumpChoice50CyclesInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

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
