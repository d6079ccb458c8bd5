// The choice list's rules without a window: the duplicate test, which texts light a lamp of the
// choice window, and where the drawer puts the window.
#include "windows/choice/choice_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_profile.h"

namespace {

using game::GameProfile;
using Rows = std::vector<std::vector<std::string>>;

// The duplicate test over fixed rows, counting its pauses.
struct Scan {
    bool held;
    // One pause for each row compared and found different, so 0 when the first row matches.
    int pauses;
};
// The callbacks give the row count, one cell's text and the pause. Backed by a fixed vector, they
// show both the answer and how far the scan went.
Scan ScanRows(const std::vector<std::string>& set, const Rows& rows) {
    int pauses = 0;
    const bool held = choice_list::ListHoldsSet(
        set, [&rows] { return static_cast<int>(rows.size()); },
        [&rows](int row, int column) {
            return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
        },
        [&pauses] { ++pauses; });
    return {held, pauses};
}

// Texts are compared, not numbers. A match ends the scan before its own pause: found in the third
// row means 2 pauses, while one differing row means false after 1.
TEST(ChoiceListTest, TheDuplicateTestComparesAllKTextsExactly) {
    const std::vector<std::string> set = {"01", "05", "12", "20", "28", "33", "37"};
    const struct {
        const char* what;
        Rows rows;
        bool held;
        int pauses;
    } cases[] = {
        {"empty list", {}, false, 0},
        {"the same set", {set}, true, 0},
        {"found in the third row after two pauses",
         {{"02", "05", "12", "20", "28", "33", "37"},
          {"01", "05", "12", "20", "28", "33", "36"},
          set},
         true,
         2},
        {"equal in six of seven columns", {{"01", "05", "12", "20", "28", "33", "36"}}, false, 1},
        {"\"5\" is not \"05\"", {{"01", "5", "12", "20", "28", "33", "37"}}, false, 1},
        {"a blank before a number counts", {{"01", " 05", "12", "20", "28", "33", "37"}}, false, 1},
        {"the same numbers in another order",
         {{"05", "01", "12", "20", "28", "33", "37"}},
         false,
         1},
    };
    for (const auto& c : cases) {
        const Scan scan = ScanRows(set, c.rows);
        EXPECT_EQ(scan.held, c.held) << c.what;
        EXPECT_EQ(scan.pauses, c.pauses) << c.what;
    }
}

// The lambdas hold the rows by reference, so the scan has to ask for the count again after a
// pause. A count kept from the start would skip the added row or read a removed one.
TEST(ChoiceListTest, RowsAddedOrRemovedWhileTheTestPausesAreFollowed) {
    const std::vector<std::string> set = {"01", "02", "03", "04", "05"};
    const std::vector<std::string> other = {"06", "07", "08", "09", "10"};

    // A row added during the first pause is scanned too.
    Rows rows = {other};
    // Limits the addition to the first pause. Without it, a scan that failed to recognise the new
    // row would gain another at each pause and might never end.
    bool added = false;
    EXPECT_TRUE(choice_list::ListHoldsSet(
        set, [&rows] { return static_cast<int>(rows.size()); },
        [&rows](int row, int column) {
            return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
        },
        [&] {
            if (!added) rows.push_back(set);
            added = true;
        }));

    // Rows removed during a pause are never read.
    rows = {other, other, set};
    EXPECT_FALSE(choice_list::ListHoldsSet(
        set, [&rows] { return static_cast<int>(rows.size()); },
        [&rows](int row, int column) {
            // at() throws for an index past the end, so reading a removed row fails the test
            // instead of being undefined behaviour.
            return rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
        },
        [&rows] { rows.clear(); }));
}

// A lamp index is the number minus one, and an empty optional means no lamp: in g7 "37" gives 36
// and "38" nothing. "5" lights lamp 4 in g7's last column, 6, but nothing in its column 0, nor in
// the last columns of g6 and g5.
TEST(ChoiceListTest, LampsTakeTheTwoDigitTextsAndInOneGameOneDigitInTheLastColumn) {
    const GameProfile& g7 = GameProfile::Vorel7();
    const GameProfile& g6 = GameProfile::Vorel6();
    const GameProfile& g5 = GameProfile::Vorel5();
    const struct {
        const GameProfile& game;
        const char* text;
        int column;
        std::optional<int> lamp;
    } cases[] = {
        {g7, "05", 0, 4},   {g7, "5", 0, {}},    {g7, "5", 6, 4},   {g7, "05", 6, 4},
        {g7, "9", 6, 8},    {g7, "10", 6, 9},    {g7, "37", 3, 36}, {g7, "38", 2, {}},
        {g7, "00", 0, {}},  {g7, "0", 6, {}},    {g7, "", 0, {}},   {g7, "abc", 0, {}},
        {g7, "3.7", 1, {}}, {g7, "1e20", 0, {}}, {g7, " 5", 6, {}}, {g6, "5", 5, {}},
        {g6, "43", 5, 42},  {g6, "44", 0, {}},   {g5, "5", 4, {}},  {g5, "31", 4, 30},
        {g5, "32", 4, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choice_list::LampIndex(c.text, c.column, c.game), c.lamp)
            << c.game.program_name << " \"" << c.text << "\" in column " << c.column;
    }
}

// The side follows from comparing the main window's left edge with (screen width − 1) / 2, which
// is 511 for both 1024 and 1023. On the right the window goes to left + width + 10, so 511 + 486 +
// 10 = 1007. On the left it goes to left − 515, so 600 gives 85 and 512 gives −3.
TEST(ChoiceListTest, TheDrawerPlacesTheWindowByTheHalfOfTheScreen) {
    const struct {
        int main_left;
        int main_width;
        int screen_width;
        choice_list::DrawerPlace place;
    } cases[] = {
        {0, 486, 1024, {496, 31}},     // left half: to the right, 10 pixels apart
        {511, 486, 1024, {1007, 31}},  // still the left half
        {512, 486, 1024, {-3, 31}},    // the middle belongs to the right half: to the left
        {600, 486, 1024, {85, 31}},    // not clamped
        {511, 486, 1023, {1007, 31}},  // odd width: (w − 1) / 2 is in the left half
        {512, 486, 1023, {-3, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choice_list::DrawerPlaceBeside(c.main_left, 30, c.main_width, c.screen_width),
                  c.place)
            << c.main_left << " on " << c.screen_width;
    }
}

}  // namespace
