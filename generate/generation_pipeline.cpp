#include "generate/generation_pipeline.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "game/number_text.h"

namespace generate {

GenerationPipeline::GenerationPipeline(const game::GameProfile& game, RunSite& site,
                                       PausePoints& pauses)
    : numbers_per_set_(game.numbers_per_set),
      window_first_(game.FiveNewestFirstElement()),
      window_last_(game.FiveNewestLastElement()),
      site_(site),
      pauses_(pauses) {}

void GenerationPipeline::Run(CandidateDraw& draw) {
    bool first_set = true;
    site_.RunBegins();
    for (int32_t set_index = 0; set_index <= site_.LastSetIndex(); ++set_index) {
        site_.SetBegins(set_index);
        if (!SearchSet(draw, set_index, first_set)) break;
        pauses_.PassNow();
    }
    site_.RunEnds();
}

bool GenerationPipeline::SearchSet(CandidateDraw& draw, int32_t set_index, bool& first_set) {
    for (;;) {
        // The restart point: at the head of every set and after every 1000 attempts at it.
        site_.RestartPoint();
        site_.Attempts() = 0;
        if (site_.StopRequested()) return false;
        draw.Restart();
        while (draw.Next()) {
            FormSet();
            if (!Filter()) continue;
            site_.Accept(set_index, first_set);
            const std::vector<std::string>& candidate = site_.Candidate();
            listed_.Appended(std::span<const std::string>(candidate).subspan(1));
            return true;
        }
    }
}

void GenerationPipeline::FormSet() {
    std::vector<std::string>& candidate = site_.Candidate();
    candidate.resize(static_cast<size_t>(numbers_per_set_) + 1);
    for (size_t k = 1; k < candidate.size(); ++k) {
        candidate[k] = game::TwoDigitForm(candidate[k]);
        pauses_.Pass();
    }
    // The whole array: element 0, the empty text, sorts first.
    std::sort(candidate.begin(), candidate.end());
}

void GenerationPipeline::ReadRow(int32_t row, std::vector<std::string>& texts) {
    texts.resize(static_cast<size_t>(numbers_per_set_));
    for (int32_t column = 0; column < numbers_per_set_; ++column) {
        texts[static_cast<size_t>(column)] = site_.Cell(row, column);
    }
}

bool GenerationPipeline::Filter() {
    std::vector<std::string>& candidate = site_.Candidate();
    candidate.resize(static_cast<size_t>(numbers_per_set_) + 1);
    const std::span<const std::string> texts = std::span<const std::string>(candidate).subspan(1);
    NumberValues(texts, values_);

    // 1. Recent-draw filter: the window is read once for the whole candidate.
    if (site_.RecentDrawFilterOn()) {
        recent_.Read(site_.RecentDrawList(), window_first_, window_last_);
        const int hits = recent_.Hits(values_);
        pauses_.Pass(static_cast<int32_t>(recent_.Texts().size()));
        if (!RecentHitsAccepted(hits)) return false;
    }
    // 2. Gap filter.
    if (site_.GapFilterOn() && HasWideGap(values_)) return false;
    // 3. Consecutive-number filter.
    if (site_.ConsecutiveFilterOn() && HasConsecutiveNumbers(values_)) return false;

    // 4. Duplicate test against every listed row.
    const int32_t rows = site_.ListCount();
    if (rows > 0) {
        ReadRow(rows - 1, row_);
        listed_.Sync(rows, row_,
                     [this](int32_t row, std::vector<std::string>& cells) { ReadRow(row, cells); });
        if (listed_.Contains(texts)) return false;
        pauses_.Pass(rows);
    }

    // 5. Last-row test: the list as it stands after the duplicate test's pauses.
    const int32_t rows_now = site_.ListCount();
    if (rows_now != 0) {
        ReadRow(rows_now - 1, row_);
        if (SharesColumnWith(texts, row_)) return false;
    }
    return true;
}

}  // namespace generate
