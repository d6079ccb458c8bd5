#pragma once
// Where the recent draws go in the winning-numbers window's draw chart: one chart row per draw
// (row 0 the oldest shown), column n − 1 for number n; a main number's cell shows its text, a
// bonus number's cell a star. A plain rule over the recent-draw list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_profile.h"

namespace draws {

// The chart column of a number text: its value minus one, truncated toward zero ("05" and "5"
// both give 4). Nothing when that column is outside 0 to M − 1 (empty text, a word, "00", a
// number above M, a negative number).
std::optional<int> ChartColumn(std::string_view value, int highest_number);

// One write into the chart.
struct ChartWrite {
    int row = 0;
    int column = 0;
    std::string text;
    friend bool operator==(const ChartWrite&, const ChartWrite&) = default;
};

// The chart writes for a recent-draw list, in the order they are made: per row the main numbers,
// then the bonus stars (so a bonus number equal to a main number of the same draw leaves the
// star). Row 0 is always charted; from row 1 on, a row whose first main number is empty text ends
// the chart there. Cells not written keep their blank.
std::vector<ChartWrite> RecentDrawChartWrites(const std::vector<std::string>& recent_draws,
                                              const game::GameProfile& game);

}  // namespace draws
