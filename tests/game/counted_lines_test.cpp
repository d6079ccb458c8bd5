// How many lines follow a count line: every line the file holds up to the count, a short file
// made up with empty lines only up to the padding bound, and one pause per line taken.
#include "game/counted_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace game {
namespace {

// A file in memory: `held` lines after the count line, "1", "2", ..., then the end.
struct LinesAfterCount {
    explicit LinesAfterCount(int held) : held(static_cast<size_t>(held)) {}
    std::vector<std::string> Read(int32_t count) {
        return ReadCountedLines(
            count,
            [this] {
                ++reads;
                return next < held ? std::to_string(++next) : std::string();
            },
            [this] { return next >= held; }, [this] { ++pauses; });
    }
    size_t held;
    size_t next = 0;
    size_t reads = 0;
    size_t pauses = 0;
};

TEST(CountedLinesTest, TakesTheFilesLinesUpToTheCountAndPadsOnlyUpToTheBound) {
    constexpr int32_t kBound = kMaximumPaddedLines;
    static_assert(kBound == 100000);
    const struct {
        int32_t count;
        int held;
        size_t expected;
    } cases[] = {
        // Within the bound: exactly the count, a short file made up with empty lines.
        {5, 10, 5},
        {10, 10, 10},
        {20, 3, 20},
        {3, 0, 3},
        {1, 0, 1},
        {kBound, 0, kBound},
        {kBound, kBound + 1, kBound},
        // No count.
        {0, 10, 0},
        {-3, 10, 0},
        // Beyond the bound: every line held, up to the count; padding only up to the bound.
        {kBound + 1, kBound + 1, kBound + 1},
        {kBound + 1, kBound + 5, kBound + 1},
        {kBound + 1, 0, kBound},
        {150000, 10, kBound},
        {150000, 120000, 120000},
        {2147483647, kBound + 1, kBound + 1},
        {2147483647, kBound + 10, kBound + 10},
        {2147483647, 2, kBound},
        {2147483647, kBound, kBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", " + std::to_string(c.held) +
                     " lines held");
        LinesAfterCount file(c.held);
        const std::vector<std::string> lines = file.Read(c.count);
        ASSERT_EQ(lines.size(), c.expected);
        // The file's lines in order, then empty ones.
        const size_t taken = std::min(file.held, c.expected);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string expected = i < taken ? std::to_string(i + 1) : std::string();
            if (lines[i] != expected) {
                ADD_FAILURE() << "line " << i << " reads \"" << lines[i] << '"';
                break;
            }
        }
        // Nothing is read beyond what is taken, and every line taken lets the others go on.
        EXPECT_EQ(file.next, taken);
        EXPECT_EQ(file.reads, c.expected);
        EXPECT_EQ(file.pauses, c.expected);
    }
}

}  // namespace
}  // namespace game
