#pragma once
// The set list file: a count line with the number of sets, then one line per set with its K
// number texts joined by "," (03,11,17,20,28,33,36). The choice list and hit list files share
// the layout; since a reader takes only the first K fields of each line, either loads as a set
// list too. Plain rules over lines; the main window's save and load feed them the file's lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace set_list_file {

// ---- Writing ----

// A set line: the number texts joined by "," (no blanks, no trailing ",").
std::string SetLine(const std::vector<std::string>& numbers);

// The lines of a file holding these sets: the count line, then one set line per set.
std::vector<std::string> FileLines(const std::vector<std::vector<std::string>>& sets);

// ---- Reading ----
// (The lines after the count line are taken as game::ReadCountedLines says.)

// The number of sets a count line announces: its value truncated toward zero. Nothing when that
// is not a positive number ("0", "00", "-3", "abc", an empty line): such a file holds no sets.
std::optional<int32_t> AnnouncedSets(std::string_view count_line);

// The first `fields` fields of a set line split at ","; a field the line lacks is empty text,
// fields after them are dropped, nothing is trimmed or checked.
std::vector<std::string> SetFields(std::string_view line, int fields);

}  // namespace set_list_file
