/*
 * Turns sets into comma-separated lines under a leading count line, and takes such lines apart
 * again when a list is loaded.
 */
#include "windows/main/set_list_file.h"

#include <algorithm>

#include "game/number_text.h"

namespace set_list_file {

std::string SetLine(const std::vector<std::string>& numbers) {
    std::string line;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) line += ',';
        line += numbers[i];
    }
    return line;
}

std::vector<std::string> FileLines(const std::vector<std::vector<std::string>>& sets) {
    std::vector<std::string> lines;
    lines.reserve(sets.size() + 1);
    lines.push_back(game::Str(sets.size()));
    for (const std::vector<std::string>& set : sets) lines.push_back(SetLine(set));
    return lines;
}

// A count of zero or below gives nothing, so a caller tests only for presence.
std::optional<int32_t> AnnouncedSets(std::string_view count_line) {
    const int32_t count = game::TextToInt32(count_line);
    if (count <= 0) return std::nullopt;
    return count;
}

std::vector<std::string> SetFields(std::string_view line, int fields) {
    std::vector<std::string> result;
    // The clamp keeps a negative field count from becoming a huge unsigned size; the loop then
    // adds nothing.
    result.reserve(static_cast<size_t>(std::max(fields, 0)));
    for (int n = 1; n <= fields; ++n) result.push_back(game::NthField(line, ",", n));
    return result;
}

}  // namespace set_list_file
