#include "generate/candidate_draw.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <utility>

#include "game/number_text.h"

namespace generate {

namespace {

size_t At(int32_t index) {
    return static_cast<size_t>(index);
}

// The recent-draw generator's stage k makes at most this many draws: 16, 14, 12, ...
int32_t StageFactor(int32_t k) {
    return 18 - 2 * k;
}

}  // namespace

// ---- The random generator ----

RandomPermutationDraw::RandomPermutationDraw(const game::GameProfile& game, RandomSource random,
                                             PausePoints& pauses, PositionCells& cells,
                                             std::vector<int32_t>& permutation,
                                             std::vector<std::string>& candidate, int32_t& attempts)
    : numbers_per_set_(game.numbers_per_set),
      highest_number_(game.highest_number),
      random_(std::move(random)),
      pauses_(pauses),
      cells_(cells),
      permutation_(permutation),
      candidate_(candidate),
      attempts_(attempts),
      positions_(At(game.numbers_per_set), 0),
      place_of_(At(game.highest_number) + 1, 0) {}

void RandomPermutationDraw::Restart() {
    for (int32_t cell = 0; cell < highest_number_; ++cell) {
        cells_.SetMarked(cell, false);
        pauses_.Pass();
    }
    // K distinct positions: a position equal to an earlier one is drawn again and compared
    // again from the first.
    for (int32_t k = 0; k < numbers_per_set_; ++k) {
        for (bool clash = true; clash;) {
            positions_[At(k)] = random_.Below(highest_number_);
            clash = false;
            for (int32_t j = 0; j < k; ++j) {
                if (positions_[At(k)] == positions_[At(j)]) {
                    clash = true;
                    break;
                }
                pauses_.Pass();
            }
        }
    }
    for (int32_t k = 0; k < numbers_per_set_; ++k) {
        cells_.SetMarked(positions_[At(k)], true);
        pauses_.Pass();
    }
    ReadMarks();
}

void RandomPermutationDraw::ReadMarks() {
    marked_cells_.clear();
    for (int32_t cell = 0; cell < highest_number_; ++cell) {
        if (cells_.Marked(cell)) marked_cells_.push_back(cell);
    }
    marks_read_ = true;
}

void RandomPermutationDraw::DrawPermutation() {
    if (permutation_.size() < At(highest_number_) + 1) permutation_.resize(At(highest_number_) + 1);
    // Where every pause point pauses (a test stepping the scheduler), the comparisons are counted
    // one by one, as they would be made. Otherwise the pauses are batched anyway, and each draw
    // counts the comparisons with all places before it, which needs no bookkeeping.
    const int64_t pause_points =
        pauses_.Stride() == 1 ? DrawPermutationCounting<true>() : DrawPermutationCounting<false>();
    pauses_.Pass(static_cast<int32_t>(std::min<int64_t>(pause_points, INT32_MAX)));
}

template <bool kEveryComparison>
int64_t RandomPermutationDraw::DrawPermutationCounting() {
    int32_t* const permutation = permutation_.data();
    int32_t* const place_of = place_of_.data();
    const int64_t highest = highest_number_;
    // Place k takes a fresh number; a number already placed is drawn again. Every comparison
    // that finds the new number different from an earlier place is a pause point: k − 1 of them
    // for a fresh number, and for a number already standing at place p the p − 1 before it.
    // Whether a draw is fresh is a coin toss that no branch predictor can learn, so the loop
    // decides nothing by branching on it: it selects with masks, all ones for a fresh number.
    uint64_t placed = 0;
    int64_t pause_points = 0;
    int64_t k = 1;
    random_.Draws(static_cast<int32_t>(highest) + 1, [&](int32_t drawn) {
        const int64_t number = drawn + (drawn == 0);  // 0 counts as 1
        const uint64_t bit = uint64_t{1} << number;
        const int64_t fresh = static_cast<int64_t>((placed & bit) == 0);
        permutation[k] = static_cast<int32_t>(number);
        if constexpr (kEveryComparison) {
            const int64_t if_fresh = -fresh;
            pause_points += ((k & if_fresh) | (place_of[number] & ~if_fresh)) - 1;
            place_of[number & if_fresh] = static_cast<int32_t>(k);
        } else {
            pause_points += k - 1;
        }
        placed |= bit;  // a number drawn again is set already
        k += fresh;
        return k <= highest;
    });
    return pause_points;
}

bool RandomPermutationDraw::DrawAttempt() {
    if (++attempts_ > kAttemptsPerRestart) return false;
    if (!marks_read_) ReadMarks();
    DrawPermutation();
    // A pause point after each cell read, marked or not.
    pauses_.Pass(highest_number_);
    return true;
}

bool RandomPermutationDraw::Next() {
    if (!DrawAttempt()) return false;
    // The numbers at the marked places, in ascending order of place, as plain decimal texts.
    const size_t upper = At(numbers_per_set_);
    candidate_.assign(upper + 1, std::string());
    for (size_t k = 1; k <= upper && k <= marked_cells_.size(); ++k) {
        candidate_[k] = game::Str(permutation_[At(marked_cells_[k - 1]) + 1]);
    }
    return true;
}

CandidateDraw::Drawn RandomPermutationDraw::NextNumbers(NumberSet& numbers) {
    if (!marks_read_) ReadMarks();
    // Other than K marks (cells set by other hands than the restart's) give no set of K numbers:
    // the candidate goes as the texts the cells give.
    if (marked_cells_.size() != At(numbers_per_set_)) {
        return Next() ? Drawn::kTexts : Drawn::kRestart;
    }
    if (!DrawAttempt()) return Drawn::kRestart;
    numbers = NumberSet{};
    for (const int32_t cell : marked_cells_) numbers.Add(permutation_[At(cell) + 1]);
    return Drawn::kNumbers;
}

// ---- The recent-draw generator ----

RecentDrawDraw::RecentDrawDraw(const game::GameProfile& game, RandomSource random,
                               PausePoints& pauses,
                               const std::vector<std::string>& recent_draw_list,
                               std::vector<std::string>& candidate, int32_t& attempts)
    : numbers_per_set_(game.numbers_per_set),
      highest_number_(game.highest_number),
      first_element_(game.FiveNewestFirstElement()),
      last_element_(game.FiveNewestLastElement()),
      random_(std::move(random)),
      pauses_(pauses),
      recent_draw_list_(recent_draw_list),
      candidate_(candidate),
      attempts_(attempts),
      places_(At(game.numbers_per_set) + 1, 0) {}

int32_t RecentDrawDraw::DrawPlace() {
    // The window's first element also takes every draw below it, so it comes up more often.
    return std::max(random_.Below(last_element_ + 1), first_element_);
}

bool RecentDrawDraw::DrawStage(int32_t k) {
    const int32_t repeats = random_.Below(StageFactor(k));
    for (int32_t draw = 0; draw <= repeats; ++draw) {
        places_[At(k)] = DrawPlace();
        pauses_.Pass();
        for (int32_t j = 1; j < k; ++j) {
            const bool same = places_[At(k)] == places_[At(j)];
            pauses_.Pass();
            if (same) return false;
        }
    }
    return true;
}

int32_t RecentDrawDraw::NumberAt(int32_t place) const {
    const std::optional<int32_t> number = window_.WholeNumberAt(place - first_element_);
    return number && *number >= 1 && *number <= highest_number_ ? *number : 0;
}

bool RecentDrawDraw::DrawCandidate(NumberSet& numbers) {
    for (;;) {
        // Stage 1: the first place, nothing to compare with.
        const int32_t repeats = random_.Below(StageFactor(1));
        for (int32_t draw = 0; draw <= repeats; ++draw) {
            places_[1] = DrawPlace();
            pauses_.Pass();
        }
        // Each try at stage 2 is an attempt; meeting the first place tries again.
        do {
            if (++attempts_ > kAttemptsPerRestart) return false;
        } while (!DrawStage(2));
        for (int32_t k = 3; k <= numbers_per_set_; ++k) {
            while (!DrawStage(k)) {
            }
        }

        // The numbers at those places, read in one go from one reading of the list: only while
        // the run paused can a reload have replaced it.
        if (pauses_.PausesMade() != window_read_at_pause_) {
            window_.Read(recent_draw_list_, first_element_, last_element_);
            window_read_at_pause_ = pauses_.PausesMade();
        }
        numbers = NumberSet{};
        bool distinct_numbers_of_the_game = true;
        for (int32_t k = 1; k <= numbers_per_set_; ++k) {
            const int32_t number = NumberAt(places_[At(k)]);
            if (number == 0 || numbers.Contains(number)) distinct_numbers_of_the_game = false;
            numbers.Add(number);
        }
        // A number twice ("7" and "07" are one number), or an element that is empty, broken or
        // out of range: drawn again, like any rejected candidate.
        if (distinct_numbers_of_the_game) return true;
    }
}

bool RecentDrawDraw::Next() {
    NumberSet numbers;
    if (!DrawCandidate(numbers)) return false;
    // Plain decimal texts, in the order of the places.
    candidate_.assign(At(numbers_per_set_) + 1, std::string());
    for (int32_t k = 1; k <= numbers_per_set_; ++k) {
        candidate_[At(k)] = game::Str(NumberAt(places_[At(k)]));
    }
    return true;
}

CandidateDraw::Drawn RecentDrawDraw::NextNumbers(NumberSet& numbers) {
    return DrawCandidate(numbers) ? Drawn::kNumbers : Drawn::kRestart;
}

}  // namespace generate
