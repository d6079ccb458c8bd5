// Reading a typed draw: the numbers read, the texts written back into the fields and whether the
// entry is a draw, in each game.
#include "match/draw_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_profile.h"

namespace {

using game::GameProfile;
using Texts = std::vector<std::string>;
using Values = std::vector<int32_t>;

// One typed draw and what reading it must give. The read values and the field texts are listed
// separately because they can differ: main_read keeps the typing order and even a number outside
// the range, while main_fields is ascending and shows 0 in place of such a number. With 38 typed
// first in the seven-number game, main_read starts with 38 and main_fields starts with "0".
struct EntryCase {
    std::string what;
    const GameProfile* game;
    Texts main_typed;
    Texts bonus_typed;
    Values main_read;
    Values bonus_read;
    Texts main_fields;
    Texts bonus_fields;
    bool accepted;
};

// Many cases change one field of the valid draw 12 3 30 7 25 1 36 + 5 2, so a failure points to a
// single rule.
TEST(DrawEntry, ReadsRewritesAndJudgesTheTypedDraw) {
    const GameProfile* g7 = &GameProfile::Vorel7();
    const GameProfile* g6 = &GameProfile::Vorel6();
    const GameProfile* g5 = &GameProfile::Vorel5();
    // Empty text and letters read as 0, and a 0 among the numbers rejects the draw. A bonus number
    // out of range is already 0 in bonus_read, unlike a main number. Main and bonus numbers
    // together must be distinct, compared by value, so "7" and "07" collide. Bonus numbers keep
    // their typing order: 9, 4 stays 9, 4. The upper bound is inclusive: 37 passes and 38 fails,
    // 43 passes and 44 fails, 31 passes and 32 fails.
    const std::vector<EntryCase> cases = {
        {"valid, typed in any order with one-digit numbers", g7,
         Texts{"12", "3", "30", "7", "25", "1", "36"}, Texts{"5", "2"},
         Values{12, 3, 30, 7, 25, 1, 36}, Values{5, 2},
         Texts{"1", "3", "7", "12", "25", "30", "36"}, Texts{"5", "2"}, true},
        {"every field empty", g7, Texts(7, ""), Texts(2, ""), Values(7, 0), Values(2, 0),
         Texts(7, "0"), Texts(2, "0"), false},
        {"a main number 0", g7, Texts{"0", "3", "30", "7", "25", "1", "36"}, Texts{"5", "2"},
         Values{0, 3, 30, 7, 25, 1, 36}, Values{5, 2}, Texts{"0", "1", "3", "7", "25", "30", "36"},
         Texts{"5", "2"}, false},
        {"a main number above the range", g7, Texts{"38", "3", "30", "7", "25", "1", "36"},
         Texts{"5", "2"}, Values{38, 3, 30, 7, 25, 1, 36}, Values{5, 2},
         Texts{"0", "1", "3", "7", "25", "30", "36"}, Texts{"5", "2"}, false},
        {"the highest number is a number", g7, Texts{"37", "3", "30", "7", "25", "1", "36"},
         Texts{"5", "2"}, Values{37, 3, 30, 7, 25, 1, 36}, Values{5, 2},
         Texts{"1", "3", "7", "25", "30", "36", "37"}, Texts{"5", "2"}, true},
        {"a negative number", g7, Texts{"-1", "3", "30", "7", "25", "1", "36"}, Texts{"5", "2"},
         Values{-1, 3, 30, 7, 25, 1, 36}, Values{5, 2}, Texts{"0", "1", "3", "7", "25", "30", "36"},
         Texts{"5", "2"}, false},
        {"letters", g7, Texts{"ab", "3", "30", "7", "25", "1", "36"}, Texts{"5", "2"},
         Values{0, 3, 30, 7, 25, 1, 36}, Values{5, 2}, Texts{"0", "1", "3", "7", "25", "30", "36"},
         Texts{"5", "2"}, false},
        {"7 and 07 are the same number", g7, Texts{"7", "3", "30", "07", "25", "1", "36"},
         Texts{"5", "2"}, Values{7, 3, 30, 7, 25, 1, 36}, Values{5, 2},
         Texts{"1", "3", "7", "7", "25", "30", "36"}, Texts{"5", "2"}, false},
        {"a bonus number equal to a main number", g7, Texts{"12", "3", "30", "7", "25", "1", "36"},
         Texts{"30", "2"}, Values{12, 3, 30, 7, 25, 1, 36}, Values{30, 2},
         Texts{"1", "3", "7", "12", "25", "30", "36"}, Texts{"30", "2"}, false},
        {"two equal bonus numbers", g7, Texts{"12", "3", "30", "7", "25", "1", "36"},
         Texts{"05", "5"}, Values{12, 3, 30, 7, 25, 1, 36}, Values{5, 5},
         Texts{"1", "3", "7", "12", "25", "30", "36"}, Texts{"5", "5"}, false},
        {"a bonus number out of range reads 0, the other keeps its number", g7,
         Texts{"12", "3", "30", "7", "25", "1", "36"}, Texts{"40", "07"},
         Values{12, 3, 30, 7, 25, 1, 36}, Values{0, 7},
         Texts{"1", "3", "7", "12", "25", "30", "36"}, Texts{"0", "7"}, false},
        {"the larger bonus number first stays first", g7,
         Texts{"12", "3", "30", "7", "25", "1", "36"}, Texts{"9", "4"},
         Values{12, 3, 30, 7, 25, 1, 36}, Values{9, 4},
         Texts{"1", "3", "7", "12", "25", "30", "36"}, Texts{"9", "4"}, true},
        {"ロト６ accepts 43", g6, Texts{"43", "1", "2", "3", "4", "5"}, Texts{"6"},
         Values{43, 1, 2, 3, 4, 5}, Values{6}, Texts{"1", "2", "3", "4", "5", "43"}, Texts{"6"},
         true},
        {"ロト６ rejects 44", g6, Texts{"44", "1", "2", "3", "4", "5"}, Texts{"6"},
         Values{44, 1, 2, 3, 4, 5}, Values{6}, Texts{"0", "1", "2", "3", "4", "5"}, Texts{"6"},
         false},
        {"ロト６ bonus equal to a main number", g6, Texts{"10", "1", "2", "3", "4", "5"},
         Texts{"10"}, Values{10, 1, 2, 3, 4, 5}, Values{10}, Texts{"1", "2", "3", "4", "5", "10"},
         Texts{"10"}, false},
        {"ミニロト accepts 31", g5, Texts{"31", "1", "2", "3", "4"}, Texts{"6"},
         Values{31, 1, 2, 3, 4}, Values{6}, Texts{"1", "2", "3", "4", "31"}, Texts{"6"}, true},
        {"ミニロト rejects a bonus number 32", g5, Texts{"30", "1", "2", "3", "4"}, Texts{"32"},
         Values{30, 1, 2, 3, 4}, Values{0}, Texts{"1", "2", "3", "4", "30"}, Texts{"0"}, false},
    };
    for (const EntryCase& c : cases) {
        // A failed EXPECT does not end the loop, so the trace is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.what);
        // The highest number is the one game value passed in; how many fields there are follows
        // from the sizes of the typed lists, 7 + 2, 6 + 1 or 5 + 1 here.
        const draw_entry::Entry entry =
            draw_entry::ReadEntry(c.main_typed, c.bonus_typed, c.game->highest_number);
        // These are the values before the main range check takes effect, in typing order: a typed
        // 44 is still 44 here.
        EXPECT_EQ(entry.main, c.main_read);
        EXPECT_EQ(entry.bonus, c.bonus_read);
        // The order is by value, not by text: "43" comes after "5", where sorting the strings
        // would put it first.
        EXPECT_EQ(entry.main_field_texts, c.main_fields);
        EXPECT_EQ(entry.bonus_field_texts, c.bonus_fields);
        // Rejection does not stop the reading, so the four lists above are filled for rejected
        // draws as well.
        EXPECT_EQ(entry.accepted, c.accepted);
    }
}

}  // namespace
