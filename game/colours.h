#pragma once
// The colours every window of the program shares, as 0xRRGGBB. They are the same in the three
// games.

#include <array>
#include <cstdint>

namespace game {

using Colour = uint32_t;

// A recent-draw number equal to the k-th number of the selected set is written in the colour of
// position k (k = 1 to 7); an unmarked number is black.
inline constexpr std::array<Colour, 7> kPositionColours = {
    0xFF0080, 0xFFFF00, 0x6666FF, 0xFF8000, 0x00FFFF, 0xFFA8FB, 0xA58949,
};
inline constexpr Colour kUnmarkedColour = 0x000000;

// Colour of position k, 1-based; black for a position outside 1 to 7.
constexpr Colour PositionColour(int k) {
    return k >= 1 && k <= static_cast<int>(kPositionColours.size()) ? kPositionColours[k - 1]
                                                                    : kUnmarkedColour;
}

// Caption labels of the command buttons: black while the command is usable, grey while it is
// not, and pink while a run that the command controls is going on.
inline constexpr Colour kCommandEnabledColour = 0x000000;
inline constexpr Colour kCommandDisabledColour = 0x999999;
inline constexpr Colour kCommandActiveColour = 0xFF0080;

// List rows 0, 2, 4, ... are painted pale blue, the odd rows white.
inline constexpr Colour kStripeColour = 0xEDF3FE;
inline constexpr Colour kWhite = 0xFFFFFF;

constexpr Colour RowStripeColour(int row) {
    return row % 2 == 0 ? kStripeColour : kWhite;
}

}  // namespace game
