#pragma once
// The duplicate test: a candidate is rejected when some listed row holds the same K texts. A run
// appends up to 10000 sets to a list that may already hold many, so comparing every candidate
// with every row would grow with the square of the list; instead the run keeps an index of the
// rows' texts beside the list and looks the candidate up.
//
// The list is not the run's alone: between two of the run's pauses the user may reset it (it
// empties), sort it by a heading (same rows, another order) or, after the run has been cancelled,
// load another list. So the index remembers how many rows it has seen and what the bottom row
// held, checks both before every lookup and reads the whole list again when either differs. A
// sort keeps the same rows, so it can only cost a re-read, never a wrong answer; emptying or
// replacing the list changes the count or the bottom row.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "generate/number_set.h"

namespace generate {

class ListedSetIndex {
  public:
    // Reads one row's number texts into `texts` (resized by the reader to the K columns).
    using RowReader = std::function<void(int32_t row, std::vector<std::string>& texts)>;

    // Brings the index up to date with a list of `rows` rows whose bottom row holds `bottom`:
    // nothing to do when both are what the index last saw, otherwise every row is read again.
    void Sync(int32_t rows, std::span<const std::string> bottom, const RowReader& read_row);

    // True when a row with exactly these texts is indexed.
    bool Contains(std::span<const std::string> texts) const;
    // True when a row holding exactly the set's texts (two digits, ascending) is indexed.
    bool Contains(NumberSet set) const { return sets_.count(set.bits) != 0; }

    // A row with these texts (or with the set's texts) has just been appended at the bottom of
    // the list the index last saw. (If the list changed in other ways meanwhile, the next Sync
    // finds out.)
    void Appended(std::span<const std::string> texts);
    void Appended(NumberSet set);

    // How many times the whole list has been read (for tests).
    int32_t Rebuilds() const { return rebuilds_; }

  private:
    // A row as the index keeps it: the set its texts spell when they are two-digit number texts
    // in ascending order (every row a run appends, and most loaded ones), else its texts.
    struct Key {
        uint64_t set_bits = 0;  // 0: not a set, see `texts`
        std::string texts;      // each text with its length in front, so none runs into the next
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(std::span<const std::string> texts);
    void Insert(Key key);

    std::unordered_set<uint64_t> sets_;
    std::unordered_set<std::string> other_rows_;
    int32_t rows_ = 0;
    Key bottom_;
    int32_t rebuilds_ = 0;
};

}  // namespace generate
