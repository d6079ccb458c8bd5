/*
 * Checks the list of panel writes that one position of a set produces, without any window. Draw
 * lines go through the real draw-file reader to become a recent-draw list, PositionRoutineWrites
 * turns that list and one number into writes, and a small map of label colours stands in for the
 * panel and replays them. Order matters throughout: position 1 clears the main labels before it
 * colours, and later positions paint over what is there, so the positions must run from 1 upwards.
 * Other tests look at the write list itself, where the order of clearing, texts and marks can be
 * seen.
 */
#include "highlight/position_highlight.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draws/draw_history.h"
#include "game/colours.h"
#include "game/game_profile.h"

namespace highlight {
namespace {

using game::GameProfile;

// The colours are written out here instead of being asked of game::PositionColour, so a changed
// position colour makes these tests fail.
constexpr game::Colour kPink = 0xFF0080;    // position 1
constexpr game::Colour kYellow = 0xFFFF00;  // position 2
constexpr game::Colour kBlue = 0x6666FF;    // position 3
constexpr game::Colour kOrange = 0xFF8000;  // position 4
constexpr game::Colour kCyan = 0x00FFFF;    // position 5
constexpr game::Colour kLilac = 0xFFA8FB;   // position 6
constexpr game::Colour kBrown = 0xA58949;   // position 7
// Neither black nor one of the seven position colours, so a label still holding it was not written
// at all.
constexpr game::Colour kLeftOver = 0x123456;

// The recent-draw list that a draw file with these draw lines gives (count line R).
std::vector<std::string> Recent(const GameProfile& game, const std::vector<std::string>& lines) {
    // The count line always announces the game's full number of recent draws, even when a case
    // passes fewer lines. The rows without a line then read as empty.
    std::vector<std::string> file{std::to_string(game.recent_draws)};
    file.insert(file.end(), lines.begin(), lines.end());
    return draws::ReadDrawHistory(file, game).recent_draws;
}

// The colours of the main-number labels that are not black, by (row, number).
using Marks = std::map<std::pair<int, int>, game::Colour>;

// A panel of main-number labels: each starts with a colour no routine writes, so a label that the
// first routine failed to clear shows up.
struct Panel {
    explicit Panel(const GameProfile& game) : game(game) {
        for (int r = 0; r < game.recent_draws; ++r) {
            for (int j = 1; j <= game.numbers_per_set; ++j) colours[{r, j}] = kLeftOver;
        }
    }
    // Replays the writes in order, so the last colour written to a label wins. Text writes are
    // skipped because the map holds colours only. A failed ASSERT leaves just this function, which
    // has to return void for it; the calling test goes on.
    void Apply(const std::vector<PanelWrite>& writes) {
        for (const PanelWrite& write : writes) {
            ASSERT_FALSE(write.label.bonus && write.kind == PanelWrite::Kind::TextColour)
                << "a bonus label was coloured";
            if (write.kind == PanelWrite::Kind::TextColour) {
                colours[{write.label.row, write.label.number}] = write.colour;
            }
        }
    }
    // Positions 1 to K of the set, in order, as the selection display runs them.
    void Show(const std::vector<std::string>& set, const std::vector<std::string>& recent) {
        // Positions count from 1 and the set's elements from 0. The set needs at least
        // numbers_per_set entries, as the index is not checked.
        for (int k = 1; k <= game.numbers_per_set; ++k) {
            Apply(PositionRoutineWrites(k, set[static_cast<size_t>(k - 1)], recent, game));
        }
    }
    // A label that was never cleared still has the left-over colour and is returned as a mark, so
    // it spoils the comparison with the expected map.
    Marks NonBlack() const {
        Marks marks;
        for (const auto& [label, colour] : colours) {
            if (colour != game::kUnmarkedColour) marks[label] = colour;
        }
        return marks;
    }
    // Held by reference, so the profile must outlive the panel.
    const GameProfile& game;
    std::map<std::pair<int, int>, game::Colour> colours;
};

TEST(PositionHighlightTest, TheSequenceOfPositionsLeavesThePanelShowingTheSet) {
    const GameProfile& loto7 = GameProfile::Vorel7();
    // Seven ロト７ draws; row r is draw line r + 1.
    const std::vector<std::string> draws = {
        "01,02,03,04,05,06,07,08,09",  // a
        "10,11,12,05,13,14,15,16,17",  // b: "05" is its 4th number
        "18,19,20,21,22,23,24,25,26",  // c
        "27,28,29,30,31,32,33,34,35",  // d
        "36,37,01,02,03,04,06,07,08",  // e
        "11,12,13,14,15,16,17,18,19",  // f
        "20,21,22,23,24,25,37,26,27",  // g: "37" is its 7th number
    };
    // Row a in one-digit form; the other rows hold none of the numbers the cases look for.
    const std::vector<std::string> one_digit_draws = {
        "1,2,3,4,5,6,7,8,9",          "18,19,20,21,22,23,24,25,26", "27,28,29,30,31,32,33,34,35",
        "11,12,13,14,15,16,17,18,19", "20,21,22,23,24,25,37,26,27", "28,29,30,31,32,33,34,35,36",
        "12,13,14,15,16,17,18,19,20"};
    // The 05 is both the 3rd and the 5th number of this draw; only label 3 may light.
    const std::vector<std::string> doubled_draws = {"09,11,05,12,05,13,14,15,16"};

    // In the expected marks the row counts from 0 and the number from 1. For the set with 22 at
    // positions 2 and 5, row c has it as 5th number and row g as 3rd, so {2, 5} and {6, 3} first
    // turn yellow and then cyan. The number 40 is in none of the draws and fills the positions a
    // case does not use.
    const struct {
        const char* what;
        std::vector<std::string> draw_lines;
        std::vector<std::string> set;
        Marks expected;
    } cases[] = {
        {"the set's 3rd number 05 is the 4th number of row b",
         draws,
         {"38", "39", "05", "40", "41", "42", "43"},
         {{{0, 5}, kBlue}, {{1, 4}, kBlue}}},
        {"every position in its own colour, the 7th number in rows a, e and g",
         draws,
         {"01", "10", "18", "27", "36", "11", "37"},
         {{{0, 1}, kPink},
          {{1, 1}, kYellow},
          {{1, 2}, kLilac},
          {{2, 1}, kBlue},
          {{3, 1}, kOrange},
          {{4, 1}, kCyan},
          {{4, 2}, kBrown},
          {{4, 3}, kPink},
          {{5, 1}, kLilac},
          {{6, 7}, kBrown}}},
        {"texts are compared exactly: 05 against a draw's 5, 07 against 7",
         one_digit_draws,
         {"05", "07", " 5", "01", "", "00", "5.0"},
         {}},
        {"one-digit cells match one-digit draws",
         one_digit_draws,
         {"5", "40", "40", "40", "40", "40", "40"},
         {{{0, 5}, kPink}}},
        {"a draw holding the number twice lights only the first",
         doubled_draws,
         {"40", "40", "40", "40", "40", "40", "05"},
         {{{0, 3}, kBrown}}},
        {"a number at positions 2 and 5 ends in the colour of position 5",
         draws,
         {"40", "22", "40", "40", "22", "40", "40"},
         {{{2, 5}, kCyan}, {{6, 3}, kCyan}}},
        {"a number at positions 6 and 7 ends in the colour of position 7",
         draws,
         {"40", "40", "40", "40", "40", "29", "29"},
         {{{3, 3}, kBrown}}},
        {"bonus numbers are never compared",
         draws,
         {"08", "09", "16", "17", "25", "26", "34"},
         {{{5, 6}, kBlue}, {{5, 7}, kOrange}, {{6, 6}, kCyan}}},
        {"rows the draw file lacks light only an empty cell, on their first label",
         {"01,02,03,04,05,06,07,08,09"},
         {"01", "40", "", "40", "40", "40", "40"},
         {{{0, 1}, kPink},
          {{1, 1}, kBlue},
          {{2, 1}, kBlue},
          {{3, 1}, kBlue},
          {{4, 1}, kBlue},
          {{5, 1}, kBlue},
          {{6, 1}, kBlue}}},
    };
    for (const auto& c : cases) {
        // A fresh panel for each case, so no colour carries over from the case before.
        Panel panel(loto7);
        panel.Show(c.set, Recent(loto7, c.draw_lines));
        // Comparing the whole map catches a missing mark, a wrong colour and a label lit by
        // mistake alike.
        EXPECT_EQ(panel.NonBlack(), c.expected) << c.what;
    }
}

TEST(PositionHighlightTest, FirstPositionClearsEveryMainLabelRowByRowBeforeColouring) {
    const GameProfile& loto6 = GameProfile::Vorel6();
    const std::vector<std::string> recent = Recent(loto6, {"01,02,03,04,05,06,07"});
    const std::vector<PanelWrite> writes = PositionRoutineWrites(1, "03", recent, loto6);

    // Six rows of six main labels are cleared, then one mark follows. The ASSERT stops the test
    // before the loop could index past a shorter list.
    ASSERT_EQ(writes.size(), 36u + 1u);
    for (size_t i = 0; i < 36; ++i) {
        // Write 8, for example, is row 1, number 3: 8 / 6 = 1 and 8 % 6 + 1 = 3.
        const PanelLabel label{static_cast<int>(i) / 6, static_cast<int>(i) % 6 + 1, false};
        EXPECT_EQ(writes[i], (PanelWrite{PanelWrite::Kind::TextColour, label, 0x000000, {}}));
    }
    // The mark has to come last, since a clearing write after it would turn the label black again.
    EXPECT_EQ(writes.back(), (PanelWrite{PanelWrite::Kind::TextColour, {0, 3, false}, kPink, {}}));
}

TEST(PositionHighlightTest, LaterPositionsOnlyAddTheirMarks) {
    const GameProfile& loto7 = GameProfile::Vorel7();
    const std::vector<std::string> recent = Recent(loto7, {"01,02,03,04,05,06,07,08,09"});
    Panel panel(loto7);
    // Position 3 is run alone on a panel that was never cleared, so any label it touches beyond
    // its match would lose the left-over colour.
    panel.Apply(PositionRoutineWrites(3, "04", recent, loto7));

    EXPECT_EQ(panel.colours.at({0, 4}), kBlue);
    EXPECT_EQ(panel.colours.at({0, 1}), kLeftOver);  // nothing cleared
    EXPECT_EQ(panel.colours.at({6, 7}), kLeftOver);
    // A number that no draw holds gives no writes at all at a later position.
    EXPECT_TRUE(PositionRoutineWrites(5, "40", recent, loto7).empty());
}

TEST(PositionHighlightTest, TextRefreshWritesThePanelTextsBetweenClearingAndColouring) {
    const GameProfile& mini = GameProfile::Vorel5();
    const std::vector<std::string> recent =
        Recent(mini, {"01,02,03,04,05,06", "07,08,09,10,11,12", "13,14,15,16,17,18",
                      "19,20,21,22,23,24", "25,26,27,28,29,30"});
    const std::vector<PanelWrite> writes =
        PositionRoutineWrites(1, "14", recent, mini, PanelTextRefresh::FromRecentDraws);

    // 25 colours, 25 main texts, 5 bonus texts, then the mark.
    ASSERT_EQ(writes.size(), 25u + 25u + 5u + 1u);
    for (size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(writes[i].kind, PanelWrite::Kind::TextColour);
        EXPECT_EQ(writes[i].colour, game::kUnmarkedColour);
    }
    for (size_t i = 0; i < 25; ++i) {
        const PanelWrite& write = writes[25 + i];
        EXPECT_EQ(write.kind, PanelWrite::Kind::Text);
        EXPECT_EQ(write.label, (PanelLabel{static_cast<int>(i) / 5, static_cast<int>(i) % 5 + 1}));
        // Main numbers start at element 1 of the list, row after row. For i = 6 the label is row
        // 1, number 2, and recent[7] is 08.
        EXPECT_EQ(write.text, recent[i + 1]);
    }
    for (int r = 0; r < 5; ++r) {
        const PanelWrite& write = writes[50 + static_cast<size_t>(r)];
        EXPECT_EQ(write.kind, PanelWrite::Kind::Text);
        EXPECT_EQ(write.label, (PanelLabel{r, 1, true}));
        // The bonus numbers follow the 25 main numbers, one for each row, from element 26. Row 2
        // therefore reads recent[28], which is 18.
        EXPECT_EQ(write.text, recent[static_cast<size_t>(26 + r)]);
    }
    // 14 is the second number of the third draw, hence row 2, number 2.
    EXPECT_EQ(writes.back(), (PanelWrite{PanelWrite::Kind::TextColour, {2, 2, false}, kPink, {}}));

    // Only the first position refreshes the texts.
    EXPECT_EQ(
        PositionRoutineWrites(2, "14", recent, mini, PanelTextRefresh::FromRecentDraws).size(), 1u);
}

TEST(PositionHighlightTest, AShortRecentDrawListReadsAsEmptyElements) {
    const GameProfile& loto7 = GameProfile::Vorel7();
    // With an empty list all seven rows read as empty texts. An empty number matches the first
    // label of each row and no further one, which makes seven.
    EXPECT_EQ(MatchingLabels("", {}, loto7).size(), 7u);
    // Element 0 is no drawn number, so 01 at element 1 belongs to row 0, number 1. The elements
    // past the end read as empty and do not match.
    EXPECT_EQ(MatchingLabels("01", {"7", "01"}, loto7), (std::vector<PanelLabel>{{0, 1, false}}));
}

}  // namespace
}  // namespace highlight
