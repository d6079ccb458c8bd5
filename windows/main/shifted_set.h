#pragma once
// The shifted set: each number of the set selected in the main list moved by its own random
// offset from -3 to +3, drawn again as a whole until the K results are numbers of the game and
// all differ, then handed back as two-digit texts in ascending order. The offset draw is
// Int(Rnd × 8) with 0 counted as 1, so -3 comes twice as often as each other offset.
//
// The selected row is read afresh at every attempt (offsets never add up over attempts). A row
// that no choice of offsets can turn into a valid set (a number far outside the game, or too
// many equal or close numbers, as a loaded file may hold) would be drawn again forever, so each
// attempt first checks that a valid shifted form exists; the step gives up on such a row, on a
// selection that has vanished, and on a stop request seen before a further attempt. Plain rules;
// the main window supplies the row, the random values, the pauses and the stop request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jump {

// The largest move of one number, either way.
inline constexpr int32_t kLargestShift = 3;

// The offset one random value in [0, 1) gives: -3 for values below 2/8, then -2 to +3 for each
// further eighth.
int32_t ShiftOffset(double random_value);

// Whether some offsets within -3 to +3 turn the numbers into distinct numbers of 1 to `highest`.
bool CanShift(const std::vector<int64_t>& numbers, int32_t highest);

// What the shift works with.
class ShiftSite {
  public:
    virtual ~ShiftSite() = default;
    // The K number texts of the row selected now; nothing when no row is selected.
    virtual std::optional<std::vector<std::string>> SelectedSet() = 0;
    // A uniform random value from 0 up to but excluding 1.
    virtual double Random() = 0;
    // Lets the other threads run.
    virtual void Pause() = 0;
    // The run has been asked to stop.
    virtual bool StopRequested() = 0;
};

// The shifted form of the selected set: K two-digit texts of 01 to `highest`, distinct and
// ascending. Pauses once after each position's offset and once after each position's text.
// Nothing when the selection has vanished, when the row cannot be shifted into a valid set, or
// when the stop request is seen before another attempt.
std::optional<std::vector<std::string>> ShiftedSet(ShiftSite& site, int32_t highest);

}  // namespace jump
