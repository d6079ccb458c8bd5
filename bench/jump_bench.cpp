// The jump search at its most expensive: "全て" for a number that no set holds, over 10000 sets
// in vorel7, so every one of its 74999 draws converts all seven cells and the search ends in
// "該当なし" (answered by the message box seam). Through the real main window (jump command, jump
// thread, event loop) against the bare search over the same rows in plain storage. The window run
// also reports the longest pause between ticks of a 1 ms timer: the search never pauses, so that
// gap is the search itself.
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
#include "windows/main/jump_condition.h"
#include "windows/main/jump_search.h"
#include "windows/main/mainform.h"

namespace {

constexpr int kSets = 10000;
// The sets use only 01 to 36, so a jump to "37" finds none.
constexpr int kHighestListed = 36;
constexpr int kMissingNumberRow = 36;  // "37" in the any-number list

void BM_JumpSearchNotFoundInWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("jump", game, DrawFileLines(game));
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
    form.JumpMathPop->SetListIndex(kMissingNumberRow);
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();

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
