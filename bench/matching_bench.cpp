// Grading 10000 sets against a draw: the whole run through the main window (every row's tier and
// mark written into the set list, the winners appended to the hit list window, the first winner
// shown, then the repaint that follows) against the bare classification of the same sets, from
// their texts and from bitmasks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "match/match_form.h"
#include "match/prize_tier.h"
#include "windows/hits/hit_form.h"
#include "windows/main/mainform.h"

namespace {

constexpr int kSets = 10000;

// The draw 03 08 14 19 25 30 36 + 11 22.
const std::vector<std::string> kDrawMain = {"03", "08", "14", "19", "25", "30", "36"};
const std::vector<std::string> kDrawBonus = {"11", "22"};

// The main window with its draw file, a set list of kSets rows, and the draw stored in the draw
// entry window; built once for all runs.
void PrepareWindows() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;

    const game::GameProfile& game = game::Game();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vorel-matching-bench";
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(folder / game.draw_history_file);
        file << game.recent_draws << "\n";
        for (int draw = 0; draw < game.recent_draws; ++draw) {
            for (int field = 0; field < game.FieldsPerDrawLine(); ++field) {
                file << (field > 0 ? "," : "")
                     << game::TwoDigit((draw * 3 + field * 4) % game.highest_number + 1);
            }
            file << "\n";
        }
    }
    fw::testing::SetApplicationFolder(folder.string());
    fw::testing::RecordMessageBoxes(true);
    fw::SetTimeSlice(3);

    AddSets(Mainform::Instance(), SomeSets(game, kSets));
    matchForm& entry = matchForm::Instance();
    std::copy(kDrawMain.begin(), kDrawMain.end(), entry.R_List.begin() + 1);
    std::copy(kDrawBonus.begin(), kDrawBonus.end(), entry.B_List.begin() + 1);
    entry.Hide();
    HitForm::Instance();
    QApplication::processEvents();
}

void BM_MatchingThroughTheWindow(benchmark::State& state) {
    PrepareWindows();
    for (auto _ : state) {
        state.PauseTiming();
        HitForm::Instance().StrGrid->DeleteAllRows();
        QApplication::processEvents();
        state.ResumeTiming();

        Mainform::Instance().Matching_Func();
        QApplication::processEvents();  // the repaint of the graded lists
    }
    state.counters["winners"] = HitForm::Instance().StrGrid->ListCount();
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_MatchingThroughTheWindow)->Unit(benchmark::kMillisecond);

void BM_ClassifyTexts(benchmark::State& state) {
    // What the run does per row without the lists: the cells read as numbers, the grade, the
    // result and mark texts; the draw is read once, as the run reads it.
    const game::GameProfile& game = game::Game();
    const auto sets = SomeSets(game, kSets);
    const prize_tier::DrawMasks draw = prize_tier::DrawOf(kDrawMain, kDrawBonus);
    const prize_tier::TierRules rules = prize_tier::TierRules::For(game);
    for (auto _ : state) {
        int winners = 0;
        for (const auto& set : sets) {
            const prize_tier::Grade grade =
                prize_tier::GradeSet(prize_tier::MaskOfTexts(set), draw, rules);
            std::string label = prize_tier::ResultLabel(grade, game);
            std::string mark = prize_tier::Mark(grade);
            benchmark::DoNotOptimize(label);
            benchmark::DoNotOptimize(mark);
            winners += grade.Wins();
        }
        benchmark::DoNotOptimize(winners);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_ClassifyTexts)->Unit(benchmark::kMicrosecond);

void BM_GradeMasks(benchmark::State& state) {
    const game::GameProfile& game = game::Game();
    std::vector<prize_tier::NumberMask> masks;
    for (const auto& set : SomeSets(game, kSets)) masks.push_back(prize_tier::MaskOfTexts(set));
    const prize_tier::DrawMasks draw = prize_tier::DrawOf(kDrawMain, kDrawBonus);
    const prize_tier::TierRules rules = prize_tier::TierRules::For(game);
    for (auto _ : state) {
        int winners = 0;
        for (prize_tier::NumberMask mask : masks) {
            winners += prize_tier::GradeSet(mask, draw, rules).Wins();
        }
        benchmark::DoNotOptimize(winners);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_GradeMasks)->Unit(benchmark::kMicrosecond);

}  // namespace
