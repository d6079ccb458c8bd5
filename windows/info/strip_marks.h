#pragma once
// The marks behind a set's numbers on the winning-numbers window's strips: a number whose
// neighbour in the set is 1 to 7 higher or lower gets the colour of that gap, and numbers in a
// run of three or of four and more consecutive numbers get the run's colour. A plain rule over
// the set's positions (number − 1 each, the strip column of that number).

#include <cstdint>
#include <optional>
#include <span>

#include "game/colours.h"

namespace strip_marks {

// Colours of a gap of 1 to 7 between neighbouring numbers of a set.
inline constexpr game::Colour kGap1 = 0xFFA838;
inline constexpr game::Colour kGap2 = 0xFFFF99;
inline constexpr game::Colour kGap3 = 0xFF99CC;
inline constexpr game::Colour kGap4 = 0x66CCFF;
inline constexpr game::Colour kGap5 = 0xCCCCCC;
inline constexpr game::Colour kGap6 = 0xFF663F;
inline constexpr game::Colour kGap7 = 0x333399;
// Runs of three consecutive numbers, and of four or more.
inline constexpr game::Colour kRunOfThree = 0x99CC33;
inline constexpr game::Colour kRunOfFour = 0x993333;

// The mark: a rectangle at the cell's top-left corner, in the cell's own coordinates.
inline constexpr int kMarkWidth = 21;
inline constexpr int kMarkHeight = 12;

// The numbers on the strips: black, but white on the two dark marks, so they stay readable on
// every mark.
inline constexpr game::Colour kNumberColour = 0x000000;
inline constexpr game::Colour kNumberOnDarkMarkColour = 0xFFFFFF;

// The strips' backgrounds by row parity: the main strip is striped like every list, the choice
// strip the other way round, so its single row is white.
constexpr game::Colour MainStripBackground(int row) {
    return game::RowStripeColour(row);
}
constexpr game::Colour ChoiceStripBackground(int row) {
    return row % 2 == 0 ? game::kWhite : game::kStripeColour;
}

// The colour of a gap between neighbouring positions; nothing for 8 or more, 0 or negative.
std::optional<game::Colour> GapColour(int64_t gap);

// The mark of the strip column, given the set's positions in set order: the gaps from the last
// pair down to the first, then adjacent pairs, runs of three and runs of four, the last mark
// drawn winning. Nothing when no mark reaches the column. Positions may hold any values, in any
// order; differences are taken in 64 bits.
std::optional<game::Colour> MarkColour(std::span<const int32_t> positions, int32_t column);

// The colour of the number drawn over a mark, or over the plain background (no mark).
game::Colour NumberColour(std::optional<game::Colour> mark);

}  // namespace strip_marks
