// The set list file's layout: what a count line announces, how a set line splits, how many lines
// a load reads, and the lines a save writes.
#include "windows/main/set_list_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace set_list_file {
namespace {

TEST(SetListFileTest, OnlyAPositiveCountAnnouncesSets) {
    const struct {
        const char* line;
        std::optional<int32_t> expected;
    } cases[] = {
        {"50", 50},
        {"1", 1},
        {"0", {}},
        {"00", {}},
        {"-3", {}},
        {"abc", {}},
        {"", {}},
        {" ", {}},
        {"0.9", {}},
        {"5.5", 5},  // a fraction is cut off
        {" 3 ", 3},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},
        {"12abc", {}},
        {"\xEF\xBF\xBD\x01", {}},  // the start of a binary file
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnnouncedSets(c.line), c.expected) << '"' << c.line << '"';
}

TEST(SetListFileTest, ASetLineGivesItsFirstFieldsExactlyAsWritten) {
    const struct {
        const char* line;
        std::vector<std::string> expected;
    } cases[] = {
        {"03,11,17,20,28,33,36", {"03", "11", "17", "20", "28", "33", "36"}},
        {"03,11,17", {"03", "11", "17", "", "", "", ""}},
        {"", {"", "", "", "", "", "", ""}},
        {"01,02,03,04,05,06,07,6等,,12", {"01", "02", "03", "04", "05", "06", "07"}},
        {"1, 2,x,,05 ,7,37", {"1", " 2", "x", "", "05 ", "7", "37"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SetFields(c.line, 7), c.expected) << c.line;
    EXPECT_EQ(SetFields("01,02,03,04,05,06,07", 5),
              (std::vector<std::string>{"01", "02", "03", "04", "05"}));
}

TEST(SetListFileTest, ASaveWritesTheCountAndOneLinePerSet) {
    EXPECT_EQ(FileLines({}), (std::vector<std::string>{"0"}));
    EXPECT_EQ(FileLines({{"03", "11", "17", "20", "28"}, {"01", "", "5", "31", "x"}}),
              (std::vector<std::string>{"2", "03,11,17,20,28", "01,,5,31,x"}));
}

// A file in memory: the lines after the count line, then the end.
struct LinesAfterCount {
    explicit LinesAfterCount(std::vector<std::string> lines) : lines(std::move(lines)) {}
    std::vector<std::string> Read(int32_t announced) {
        return ReadSetLines(
            announced,
            [this] {
                ++reads;
                return next < lines.size() ? lines[next++] : std::string();
            },
            [this] { return next >= lines.size(); }, [this] { ++pauses; });
    }
    std::vector<std::string> lines;
    size_t next = 0;
    int reads = 0;
    int pauses = 0;
};

TEST(SetListFileTest, ALoadReadsTheAnnouncedLinesAndPadsAShortFile) {
    LinesAfterCount exact({"01,02", "03,04", "05,06"});
    EXPECT_EQ(exact.Read(2), (std::vector<std::string>{"01,02", "03,04"}));  // later lines ignored
    EXPECT_EQ(exact.pauses, 2);

    LinesAfterCount short_file({"01,02", "03,04"});
    EXPECT_EQ(short_file.Read(3), (std::vector<std::string>{"01,02", "03,04", ""}));
    EXPECT_EQ(short_file.pauses, 3);

    LinesAfterCount empty_file({});
    EXPECT_EQ(empty_file.Read(kMaximumRows).size(), static_cast<size_t>(kMaximumRows));
}

TEST(SetListFileTest, ACountBeyondTheBoundLoadsWhatTheFileHolds) {
    LinesAfterCount two_lines({"01,02", "03,04"});
    EXPECT_EQ(two_lines.Read(2147483647), (std::vector<std::string>{"01,02", "03,04"}));
    EXPECT_EQ(two_lines.reads, 2);

    LinesAfterCount empty_file({});
    EXPECT_TRUE(empty_file.Read(kMaximumRows + 1).empty());

    LinesAfterCount long_file(std::vector<std::string>(kMaximumRows + 10, "01"));
    EXPECT_EQ(long_file.Read(2147483647).size(), static_cast<size_t>(kMaximumRows));
}

}  // namespace
}  // namespace set_list_file
