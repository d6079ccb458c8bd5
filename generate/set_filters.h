#pragma once
// The tests a candidate set must pass before it joins the set list: three filters that the user
// switches on (the recent-draw filter "過去５", the gap filter "連飛", the consecutive-number
// filter "連番を除外") and the last-row test, which always applies. (The duplicate test against
// every listed row keeps an index: listed_sets.h.) A candidate is K number texts in ascending
// order; the filters compare the integers those texts stand for, the last-row test the texts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generate/number_set.h"

namespace generate {

// The recent-draw filter keeps a set whose numbers occur this many times in the five newest
// draws, counting every occurrence: 5, 6 or 7, in every game.
inline constexpr int kFewestRecentHits = 5;
inline constexpr int kMostRecentHits = 7;
// The gap filter keeps a set whose neighbouring numbers are at most this far apart.
inline constexpr int kWidestGap = 6;

// The integer each text stands for (read as a number, then truncated toward zero; a text that
// is not a number gives 0).
void NumberValues(std::span<const std::string> texts, std::vector<int32_t>& values);

// The main numbers of the five newest draws, as one reading of the recent-draw list found them.
// A candidate is counted against one reading from start to end, so a reload of the draws in the
// middle of a candidate can never give it a count made of two different lists.
class RecentDrawWindow {
  public:
    // Reads elements `first` to `last` of the recent-draw list (an element the list lacks reads
    // as empty text). Only texts that differ from the last reading are looked at again.
    void Read(const std::vector<std::string>& recent_draw_list, int first, int last);

    // The hit count of a set: for every element of the window and every value of the set, one
    // hit when the element, read as a number, equals the value. So a number of the set that came
    // up in three of the draws adds 3, and an element that is empty or not a number adds nothing.
    int Hits(std::span<const int32_t> values) const;

    // The whole number that element `first + index` of the window stands for, when it stands
    // for one (read as a number, "07", "7" and "7.0" all stand for 7); nothing for an empty
    // element, a word or a fraction.
    std::optional<int32_t> WholeNumberAt(int index) const {
        const size_t i = static_cast<size_t>(index);
        return i < whole_numbers_.size() ? whole_numbers_[i] : std::nullopt;
    }

    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    void Recount();

    int first_ = 0;
    int last_ = -1;
    std::vector<std::string> texts_;
    std::vector<std::optional<int32_t>> whole_numbers_;  // per element of the window
    // How many elements stand for each number 0 to 63 (every number of a set), and for any
    // other whole number (number, elements), by number.
    std::array<int, kHighestSetNumber + 1> small_counts_{};
    std::vector<std::pair<int32_t, int>> other_counts_;
};

// True when the hit count lets a set pass the recent-draw filter.
bool RecentHitsAccepted(int hits);

// True when two neighbouring numbers of the ascending set are more than kWidestGap apart (the
// gap filter rejects the set). Only neighbours within the set count.
bool HasWideGap(std::span<const int32_t> values);

// True when the ascending set holds two consecutive numbers n and n + 1 (the consecutive-number
// filter rejects the set).
bool HasConsecutiveNumbers(std::span<const int32_t> values);

// The last-row test: true when, in some column, the candidate's text equals the text of the
// list's bottom row in the same column (the candidate is rejected). Sharing a number in another
// column is allowed.
bool SharesColumnWith(std::span<const std::string> candidate, std::span<const std::string> row);

}  // namespace generate
