#include "windows/info/strip_marks.h"

#include <array>

namespace strip_marks {

std::optional<game::Colour> GapColour(int64_t gap) {
    static constexpr std::array<game::Colour, 7> kColours = {kGap1, kGap2, kGap3, kGap4,
                                                             kGap5, kGap6, kGap7};
    if (gap < 1 || gap > 7) return std::nullopt;
    return kColours[static_cast<size_t>(gap - 1)];
}

std::optional<game::Colour> MarkColour(std::span<const int32_t> positions, int32_t column) {
    const int count = static_cast<int>(positions.size());
    auto at = [&positions](int k) -> int64_t { return positions[static_cast<size_t>(k)]; };
    auto step = [&at](int k) -> int64_t { return at(k + 1) - at(k); };

    std::optional<game::Colour> mark;
    auto mark_if_here = [&](int k, game::Colour colour) {
        if (at(k) == column) mark = colour;
    };

    // Gaps of 2 to 7, from the last pair down to the first: a number between two marked gaps
    // keeps the colour of its gap to the smaller number.
    for (int k = count - 2; k >= 0; --k) {
        const int64_t gap = step(k);
        if (gap >= 2 && gap <= 7) {
            mark_if_here(k, *GapColour(gap));
            mark_if_here(k + 1, *GapColour(gap));
        }
    }
    // Neighbours one apart.
    for (int k = 0; k + 1 < count; ++k) {
        if (step(k) == 1) {
            mark_if_here(k, kGap1);
            mark_if_here(k + 1, kGap1);
        }
    }
    // Runs of three.
    for (int k = 0; k + 2 < count; ++k) {
        if (step(k) == 1 && step(k + 1) == 1) {
            for (int i = k; i <= k + 2; ++i) mark_if_here(i, kRunOfThree);
        }
    }
    // Runs of four; longer runs are covered by the runs of four inside them.
    for (int k = 0; k + 3 < count; ++k) {
        if (step(k) == 1 && step(k + 1) == 1 && step(k + 2) == 1) {
            for (int i = k; i <= k + 3; ++i) mark_if_here(i, kRunOfFour);
        }
    }
    return mark;
}

game::Colour NumberColour(std::optional<game::Colour> mark) {
    const bool dark = mark == kGap7 || mark == kRunOfFour;
    return dark ? kNumberOnDarkMarkColour : kNumberColour;
}

}  // namespace strip_marks
