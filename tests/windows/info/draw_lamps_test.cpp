#include "windows/info/draw_lamps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace draw_lamps {
namespace {

// A ロト７ draw whose first main cell is `text` and whose other cells light nothing.
std::vector<std::string> DrawWithFirstCell(const std::string& text) {
    return {text, "", "", "", "", "", "", "", ""};
}

TEST(LampsOfDrawTest, WhichTextsLightALamp) {
    const struct {
        const char* text;
        int highest;
        int lamp;  // -1: nothing lit
    } cases[] = {
        {"5", 37, 4},   {"05", 37, 4},  {"15", 37, 14},  {"1", 37, 0},   {"37", 37, 36},
        {" 5", 37, -1}, {"5 ", 37, -1}, {"005", 37, -1}, {"0", 37, -1},  {"00", 37, -1},
        {"", 37, -1},   {"38", 37, -1}, {"５", 37, -1},  {"+5", 37, -1}, {"5.0", 37, -1},
        {"43", 43, 42}, {"44", 43, -1}, {"31", 31, 30},  {"32", 31, -1},
    };
    for (const auto& c : cases) {
        const auto lamps = LampsOfDraw(DrawWithFirstCell(c.text), 7, 2, c.highest);
        if (c.lamp < 0) {
            EXPECT_TRUE(lamps.empty()) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(lamps, (std::vector<LitLamp>{{c.lamp, false}})) << '"' << c.text << '"';
        }
    }
}

TEST(LampsOfDrawTest, BonusNumbersComeLastAndStarred) {
    // ロト７: the bonus 07 equals a main number; both bonus numbers equal in the second draw.
    EXPECT_EQ(LampsOfDraw({"05", "06", "21", "26", "28", "34", "35", "07", "31"}, 7, 2, 37),
              (std::vector<LitLamp>{{4, false},
                                    {5, false},
                                    {20, false},
                                    {25, false},
                                    {27, false},
                                    {33, false},
                                    {34, false},
                                    {6, true},
                                    {30, true}}));
    EXPECT_EQ(LampsOfDraw({"01", "02", "03", "04", "05", "06", "07", "03", "09"}, 7, 2, 37).at(7),
              (LitLamp{2, true}));
    // ロト６: one bonus column.
    EXPECT_EQ(LampsOfDraw({"01", "02", "03", "04", "05", "43", "06"}, 6, 1, 43).back(),
              (LitLamp{5, true}));
    // A record shorter than the draw lights what it has.
    EXPECT_EQ(LampsOfDraw({"01"}, 7, 2, 37), (std::vector<LitLamp>{{0, false}}));
    EXPECT_TRUE(LampsOfDraw({}, 7, 2, 37).empty());
}

}  // namespace
}  // namespace draw_lamps
