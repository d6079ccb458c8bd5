#include "generate/candidate_draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

int32_t RandomBelow(const RandomSource& random, int32_t n) {
    if (n <= 1) return 0;
    return std::clamp(game::ToInt32(random() * n), 0, n - 1);
}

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
      place_of_(At(game.highest_number) + 1, 0),
      stamp_of_(At(game.highest_number) + 1, 0) {}

void RandomPermutationDraw::Restart() {
    for (int32_t cell = 0; cell < highest_number_; ++cell) {
        cells_.SetMarked(cell, false);
        pauses_.Pass();
    }
    // K distinct positions: a position equal to an earlier one is drawn again and compared
    // again from the first.
    for (int32_t k = 0; k < numbers_per_set_; ++k) {
        for (bool clash = true; clash;) {
            positions_[At(k)] = RandomBelow(random_, highest_number_);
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
}

void RandomPermutationDraw::DrawPermutation() {
    if (permutation_.size() < At(highest_number_) + 1) permutation_.resize(At(highest_number_) + 1);
    if (++stamp_ == 0) {
        std::fill(stamp_of_.begin(), stamp_of_.end(), 0);
        stamp_ = 1;
    }
    for (int32_t k = 1; k <= highest_number_; ++k) {
        for (;;) {
            int32_t number = RandomBelow(random_, highest_number_ + 1);
            if (number == 0) number = 1;
            permutation_[At(k)] = number;
            if (stamp_of_[At(number)] == stamp_) {
                // Equal to the number at an earlier place: the comparisons with the places
                // before that one found them different; then the place is drawn again.
                pauses_.Pass(place_of_[At(number)] - 1);
                continue;
            }
            pauses_.Pass(k - 1);
            stamp_of_[At(number)] = stamp_;
            place_of_[At(number)] = k;
            break;
        }
    }
}

bool RandomPermutationDraw::Next() {
    if (++attempts_ > kAttemptsPerRestart) return false;
    DrawPermutation();

    // The numbers at the marked places, in ascending order of place, appended behind the
    // candidate and then moved into elements 1 to K.
    const size_t upper = At(numbers_per_set_);
    candidate_.resize(upper + 1);
    for (int32_t cell = 0; cell < highest_number_; ++cell) {
        if (cells_.Marked(cell)) candidate_.push_back(game::Str(permutation_[At(cell) + 1]));
        pauses_.Pass();
    }
    const size_t taken = candidate_.size() - (upper + 1);
    for (size_t k = 1; k <= upper; ++k) {
        candidate_[k] = k <= taken ? std::move(candidate_[upper + k]) : std::string();
    }
    candidate_.resize(upper + 1);
    return true;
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
    return std::max(RandomBelow(random_, last_element_ + 1), first_element_);
}

bool RecentDrawDraw::DrawStage(int32_t k) {
    const int32_t repeats = RandomBelow(random_, StageFactor(k));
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

bool RecentDrawDraw::Next() {
    static const std::string kEmpty;
    const size_t upper = At(numbers_per_set_);
    for (;;) {
        // Stage 1: the first place, nothing to compare with.
        const int32_t repeats = RandomBelow(random_, StageFactor(1));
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

        // The numbers at those places, read in one go, as plain decimal texts ("07" and "7"
        // both give "7").
        candidate_.resize(upper + 1);
        bool whole_numbers_in_range = true;
        for (size_t k = 1; k <= upper; ++k) {
            const size_t element = At(places_[k]);
            const double value = game::CDbl(
                element < recent_draw_list_.size() ? recent_draw_list_[element] : kEmpty);
            candidate_[k] = game::Str(value);
            if (!(value >= 1 && value <= highest_number_ && value == std::trunc(value))) {
                whole_numbers_in_range = false;
            }
        }
        bool distinct = true;
        for (size_t i = 1; i <= upper && distinct; ++i) {
            for (size_t j = i + 1; j <= upper; ++j) {
                if (candidate_[i] == candidate_[j]) {
                    distinct = false;
                    break;
                }
            }
        }
        // A number twice, or an element that is empty, broken or out of range: drawn again,
        // like any rejected candidate.
        if (distinct && whole_numbers_in_range) return true;
    }
}

}  // namespace generate
