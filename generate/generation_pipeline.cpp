/*
 * Fills a list with number sets: candidates come from a draw strategy, go through a chain of
 * filters, and the first one to pass is handed to the site before the next set begins. A candidate
 * travels either as a set of numbers or, when the draw wrote texts, as texts that are padded and
 * sorted first. Switches, recent draws and the list are read from the site once and kept until the
 * pause count changes, because a pause lets other code change them. A stop request is looked at
 * only at restart points, so attempts already under way are finished first.
 */
#include "generate/generation_pipeline.h"

#include <algorithm>
#include <cstddef>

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
    // The last index is inclusive and asked for again before each set: 4 gives five sets, a
    // negative value none.
    for (int32_t set_index = 0; set_index <= site_.LastSetIndex(); ++set_index) {
        site_.SetBegins(set_index);
        // A stop leaves the loop rather than the method, so RunEnds still follows RunBegins.
        if (!SearchSet(draw, set_index, first_set)) break;
        pauses_.PassNow();
    }
    site_.RunEnds();
}

bool GenerationPipeline::SearchSet(CandidateDraw& draw, int32_t set_index, bool& first_set) {
    for (;;) {
        // The restart point: at the head of every set and after every 1000 attempts at it.
        site_.RestartPoint();
        // The draw counts on this same counter, so without the reset a used-up count would make it
        // ask for a restart again at once.
        site_.Attempts() = 0;
        if (site_.StopRequested()) return false;
        draw.Restart();
        for (;;) {
            NumberSet numbers;
            const CandidateDraw::Drawn drawn = draw.NextNumbers(numbers);
            if (drawn == CandidateDraw::Drawn::kRestart) break;
            Candidate candidate;
            if (drawn == CandidateDraw::Drawn::kNumbers) {
                // Numbers need no two-digit form, but its pause points stay.
                pauses_.Pass(numbers_per_set_);
                candidate = FromSet(numbers);
            } else {
                // A draw that writes texts may have read or changed anything.
                ForgetWhatWasRead();
                FormSet();
                candidate = FromTexts();
            }
            // A rejected candidate costs no restart: the next one is drawn under the same attempt
            // count.
            if (!Passes(candidate)) continue;

            // Accept is given no numbers, so the candidate array has to hold the texts before the
            // call.
            if (drawn == CandidateDraw::Drawn::kNumbers) WriteTexts(candidate);
            site_.Accept(set_index, first_set);
            if (candidate.set) {
                listed_.Appended(*candidate.set);
            } else {
                listed_.Appended(candidate.texts);
            }
            // Showing the set runs the window's own code, which may pause.
            ForgetWhatWasRead();
            return true;
        }
    }
}

// Padding comes before sorting because texts sort by character: "7", "12", "3" would end as "12",
// "3", "7", but padded they give "03", "07", "12".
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

GenerationPipeline::Candidate GenerationPipeline::FromTexts() {
    std::vector<std::string>& candidate_texts = site_.Candidate();
    // The resize guarantees element 0 exists, which subspan(1) needs.
    candidate_texts.resize(static_cast<size_t>(numbers_per_set_) + 1);
    const std::span<const std::string> texts =
        std::span<const std::string>(candidate_texts).subspan(1);
    NumberValues(texts, text_values_);
    Candidate candidate;
    candidate.count = static_cast<int32_t>(std::min(text_values_.size(), candidate.values.size()));
    std::copy_n(text_values_.begin(), candidate.count, candidate.values.begin());
    candidate.set = SetSpelledBy(texts);
    if (!candidate.set) candidate.texts = texts;
    return candidate;
}

GenerationPipeline::Candidate GenerationPipeline::FromSet(NumberSet set) {
    Candidate candidate;
    candidate.count = std::min(set.Ascending(candidate.values), kMostNumbersPerSet);
    candidate.set = set;
    return candidate;
}

// Gives the array the layout FormSet leaves: the values 3, 7, 12 become "", "03", "07", "12".
void GenerationPipeline::WriteTexts(const Candidate& candidate) {
    std::vector<std::string>& texts = site_.Candidate();
    texts.resize(static_cast<size_t>(numbers_per_set_) + 1);
    texts[0].clear();
    for (int32_t k = 0; k < candidate.count && k < numbers_per_set_; ++k) {
        texts[static_cast<size_t>(k) + 1] =
            game::TwoDigit(candidate.values[static_cast<size_t>(k)]);
    }
}

// Tests the texts now in the candidate array without padding or sorting them, and reads the site's
// state anew.
bool GenerationPipeline::Filter() {
    ForgetWhatWasRead();
    return Passes(FromTexts());
}

bool GenerationPipeline::Passes(const Candidate& candidate) {
    SeeWhetherPaused();
    ReadSwitches();

    // 1. Recent-draw filter: one reading of the list counts the whole candidate.
    if (recent_on_) {
        ReadRecentDraws();
        const int hits = recent_.Hits(candidate.Values());
        pauses_.Pass(static_cast<int32_t>(recent_.Texts().size()));
        if (!RecentHitsAccepted(hits)) return false;
        // The pause points just passed may have paused the run, so the switches for the next two
        // filters are read again if so.
        SeeWhetherPaused();
        ReadSwitches();
    }
    // 2. Gap filter.
    if (gap_on_ && HasWideGap(candidate.Values())) return false;
    // 3. Consecutive-number filter.
    if (consecutive_on_ && HasConsecutiveNumbers(candidate.Values())) return false;

    // 4. Duplicate test against every listed row.
    ReadList();
    if (rows_ > 0) {
        listed_.Sync(rows_, bottom_row_,
                     [this](int32_t row, std::vector<std::string>& cells) { ReadRow(row, cells); });
        const bool listed =
            candidate.set ? listed_.Contains(*candidate.set) : listed_.Contains(candidate.texts);
        if (listed) return false;
        pauses_.Pass(rows_);
        SeeWhetherPaused();
        ReadList();
    }

    // 5. Last-row test: the list as it stands after the duplicate test's pauses.
    if (rows_ != 0) {
        if (!candidate.set) return !SharesColumnWith(candidate.texts, bottom_row_);
        // Numbers are compared position by position: against a bottom row 03 07 12, the candidate
        // 1 7 20 is rejected for its second column, while 7 12 20 passes although it shares two
        // numbers.
        for (int32_t q = 0; q < candidate.count && static_cast<size_t>(q) < bottom_row_.size();
             ++q) {
            if (SpellsNumber(bottom_row_[static_cast<size_t>(q)],
                             candidate.values[static_cast<size_t>(q)])) {
                return false;
            }
        }
    }
    return true;
}

// ---- What the run has read ----

void GenerationPipeline::ForgetWhatWasRead() {
    // Only the flags are cleared; the old values stay in place until the next read replaces them.
    switches_read_ = false;
    recent_read_ = false;
    list_read_ = false;
}

void GenerationPipeline::SeeWhetherPaused() {
    if (pauses_.PausesMade() == read_at_pause_) return;
    read_at_pause_ = pauses_.PausesMade();
    ForgetWhatWasRead();
}

void GenerationPipeline::ReadSwitches() {
    if (switches_read_) return;
    recent_on_ = site_.RecentDrawFilterOn();
    gap_on_ = site_.GapFilterOn();
    consecutive_on_ = site_.ConsecutiveFilterOn();
    switches_read_ = true;
}

void GenerationPipeline::ReadRecentDraws() {
    if (recent_read_) return;
    recent_.Read(site_.RecentDrawList(), window_first_, window_last_);
    recent_read_ = true;
}

void GenerationPipeline::ReadList() {
    if (list_read_) return;
    rows_ = site_.ListCount();
    // With no rows the bottom row keeps its former texts, so callers check rows_ before using it.
    if (rows_ > 0) ReadRow(rows_ - 1, bottom_row_);
    list_read_ = true;
}

void GenerationPipeline::ReadRow(int32_t row, std::vector<std::string>& texts) {
    texts.resize(static_cast<size_t>(numbers_per_set_));
    for (int32_t column = 0; column < numbers_per_set_; ++column) {
        texts[static_cast<size_t>(column)] = site_.Cell(row, column);
    }
}

}  // namespace generate
