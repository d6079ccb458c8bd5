/*
 * Checks the three built-in game profiles and the global current game that the rest of the program
 * reads. One test compares each profile with a table of literal values; others derive list sizes,
 * element indexes, labels and names from the numbers per set, bonus numbers and recent draws, so
 * an edit to one field that breaks its relation to another shows up. The later tests cover
 * switching the current game, where a scoped guard must put the former profile back because that
 * state is shared between tests, and the colour lookups by position and row.
 */
#include "game/game_profile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/colours.h"
#include "game/game_texts.h"

namespace game {
namespace {

// The values that each program states, one row per program.
struct Expected {
    // Held by reference, so whatever the profile accessors return has to outlive the table. The
    // rows are filled by position: a field added or moved here must be added or moved in all three
    // rows, and two neighbours of the same type can be swapped without a compile error.
    const GameProfile& profile;
    const char* program;
    int k, m, b, r;
    const char* lowest_tier;
    bool lowest_needs_bonus;
    const char* lottery;
    const char* title;
    const char* subtitle;
    const char* draw_file;
    const char* missing_message;
    const char* set_file;
    const char* choice_file;
    const char* hit_file;
    const char* generator_caption;
    const char* results_url;
    int recent_list_upper;
    int five_first, five_last;
    int largest_lowest;
    const char* any_opening;
    int width;
    const char* hit_count;  // position 1 of 3
    const char* first_row_caption;
    const char* last_row_caption;
};

// Written as literals rather than computed from the profile, so a wrong formula in the profile
// cannot agree with itself. The texts mix digit widths on purpose of the comparison: the tier
// label has an ASCII digit ("6等") while the subtitle has a full-width one ("６等").
std::vector<Expected> Table() {
    return {
        {GameProfile::Vorel7(),
         "vorel7",
         7,
         37,
         2,
         7,
         "6等",
         true,
         "ロト７",
         "７Vorel",
         "〜６等を当てたい〜",
         "match7.txt",
         "match7.txtがありません",
         "７Vorel.txt",
         "７Vorelチョイス.txt",
         "７Vorelヒット.txt",
         "35",
         "https://www.mizuhobank.co.jp/takarakuji/loto/loto7/index.html",
         63,
         15,
         49,
         20,
         "18",
         486,
         "ヒット数：1/3",
         "ロト７過去７：",
         "ロト７過去１："},
        {GameProfile::Vorel6(),
         "vorel6",
         6,
         43,
         1,
         6,
         "5等",
         false,
         "ロト６",
         "６Vorel",
         "〜５等を当てたい〜",
         "match6.txt",
         "match6.txtがありません",
         "６Vorel.txt",
         "６Vorelチョイス.txt",
         "６Vorelヒット.txt",
         "30",
         "https://www.mizuhobank.co.jp/takarakuji/loto/loto6/index.html",
         42,
         7,
         36,
         20,
         "21",
         466,
         "ヒット数：1/3",
         "ロト６過去６：",
         "ロト６過去１："},
        {GameProfile::Vorel5(),
         "vorel5",
         5,
         31,
         1,
         5,
         "4等",
         false,
         "ミニロト",
         "５Vorel",
         "〜４等を当てたい〜",
         "match5.txt",
         "match5.txtがありません",
         "５Vorel.txt",
         "５Vorelチョイス.txt",
         "５Vorelヒット.txt",
         "25",
         "https://www.mizuhobank.co.jp/takarakuji/loto/miniloto/index.html",
         30,
         1,
         25,
         15,
         "17",
         433,
         "ヒット数：1 / 3",
         "ミニロト過去５：",
         "ミニロト過去１："},
    };
}

TEST(GameProfileTest, EachProgramHasItsStatedValues) {
    for (const Expected& e : Table()) {
        const GameProfile& p = e.profile;
        // Names the program in each failure message, since the same assertions run for every row.
        SCOPED_TRACE(e.program);
        EXPECT_EQ(p.program_name, e.program);
        EXPECT_EQ(p.numbers_per_set, e.k);
        EXPECT_EQ(p.highest_number, e.m);
        EXPECT_EQ(p.bonus_numbers, e.b);
        EXPECT_EQ(p.recent_draws, e.r);
        EXPECT_EQ(p.LowestTierLabel(), e.lowest_tier);
        EXPECT_EQ(p.lowest_tier_needs_bonus, e.lowest_needs_bonus);
        EXPECT_EQ(p.lottery_name, e.lottery);
        EXPECT_EQ(p.main_window_title, e.title);
        EXPECT_EQ(p.tier_subtitle, e.subtitle);
        EXPECT_EQ(p.MenuTitle(), std::string("Vorel ") + e.subtitle);
        EXPECT_EQ(p.draw_history_file, e.draw_file);
        EXPECT_EQ(p.MissingDrawFileMessage(), e.missing_message);
        EXPECT_EQ(p.set_list_file, e.set_file);
        EXPECT_EQ(p.choice_list_file, e.choice_file);
        EXPECT_EQ(p.hit_list_file, e.hit_file);
        EXPECT_EQ(p.recent_generator_caption, e.generator_caption);
        EXPECT_EQ(p.ResultsPageUrl(), e.results_url);
        EXPECT_EQ(p.RecentDrawListUpperBound(), e.recent_list_upper);
        EXPECT_EQ(p.FiveNewestFirstElement(), e.five_first);
        EXPECT_EQ(p.FiveNewestLastElement(), e.five_last);
        // The same for all three programs, as is the height of 608 below, so neither has a column
        // in the table.
        EXPECT_EQ(p.smallest_list_highest, 20);
        EXPECT_EQ(p.largest_list_lowest, e.largest_lowest);
        EXPECT_EQ(p.AnyListOpeningText(), e.any_opening);
        EXPECT_EQ(p.main_window_width, e.width);
        EXPECT_EQ(p.main_window_height, 608);
        EXPECT_EQ(p.HitCountText(1, 3), e.hit_count);
        // With no hits the position and slash are dropped altogether, whereas 1 of 3 gives "1/3",
        // or "1 / 3" with spaces for Vorel5.
        EXPECT_EQ(p.HitCountText(0, 0), "ヒット数：0");
        EXPECT_EQ(p.RecentDrawRowCaption(0), e.first_row_caption);
        // Row 0 is the oldest draw and has the highest number in its caption; the last row, at
        // recent_draws - 1, is number 1.
        EXPECT_EQ(p.RecentDrawRowCaption(p.recent_draws - 1), e.last_row_caption);
    }
}

// Ties the stated values to one another through k, the numbers per set. For Vorel7, with k = 7 and
// 2 bonus numbers, the list has 7 * (7 + 2) = 63 elements and the five newest draws take main
// elements 15 to 49, which is 35 numbers.
TEST(GameProfileTest, DerivedSizesAgreeWithTheGameShape) {
    for (const GameProfile* p : GameProfile::All()) {
        SCOPED_TRACE(p->program_name);
        const int k = p->numbers_per_set;
        EXPECT_EQ(p->recent_draws, k);
        EXPECT_EQ(p->RecentDrawListUpperBound(), p->recent_draws * (k + p->bonus_numbers));
        // Five draws of K numbers each.
        EXPECT_EQ(p->FiveNewestLastElement() - p->FiveNewestFirstElement() + 1, 5 * k);
        EXPECT_EQ(p->recent_generator_caption, std::to_string(5 * k));
        // The newest draw's main numbers end the five-draw window.
        EXPECT_EQ(p->MainNumberElement(p->recent_draws - 1, k - 1), p->FiveNewestLastElement());
        // Bonus numbers follow all main numbers and fill the list to its upper bound.
        EXPECT_EQ(p->BonusNumberElement(0, 0), p->recent_draws * k + 1);
        // Row and bonus index are both zero-based while elements count from 1. For Vorel7 this is
        // row 6, bonus 1, giving element 63.
        EXPECT_EQ(p->BonusNumberElement(p->recent_draws - 1, p->bonus_numbers - 1),
                  p->RecentDrawListUpperBound());
        // Labels run from tier 1 to the lowest tier with no gap, so their count equals the lowest
        // tier's number.
        EXPECT_EQ(static_cast<int>(p->TierLabels().size()), p->lowest_tier);
        EXPECT_EQ(p->TierLabels().front(), "1等");
        EXPECT_EQ(p->TierLabels().back(), p->LowestTierLabel());
        EXPECT_EQ(p->ResultColumn(), k);
        EXPECT_EQ(p->HitRowNumberColumn(), k + 2);
        EXPECT_EQ(p->PositionCount(), k);
        // Each position needs a colour of its own; a position past the palette would get the
        // unmarked colour instead.
        EXPECT_LE(p->PositionCount(), static_cast<int>(kPositionColours.size()));
        EXPECT_LT(p->any_list_opening, p->highest_number);
        EXPECT_LT(p->largest_list_lowest, p->highest_number);
    }
}

// Collects the elements of all main and bonus numbers in a set, which drops duplicates. The loops
// insert recent_draws * (k + bonus) times, the same number as the upper bound, so two cells
// sharing an element would leave the set too small.
TEST(GameProfileTest, RecentDrawElementsCoverTheListOnce) {
    for (const GameProfile* p : GameProfile::All()) {
        SCOPED_TRACE(p->program_name);
        std::set<int> elements;
        for (int r = 0; r < p->recent_draws; ++r) {
            for (int c = 0; c < p->numbers_per_set; ++c)
                elements.insert(p->MainNumberElement(r, c));
            for (int b = 0; b < p->bonus_numbers; ++b) elements.insert(p->BonusNumberElement(r, b));
        }
        EXPECT_EQ(static_cast<int>(elements.size()), p->RecentDrawListUpperBound());
        // Together with the size, the two ends prove full coverage: 63 distinct integers between 1
        // and 63 leave no gap.
        EXPECT_EQ(*elements.begin(), 1);
        EXPECT_EQ(*elements.rbegin(), p->RecentDrawListUpperBound());
    }
    // The bonus elements as the draw file's readers know them.
    EXPECT_EQ(GameProfile::Vorel7().BonusNumberElement(0, 0), 50);
    // The 49 main elements come first, then two bonus elements per row: 49 + 6 * 2 + 2 = 63.
    EXPECT_EQ(GameProfile::Vorel7().BonusNumberElement(6, 1), 63);
    EXPECT_EQ(GameProfile::Vorel6().BonusNumberElement(5, 0), 42);
    EXPECT_EQ(GameProfile::Vorel5().BonusNumberElement(0, 0), 26);
}

// Vorel6 has tiers 1 to 5, so 0 and 6 test the values just outside each end; both give the losing
// label rather than the nearest tier.
TEST(GameProfileTest, TierLabelsOutsideTheTiersLose) {
    const GameProfile& p = GameProfile::Vorel6();
    EXPECT_EQ(p.TierLabel(1), "1等");
    EXPECT_EQ(p.TierLabel(5), "5等");
    EXPECT_EQ(p.TierLabel(6), kLosingLabel);
    EXPECT_EQ(p.TierLabel(0), kLosingLabel);
}

// Main buttons come first, then bonus buttons. The bonus name carries a number only where a game
// has more than one bonus: Vorel7 has "bonus1Button" and "bonus2Button", the others plain
// "bonusButton".
TEST(GameProfileTest, DrawButtonNamesAndCaptions) {
    EXPECT_EQ(GameProfile::Vorel7().DrawButtonNames(),
              (std::vector<std::string>{"match1Button", "match2Button", "match3Button",
                                        "match4Button", "match5Button", "match6Button",
                                        "match7Button", "bonus1Button", "bonus2Button"}));
    EXPECT_EQ(
        GameProfile::Vorel6().DrawButtonNames(),
        (std::vector<std::string>{"match1Button", "match2Button", "match3Button", "match4Button",
                                  "match5Button", "match6Button", "bonusButton"}));
    EXPECT_EQ(GameProfile::Vorel5().DrawButtonNames(),
              (std::vector<std::string>{"match1Button", "match2Button", "match3Button",
                                        "match4Button", "match5Button", "bonusButton"}));
    const char* captions[] = {"１", "２", "３", "４", "５", "６", "７"};
    // Captions take a one-based button number and use full-width digits, hence the j - 1 into the
    // array.
    for (int j = 1; j <= 7; ++j) {
        EXPECT_EQ(GameProfile::Vorel7().MainDrawButtonCaption(j), captions[j - 1]);
    }
}

// The row is zero-based and becomes a letter, 0 to "a" and 6 to "g", while the number within the
// row is one-based and is appended as it stands.
TEST(GameProfileTest, RecentDrawPanelLabelNames) {
    const GameProfile& p7 = GameProfile::Vorel7();
    EXPECT_EQ(p7.RecentDrawMainLabelName(0, 1), "a_Text1");
    EXPECT_EQ(p7.RecentDrawMainLabelName(6, 7), "g_Text7");
    EXPECT_EQ(p7.RecentDrawBonusLabelName(0, 1), "a_Textb1");
    EXPECT_EQ(p7.RecentDrawBonusLabelName(6, 2), "g_Textb2");
    // With a single bonus number the index is left out of the name, although 1 is still passed.
    EXPECT_EQ(GameProfile::Vorel6().RecentDrawBonusLabelName(5, 1), "f_Textb");
    EXPECT_EQ(GameProfile::Vorel5().RecentDrawMainLabelName(4, 5), "e_Text5");
    EXPECT_EQ(GameProfile::Vorel5().RecentDrawBonusLabelName(4, 1), "e_Textb");
    // Row 2 of 7 counts back from the oldest: 7 - 2 = 5.
    EXPECT_EQ(p7.RecentDrawRowCaption(2), "ロト７過去５：");
}

// These flags follow no common rule: Vorel5 differs from the other two in the first pair, Vorel7
// in the last, so each is checked for each program.
TEST(GameProfileTest, PerProgramBehaviour) {
    const GameProfile& p7 = GameProfile::Vorel7();
    const GameProfile& p6 = GameProfile::Vorel6();
    const GameProfile& p5 = GameProfile::Vorel5();
    EXPECT_TRUE(p7.drawer_places_choice_window);
    EXPECT_TRUE(p6.drawer_places_choice_window);
    EXPECT_FALSE(p5.drawer_places_choice_window);
    EXPECT_FALSE(p7.highlight_rewrites_panel_texts);
    EXPECT_FALSE(p6.highlight_rewrites_panel_texts);
    EXPECT_TRUE(p5.highlight_rewrites_panel_texts);
    EXPECT_TRUE(p7.choice_last_column_accepts_one_digit);
    EXPECT_FALSE(p6.choice_last_column_accepts_one_digit);
    EXPECT_FALSE(p5.choice_last_column_accepts_one_digit);
}

// Real pages, never placeholders: the official site from the web-log ball and the banner
// picture, the game's own results page from the banner's "2" button.
TEST(GameProfileTest, WebAddressesAreTheLotterysOwnPages) {
    const std::string official_site = "https://www.takarakuji-official.jp/";
    for (const GameProfile* p : GameProfile::All()) {
        SCOPED_TRACE(p->program_name);
        EXPECT_EQ(p->banner_first_url, official_site);
        EXPECT_EQ(p->banner_second_url, p->ResultsPageUrl());
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the text begins with this prefix. The next check asks that something follows it, without
        // fixing the version itself.
        EXPECT_EQ(p->VersionText().rfind("バージョン ", 0), 0u);
        EXPECT_GT(p->VersionText().size(), std::string("バージョン ").size());
    }
    // Only the ロト７ About box has the web-log ball.
    EXPECT_EQ(GameProfile::Vorel7().about_web_log_url, official_site);
    EXPECT_TRUE(GameProfile::Vorel6().about_web_log_url.empty());
    EXPECT_TRUE(GameProfile::Vorel5().about_web_log_url.empty());
}

TEST(CurrentGameTest, ScopedGameSwitchesAndRestores) {
    // A copy of the name, compared at the end, so the test does not depend on which game is
    // current when it starts.
    const std::string before = Game().program_name;
    {
        ScopedGame six(GameProfile::Vorel6());
        EXPECT_EQ(Game().program_name, "vorel6");
        EXPECT_EQ(Game().highest_number, 43);
        {
            ScopedGame five(GameProfile::Vorel5());
            EXPECT_EQ(Game().numbers_per_set, 5);
        }
        // The inner guard returns to the game that was current when it was made, here Vorel6, not
        // to a fixed default.
        EXPECT_EQ(Game().program_name, "vorel6");
    }
    EXPECT_EQ(Game().program_name, before);
}

TEST(CurrentGameTest, SetCurrentGameKeepsItsOwnCopy) {
    // Selects the game that is already current, only so that its destructor undoes SetCurrentGame
    // below. Without it the custom profile would stay current for later tests in the same process.
    ScopedGame restore(Game());
    {
        // A copy, so renaming it leaves the shared Vorel5 profile as it was.
        GameProfile custom = GameProfile::Vorel5();
        custom.program_name = "custom";
        SetCurrentGame(custom);
    }  // the caller's profile is gone; the current game is still intact
    EXPECT_EQ(Game().program_name, "custom");
    EXPECT_EQ(Game().numbers_per_set, 5);
}

// Positions are one-based, 1 to 7, and 0 and 8 fall back to the unmarked colour. Row stripes are
// zero-based and alternate: rows 0 and 4 share one colour, row 1 has the other.
TEST(ColoursTest, PositionColoursAndStripes) {
    EXPECT_EQ(PositionColour(1), 0xFF0080u);
    EXPECT_EQ(PositionColour(2), 0xFFFF00u);
    EXPECT_EQ(PositionColour(3), 0x6666FFu);
    EXPECT_EQ(PositionColour(4), 0xFF8000u);
    EXPECT_EQ(PositionColour(5), 0x00FFFFu);
    EXPECT_EQ(PositionColour(6), 0xFFA8FBu);
    EXPECT_EQ(PositionColour(7), 0xA58949u);
    EXPECT_EQ(PositionColour(0), kUnmarkedColour);
    EXPECT_EQ(PositionColour(8), kUnmarkedColour);
    EXPECT_EQ(RowStripeColour(0), 0xEDF3FEu);
    EXPECT_EQ(RowStripeColour(1), 0xFFFFFFu);
    EXPECT_EQ(RowStripeColour(4), 0xEDF3FEu);
}

}  // namespace
}  // namespace game
