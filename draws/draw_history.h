#pragma once
// Reading the draw history file: a count line, then one past draw per line with its main and
// bonus numbers separated by ",". The reading keeps every field exactly as the file holds it
// (no trimming, no range check, no zero added); only the count line is turned into a number.
// These are plain rules over plain data; the main window's load feeds them the file's lines and
// pauses where they ask it to.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_profile.h"

namespace draws {

// The number of draw lines a count line announces: its value truncated toward zero, 0 for a
// text that is not a number or for a value below 1.
int32_t AnnouncedDrawLines(std::string_view count_line);

// One past draw: K main numbers, then B bonus numbers, each the text of its field.
using DrawRecord = std::vector<std::string>;

// The first `fields` fields of a draw line split at ","; a field the line lacks is empty text
// and fields beyond `fields` are dropped.
DrawRecord SplitDrawLine(std::string_view line, int fields);

// The recent-draw list (elements 0 to R·(K + B)): element 0 the count line as read, then the main
// numbers of the first R draws, draw by draw, then all their bonus numbers. A draw the history
// lacks gives empty elements.
std::vector<std::string> FlattenRecentDraws(const std::string& count_line,
                                            const std::vector<DrawRecord>& draws,
                                            const game::GameProfile& game);

// What one reading of the file gives: the draw table (one record per draw line, in file order)
// and the recent-draw list.
struct DrawHistory {
    std::string count_line;
    std::vector<DrawRecord> draws;
    std::vector<std::string> recent_draws;
};

// Reads a draw history. `read_line` gives the file's next line ("" past its end); the first call
// gives the count line; `at_end` tells whether the file has no more lines. The draw lines are
// taken as game::ReadCountedLines says: every line the file holds up to the count, and a short
// file made up with empty draws, but only up to game::kMaximumPaddedLines draws in all. `pause` is
// called once after every draw line read and once after every draw parsed, where the program
// lets its other work go on.
DrawHistory ReadDrawHistory(const std::function<std::string()>& read_line,
                            const std::function<bool()>& at_end, const std::function<void()>& pause,
                            const game::GameProfile& game);

// The same reading over lines already in memory (line 0 the count line), without pauses.
DrawHistory ReadDrawHistory(const std::vector<std::string>& lines, const game::GameProfile& game);

}  // namespace draws
