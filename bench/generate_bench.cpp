// Generating 10000 sets in vorel7 with the three filter boxes ticked ("過去５", "連番を除外",
// "連飛"): through the real main window (generate command, cooperative thread, list, progress
// displays, event loop), and through the same pipeline on plain storage with no window and no
// scheduler. Both take the same random words (the program's random source, seeded alike), so
// they test the same candidates and list the same sets; the ratio of their CPU times is the cost
// of the user interface. The window run also reports the longest pause between ticks of a 1 ms
// timer (what the user would feel) and the resident memory with the 10000 sets listed.
//
// The draws are the benchmarks' own draw file (bench_windows.h): 30 random draw lines from a fixed
// seed, not a real draw history.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "bench/resident_memory.h"
#include "bench/run_log.h"
#include "bench/tick_gaps.h"
#include "draws/draw_history.h"
#include "framework/application.h"
#include "framework/services.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "generate/candidate_draw.h"
#include "generate/generation_pipeline.h"
#include "generate/pause_points.h"
#include "generate/random_source.h"
#include "windows/main/mainform.h"

namespace {

constexpr int kSets = 10000;
constexpr uint64_t kSeed = 20240611;

// CPU seconds of the whole process (painting may use threads of its own).
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// ---- The pipeline on plain storage ----

class PlainCells : public generate::PositionCells {
  public:
    explicit PlainCells(int count) : marks_(static_cast<size_t>(count), false) {}
    void SetMarked(int32_t cell, bool marked) override {
        marks_[static_cast<size_t>(cell)] = marked;
    }
    bool Marked(int32_t cell) const override { return marks_[static_cast<size_t>(cell)]; }

  private:
    std::vector<bool> marks_;
};

class PlainSite : public generate::RunSite {
  public:
    PlainSite(const game::GameProfile& game, std::vector<std::string> recent_draws)
        : candidate_(static_cast<size_t>(game.numbers_per_set) + 1),
          recent_draws_(std::move(recent_draws)),
          columns_(game.numbers_per_set) {}

    std::vector<std::vector<std::string>> rows;
    // Candidates drawn in the whole run.
    int64_t attempts = 0;

    std::vector<std::string>& Candidate() override { return candidate_; }
    int32_t& Attempts() override { return attempts_; }
    int32_t LastSetIndex() override { return kSets - 1; }
    void RunBegins() override {}
    void SetBegins(int32_t) override {}
    void RestartPoint() override {
        // The count also went up for the draw that found the attempts used up.
        attempts += std::min(attempts_, generate::kAttemptsPerRestart);
    }
    bool StopRequested() override { return false; }
    bool RecentDrawFilterOn() override { return true; }
    bool GapFilterOn() override { return true; }
    bool ConsecutiveFilterOn() override { return true; }
    const std::vector<std::string>& RecentDrawList() override { return recent_draws_; }
    int32_t ListCount() override { return static_cast<int32_t>(rows.size()); }
    std::string Cell(int32_t row, int32_t column) override {
        return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    void Accept(int32_t, bool& first_set) override {
        rows.emplace_back(candidate_.begin() + 1, candidate_.begin() + 1 + columns_);
        attempts += attempts_;
        attempts_ = 0;
        first_set = false;
    }
    void RunEnds() override {}

  private:
    std::vector<std::string> candidate_;
    int32_t attempts_ = 0;
    std::vector<std::string> recent_draws_;
    int columns_;
};

struct BareRun {
    double cpu_seconds = 0;
    double seconds = 0;
    int64_t attempts = 0;
    std::vector<std::vector<std::string>> rows;
};

// Generates the sets on plain storage, with the program's random source seeded as the window run
// seeds it.
BareRun GenerateWithoutWindow() {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    const draws::DrawHistory history = draws::ReadDrawHistory(DrawFileLines(game), game);
    PlainSite site(game, history.recent_draws);
    generate::PausePoints pauses(nullptr, INT32_MAX);
    generate::GenerationPipeline pipeline(game, site, pauses);
    PlainCells cells(game.highest_number);
    std::vector<int32_t> permutation(static_cast<size_t>(game.highest_number) + 1, 0);
    fw::testing::SetRandomSeed(kSeed);
    generate::RandomPermutationDraw draw(
        game, generate::RandomSource::FromWords(fw::RandomWords, fw::Rnd), pauses, cells,
        permutation, site.Candidate(), site.Attempts());
    BareRun run;
    const double cpu_start = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    pipeline.Run(draw);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu_seconds = CpuSeconds() - cpu_start;
    run.attempts = site.attempts;
    run.rows = std::move(site.rows);
    return run;
}

void BM_Generate10000SetsWithoutWindow(benchmark::State& state) {
    int64_t attempts = 0;
    for (auto _ : state) {
        const BareRun run = GenerateWithoutWindow();
        if (run.rows.size() != static_cast<size_t>(kSets)) state.SkipWithError("sets missing");
        attempts = run.attempts;
    }
    state.counters["sets"] = kSets;
    state.counters["attempts"] = static_cast<double>(attempts);
    state.counters["accepted_percent"] = attempts > 0 ? 100.0 * kSets / attempts : 0;
}
BENCHMARK(BM_Generate10000SetsWithoutWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// ---- The real window ----

// Each window run is timed between two bare runs, so that the ratio compares runs made under
// the same load of the machine; the ratio is that of the median CPU times.
void BM_Generate10000SetsInWindow(benchmark::State& state) {
    DrawFolder folder("generate", game::GameProfile::Vorel7(),
                      DrawFileLines(game::GameProfile::Vorel7()));
    BareRun bare = GenerateWithoutWindow();
    std::vector<double> bare_cpu = {bare.cpu_seconds};
    std::vector<double> bare_seconds = {bare.seconds};
    std::vector<double> window_cpu;
    std::vector<double> window_seconds;
    double worst_gap_ms = 0;
    double resident_mb = 0;
    bool same_sets = true;

    for (auto _ : state) {
        state.PauseTiming();
        fw::ResetForTesting();
        fw::testing::RecordMessageBoxes(true);
        fw::testing::SetApplicationFolder(folder.Path());
        fw::testing::SetRandomSeed(kSeed);
        fw::SetTimeSlice(3);  // the program's slice
        fw::SetAutomaticScheduling(true);
        game::SetCurrentGame(game::GameProfile::Vorel7());
        Mainform& form = Mainform::Instance();
        form.old5Check->SetValue(true);
        form.DoubleNumberCheck->SetValue(true);
        form.JumpNumberCheck->SetValue(true);
        form.CounterPop->SetListIndex(7);  // "10000"
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();

        state.ResumeTiming();
        const double cpu_start = CpuSeconds();
        const TickGaps run = RunWhileTicking([&] { form.SetButton_Action(); },
                                             [&] { return form.Generate.IsRunning(); });
        window_cpu.push_back(CpuSeconds() - cpu_start);
        state.PauseTiming();
        window_seconds.push_back(run.seconds);
        worst_gap_ms = std::max(worst_gap_ms, run.longest_gap_ms);
        resident_mb = std::max(resident_mb, ResidentMegabytes());
        if (form.StrGrid->ListCount() != kSets) state.SkipWithError("sets missing");
        for (int row = 0; row < form.StrGrid->ListCount() && same_sets; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (form.StrGrid->Cell(row, column) !=
                    bare.rows[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
                    same_sets = false;
                }
            }
        }
        fw::ResetForTesting();
        fw::testing::SetApplicationFolder("");

        bare = GenerateWithoutWindow();
        bare_cpu.push_back(bare.cpu_seconds);
        bare_seconds.push_back(bare.seconds);
        state.ResumeTiming();
    }
    if (!same_sets) state.SkipWithError("the window listed other sets than the plain run");
    const double bare_cpu_median = Median(bare_cpu);
    const double bare_seconds_median = Median(bare_seconds);
    state.counters["sets"] = kSets;
    state.counters["window_cpu_ms"] = Median(window_cpu) * 1e3;
    state.counters["without_window_cpu_ms"] = bare_cpu_median * 1e3;
    state.counters["cpu_ratio"] = bare_cpu_median > 0 ? Median(window_cpu) / bare_cpu_median : 0;
    state.counters["real_ratio"] =
        bare_seconds_median > 0 ? Median(window_seconds) / bare_seconds_median : 0;
    state.counters["longest_tick_gap_ms"] = worst_gap_ms;
    state.counters["resident_MB"] = resident_mb;
}
BENCHMARK(BM_Generate10000SetsInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
