#pragma once
// The set list file: a count line with the number of sets, then one line per set with its K
// number texts joined by "," (03,11,17,20,28,33,36). The choice list and hit list files share
// the layout; since a reader takes only the first K fields of each line, either loads as a set
// list too. Plain rules over lines; the main window's save and load feed them the file's lines.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace set_list_file {

// The most rows one load makes, whatever the count line says: a count far beyond what any run
// makes must not make the program hang or run out of memory.
inline constexpr int32_t kMaximumRows = 100000;

// ---- Writing ----

// A set line: the number texts joined by "," (no blanks, no trailing ",").
std::string SetLine(const std::vector<std::string>& numbers);

// The lines of a file holding these sets: the count line, then one set line per set.
std::vector<std::string> FileLines(const std::vector<std::vector<std::string>>& sets);

// ---- Reading ----

// The number of sets a count line announces: its value truncated toward zero. Nothing when that
// is not a positive number ("0", "00", "-3", "abc", an empty line): such a file holds no sets.
std::optional<int32_t> AnnouncedSets(std::string_view count_line);

// The first `fields` fields of a set line split at ","; a field the line lacks is empty text,
// fields after them are dropped, nothing is trimmed or checked.
std::vector<std::string> SetFields(std::string_view line, int fields);

// Reads the set lines that follow a count line announcing `announced` sets (1 or more).
// `read_line` gives the file's next line ("" past its end), `at_end` tells whether the file has
// no more lines, `pause` is called after every line read.
// - Up to kMaximumRows announced: exactly that many lines; lines past the end of the file read
//   as empty text and so become sets of empty fields.
// - More than kMaximumRows announced: the lines the file holds, at most kMaximumRows.
std::vector<std::string> ReadSetLines(int32_t announced,
                                      const std::function<std::string()>& read_line,
                                      const std::function<bool()>& at_end,
                                      const std::function<void()>& pause);

}  // namespace set_list_file
