/*
 * Turns the lines of a draw file into a table of records and a flat list of the recent draws. The
 * callback form of ReadDrawHistory drives the other functions: it takes the count line first,
 * because that decides how many lines to ask for, collects the lines, splits them into records and
 * flattens the finished table last. The in-memory form wraps a vector in the same callbacks, so
 * both follow one path.
 */
#include "draws/draw_history.h"

#include <algorithm>

#include "game/counted_lines.h"
#include "game/number_text.h"

namespace draws {

int32_t AnnouncedDrawLines(std::string_view count_line) {
    // A count of -3 becomes 0, so the line reader is not asked for a negative number of lines.
    return std::max(game::TextToInt32(count_line), 0);
}

DrawRecord SplitDrawLine(std::string_view line, int fields) {
    DrawRecord record;
    // A negative count cast to size_t would be huge and make reserve throw, so it is clamped to 0;
    // the loop then adds nothing.
    record.reserve(static_cast<size_t>(std::max(fields, 0)));
    for (int k = 1; k <= fields; ++k) record.push_back(game::NthField(line, ",", k));
    return record;
}

std::vector<std::string> FlattenRecentDraws(const std::string& count_line,
                                            const std::vector<DrawRecord>& draws,
                                            const game::GameProfile& game) {
    // The upper bound is the last valid index, hence one element more.
    std::vector<std::string> recent(static_cast<size_t>(game.RecentDrawListUpperBound()) + 1);
    recent[0] = count_line;
    // A draw the history lacks, or a field a record lacks, stays empty.
    auto field = [&draws](int draw, int column) -> std::string {
        if (draw >= static_cast<int>(draws.size())) return {};
        const DrawRecord& record = draws[static_cast<size_t>(draw)];
        if (column >= static_cast<int>(record.size())) return {};
        return record[static_cast<size_t>(column)];
    };
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int p = 0; p < game.numbers_per_set; ++p) {
            recent[static_cast<size_t>(game.MainNumberElement(r, p))] = field(r, p);
        }
    }
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int b = 0; b < game.bonus_numbers; ++b) {
            // A record holds its bonus fields after the main ones: with 7 main numbers, b = 1
            // reads column 8.
            recent[static_cast<size_t>(game.BonusNumberElement(r, b))] =
                field(r, game.numbers_per_set + b);
        }
    }
    return recent;
}

DrawHistory ReadDrawHistory(const std::function<std::string()>& read_line,
                            const std::function<bool()>& at_end, const std::function<void()>& pause,
                            const game::GameProfile& game) {
    DrawHistory history;
    history.count_line = read_line();
    const std::vector<std::string> lines =
        game::ReadCountedLines(AnnouncedDrawLines(history.count_line), read_line, at_end, pause);

    history.draws.reserve(lines.size());
    for (const std::string& line : lines) {
        history.draws.push_back(SplitDrawLine(line, game.FieldsPerDrawLine()));
        pause();
    }

    history.recent_draws = FlattenRecentDraws(history.count_line, history.draws, game);
    return history;
}

DrawHistory ReadDrawHistory(const std::vector<std::string>& lines, const game::GameProfile& game) {
    // Both callbacks share this index by reference, so at_end turns true as soon as read_line has
    // handed out the last line.
    size_t next = 0;
    auto read_line = [&lines, &next]() -> std::string {
        return next < lines.size() ? lines[next++] : std::string();
    };
    auto at_end = [&lines, &next] { return next >= lines.size(); };
    return ReadDrawHistory(
        read_line, at_end, [] {}, game);
}

}  // namespace draws
