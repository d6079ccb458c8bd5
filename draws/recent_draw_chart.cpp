/*
 * Turns the flat recent-draw list into an ordered list of cell writes without touching any window;
 * the profile maps each row and position to a list index, and texts that have no column are
 * dropped.
 */
#include "draws/recent_draw_chart.h"

#include "game/game_texts.h"
#include "game/number_text.h"

namespace draws {

std::optional<int> ChartColumn(std::string_view value, int highest_number) {
    const int column = game::ToInt32(game::CDbl(value) - 1.0);
    // With a highest number of 43, "43" gives column 42 and stays, while "44" gives 43 and is
    // dropped.
    if (column < 0 || column >= highest_number) return std::nullopt;
    return column;
}

std::vector<ChartWrite> RecentDrawChartWrites(const std::vector<std::string>& recent_draws,
                                              const game::GameProfile& game) {
    // A list shorter than the profile expects reads as empty text instead of past its end, so an
    // empty list yields no writes.
    auto element = [&recent_draws](int index) -> std::string {
        return index >= 0 && index < static_cast<int>(recent_draws.size())
                   ? recent_draws[static_cast<size_t>(index)]
                   : std::string();
    };
    std::vector<ChartWrite> writes;
    for (int r = 0; r < game.recent_draws; ++r) {
        // The break also hides later rows that do hold numbers.
        if (r > 0 && element(game.MainNumberElement(r, 0)).empty()) break;
        for (int p = 0; p < game.numbers_per_set; ++p) {
            const std::string value = element(game.MainNumberElement(r, p));
            if (auto column = ChartColumn(value, game.highest_number)) {
                writes.push_back({r, *column, value});
            }
        }
        for (int b = 0; b < game.bonus_numbers; ++b) {
            const std::string value = element(game.BonusNumberElement(r, b));
            if (auto column = ChartColumn(value, game.highest_number)) {
                writes.push_back({r, *column, game::kBonusChartMark});
            }
        }
    }
    return writes;
}

}  // namespace draws
