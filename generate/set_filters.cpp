/*
 * Turns number texts into integers and tests candidate sets with them. RecentDrawWindow does its
 * converting in Recount, which Read runs after a change, so Hits only looks up finished tallies
 * and reflects the latest Read. The gap and consecutive tests compare neighbours alone and
 * therefore need ascending values, while SharesColumnWith works on the raw texts.
 */
#include "generate/set_filters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "game/number_text.h"

namespace generate {

void NumberValues(std::span<const std::string> texts, std::vector<int32_t>& values) {
    values.resize(texts.size());
    for (size_t k = 0; k < texts.size(); ++k) values[k] = game::TextToInt32(texts[k]);
}

void RecentDrawWindow::Read(const std::vector<std::string>& recent_draw_list, int first, int last) {
    static const std::string kEmpty;
    const size_t size = last >= first ? static_cast<size_t>(last - first + 1) : 0;
    // A moved window counts as changed by itself: its cleared texts could equal empty list
    // elements in the loop below, and the old tallies would then stay.
    bool changed = first != first_ || last != last_ || texts_.size() != size;
    if (changed) {
        first_ = first;
        last_ = last;
        texts_.assign(size, std::string());
    }
    for (size_t i = 0; i < size; ++i) {
        const size_t element = static_cast<size_t>(first) + i;
        const std::string& text =
            element < recent_draw_list.size() ? recent_draw_list[element] : kEmpty;
        if (texts_[i] != text) {
            texts_[i] = text;
            changed = true;
        }
    }
    if (changed) Recount();
}

void RecentDrawWindow::Recount() {
    whole_numbers_.assign(texts_.size(), std::nullopt);
    small_counts_.fill(0);
    other_counts_.clear();
    for (size_t i = 0; i < texts_.size(); ++i) {
        const double value = game::CDbl(texts_[i]);
        // A value with a fraction, or beyond the integers, equals no number of a set.
        if (value != std::trunc(value) || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            continue;
        }
        // The range test has to precede this cast, which is undefined for a double that int32_t
        // cannot hold. A NaN is dropped there too, since it differs from its own truncation.
        const int32_t number = static_cast<int32_t>(value);
        whole_numbers_[i] = number;
        if (number >= 0 && number <= kHighestSetNumber) {
            ++small_counts_[static_cast<size_t>(number)];
            continue;
        }
        // Inserting at the lower bound keeps one sorted entry per number, as the binary search in
        // Hits requires: with 70 and 90 stored, 80 goes between them with count 1, and a second 80
        // makes it 2.
        auto place = std::lower_bound(
            other_counts_.begin(), other_counts_.end(), number,
            [](const std::pair<int32_t, int>& entry, int32_t n) { return entry.first < n; });
        if (place != other_counts_.end() && place->first == number) {
            ++place->second;
        } else {
            other_counts_.insert(place, {number, 1});
        }
    }
}

// Elements "7", "07" and "12" against the values 7 and 12 give 2 + 1 = 3.
int RecentDrawWindow::Hits(std::span<const int32_t> values) const {
    int hits = 0;
    for (const int32_t value : values) {
        if (value >= 0 && value <= kHighestSetNumber) {
            hits += small_counts_[static_cast<size_t>(value)];
            continue;
        }
        auto place = std::lower_bound(
            other_counts_.begin(), other_counts_.end(), value,
            [](const std::pair<int32_t, int>& entry, int32_t n) { return entry.first < n; });
        if (place != other_counts_.end() && place->first == value) hits += place->second;
    }
    return hits;
}

bool RecentHitsAccepted(int hits) {
    return hits >= kFewestRecentHits && hits <= kMostRecentHits;
}

bool HasWideGap(std::span<const int32_t> values) {
    for (size_t k = 0; k + 1 < values.size(); ++k) {
        // Widened to 64 bits so the sum cannot overflow; 3 and 9 are close enough, 3 and 10 are
        // not.
        if (int64_t{values[k]} + kWidestGap < int64_t{values[k + 1]}) return true;
    }
    return false;
}

bool HasConsecutiveNumbers(std::span<const int32_t> values) {
    for (size_t k = 0; k + 1 < values.size(); ++k) {
        if (int64_t{values[k + 1]} == int64_t{values[k]} + 1) return true;
    }
    return false;
}

bool SharesColumnWith(std::span<const std::string> candidate, std::span<const std::string> row) {
    // Columns beyond the shorter row are ignored, so an empty row rejects nothing.
    const size_t columns = std::min(candidate.size(), row.size());
    for (size_t q = 0; q < columns; ++q) {
        if (row[q] == candidate[q]) return true;
    }
    return false;
}

}  // namespace generate
