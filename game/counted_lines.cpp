#include "game/counted_lines.h"

#include <algorithm>

namespace game {

std::vector<std::string> ReadCountedLines(int32_t count,
                                          const std::function<std::string()>& read_line,
                                          const std::function<bool()>& at_end,
                                          const std::function<void()>& pause) {
    std::vector<std::string> lines;
    if (count <= 0) return lines;
    const size_t wanted = static_cast<size_t>(count);
    const size_t padded = static_cast<size_t>(kMaximumPaddedLines);
    lines.reserve(std::min(wanted, padded));
    while (lines.size() < wanted) {
        // Below the padding bound a line past the end reads as empty text; from the bound on
        // only the file's own lines count.
        if (lines.size() >= padded && at_end()) break;
        lines.push_back(read_line());
        pause();
    }
    return lines;
}

}  // namespace game
