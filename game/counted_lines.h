#pragma once
// Files that open with a count line: the draw file and the list files (set list, choice list,
// hit list) give the number of lines that follow on their first line. The count is the user's
// text and may be wrong either way (a hand-edited file, a file cut short). Every such file is
// read through this one rule, so a list the program saved always loads back whole and a false
// count can neither hang the program nor exhaust its memory.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// A file with fewer lines than its count is made up to the count with empty lines, but only up
// to this many lines in all. Lines the file really holds are never limited by it.
inline constexpr int32_t kMaximumPaddedLines = 100000;

// Reads the lines that follow a count line announcing `count` lines.
// `read_line` gives the file's next line ("" past its end), `at_end` tells whether the file has
// no more lines, `pause` is called after every line taken.
// - Every line the file holds is taken, up to `count`; lines after them stay unread.
// - When the file ends first, empty lines make up the count, but only up to
//   kMaximumPaddedLines lines in all.
// So min(count, max(lines held, kMaximumPaddedLines)) lines come out; none for a count below 1.
// Time and memory grow with the lines taken, which never exceed the file's lines by more than
// kMaximumPaddedLines.
std::vector<std::string> ReadCountedLines(int32_t count,
                                          const std::function<std::string()>& read_line,
                                          const std::function<bool()>& at_end,
                                          const std::function<void()>& pause);

}  // namespace game
