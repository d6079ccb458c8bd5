// Loading a saved set list of 200000 vorel7 sets, twice the most empty sets a short file is made
// up with: through the real main window (the load command with its dialog answered by the seam,
// the list file reader with its pause after every line, the list's rows, the selection display of
// the first set) against the same file read into plain storage with no window. Besides the time
// it reports the resident memory with the sets listed, the peak while loading and what the
// listed sets cost per set.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "bench/resident_memory.h"
#include "framework/application.h"
#include "framework/files.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/counted_lines.h"
#include "game/game_profile.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_file.h"

namespace {

constexpr int kSets = 200000;

// The list file as the program saves it, beside the benchmarks' draw file.
std::string WriteListFile(const DrawFolder& folder, const game::GameProfile& game) {
    const std::string path = folder.Path() + "/" + game.set_list_file;
    std::ofstream file(path);
    for (const std::string& line : set_list_file::FileLines(SomeSets(game, kSets))) {
        file << line << "\n";
    }
    return path;
}

// The same reading on plain storage: the count line, the set lines as the program takes them,
// each split into its K numbers.
std::vector<std::vector<std::string>> LoadWithoutWindow(const std::string& path,
                                                        const game::GameProfile& game) {
    std::vector<std::vector<std::string>> rows;
    std::unique_ptr<fw::TextInputStream> stream = fw::TextInputStream::Open(fw::FolderItem(path));
    if (!stream) return rows;
    const std::optional<int32_t> announced = set_list_file::AnnouncedSets(stream->ReadLine());
    if (!announced) return rows;
    const std::vector<std::string> lines = game::ReadCountedLines(
        *announced, [&stream] { return stream->ReadLine(); },
        [&stream] { return stream->EndOfFile(); }, [] {});
    stream->Close();
    rows.reserve(lines.size());
    for (const std::string& line : lines) {
        rows.push_back(set_list_file::SetFields(line, game.numbers_per_set));
    }
    return rows;
}

void BM_LoadSetList200000WithoutWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("list-load-bare", game, DrawFileLines(game));
    const std::string path = WriteListFile(folder, game);
    for (auto _ : state) {
        if (LoadWithoutWindow(path, game).size() != static_cast<size_t>(kSets)) {
            state.SkipWithError("sets missing");
        }
    }
    state.counters["sets"] = kSets;
}
BENCHMARK(BM_LoadSetList200000WithoutWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_LoadSetList200000InWindow(benchmark::State& state) {
    const game::GameProfile& game = game::GameProfile::Vorel7();
    DrawFolder folder("list-load", game, DrawFileLines(game));
    const std::string path = WriteListFile(folder, game);
    const std::vector<std::string> last_set = SomeSets(game, kSets).back();
    double resident_mb = 0;
    double peak_mb = 0;
    double listed_mb = 0;
    bool whole = true;

    for (auto _ : state) {
        state.PauseTiming();
        fw::ResetForTesting();
        fw::testing::RecordMessageBoxes(true);
        fw::testing::UseDialogAnswers(true);
        fw::testing::SetApplicationFolder(folder.Path());
        fw::SetTimeSlice(3);  // the program's slice
        fw::SetAutomaticScheduling(true);
        game::SetCurrentGame(game);
        Mainform& form = Mainform::Instance();
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();
        StartPeakResident();
        const double before_mb = ResidentMegabytes();
        fw::testing::QueueDialogAnswer(path);

        state.ResumeTiming();
        form.LoadButton_Action();
        state.PauseTiming();

        peak_mb = std::max(peak_mb, PeakResidentMegabytes());
        ReleaseFreedMemory();
        const double after_mb = ResidentMegabytes();
        resident_mb = std::max(resident_mb, after_mb);
        listed_mb = std::max(listed_mb, after_mb - before_mb);
        whole = whole && form.StrGrid->ListCount() == kSets;
        for (int column = 0; column < game.numbers_per_set && whole; ++column) {
            whole = form.StrGrid->Cell(kSets - 1, column) == last_set[static_cast<size_t>(column)];
        }
        fw::ResetForTesting();
        fw::testing::SetApplicationFolder("");
        fw::testing::UseDialogAnswers(false);
        state.ResumeTiming();
    }
    if (!whole) state.SkipWithError("the list did not load whole");
    state.counters["sets"] = kSets;
    state.counters["resident_MB"] = resident_mb;
    state.counters["peak_MB"] = peak_mb;
    state.counters["bytes_per_set"] = listed_mb * 1024 * 1024 / kSets;
}
BENCHMARK(BM_LoadSetList200000InWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
