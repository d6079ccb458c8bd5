// The set list file's layout: what a count line announces, how a set line splits and the lines a
// save writes. (How many lines a load takes is the count line reader's, tested with it.)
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

}  // namespace
}  // namespace set_list_file
