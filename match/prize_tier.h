#pragma once
// Prize tiers: how one set of numbers fares against a draw. A set wins by its main hits (the
// drawn main numbers it holds) and, for the second tier and in ロト７ also for the lowest tier,
// by holding a drawn bonus number. Each drawn number counts once, however often a set repeats it
// (a hand-edited list may hold such a set).
//
// The core works on bitmasks of numbers, so grading is a few instructions per set; the text
// functions read list cells and stored draws the way the program reads every number (CDbl,
// truncated toward zero, so "5" and "05" are the same number) and hand them to the core.

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "game/game_profile.h"

namespace prize_tier {

// A set of lottery numbers: bit n − 1 stands for number n.
using NumberMask = uint64_t;

inline constexpr int kHighestMaskNumber = 64;

// The mask of one number; a value with no bit (0, negatives, above 64) names no number and so
// can equal no drawn number, which always lies in 1 to M.
constexpr NumberMask MaskOf(int32_t number) {
    return number >= 1 && number <= kHighestMaskNumber ? NumberMask{1} << (number - 1) : 0;
}

// The tier rules of one game.
struct TierRules {
    int numbers_per_set = 0;               // K
    int lowest_tier = 0;                   // 6, 5, 4
    bool lowest_tier_needs_bonus = false;  // ロト７: 3 main hits win only with a bonus hit
    static TierRules For(const game::GameProfile& game);
};

// A draw: its main numbers and its bonus numbers.
struct DrawMasks {
    NumberMask main = 0;
    NumberMask bonus = 0;
};

struct Grade {
    int main_hits = 0;
    int bonus_hits = 0;
    int tier = 0;  // 1 for the top prize down to the lowest tier; 0 for a losing set
    bool Wins() const { return tier != 0; }
    friend bool operator==(const Grade&, const Grade&) = default;
};

// The tier of a set with these hits, 0 when it wins nothing. All K main numbers win the top
// prize; K − 1 win the second tier with a bonus hit and the third without; each main hit fewer
// is one tier lower, down to the game's lowest tier.
constexpr int TierOf(int main_hits, int bonus_hits, const TierRules& rules) {
    const int k = rules.numbers_per_set;
    int tier = 0;
    if (main_hits >= k) {
        tier = 1;
    } else if (main_hits == k - 1) {
        tier = bonus_hits >= 1 ? 2 : 3;
    } else {
        tier = k - main_hits + 2;
    }
    if (tier > rules.lowest_tier) return 0;
    if (tier == rules.lowest_tier && rules.lowest_tier_needs_bonus && bonus_hits == 0) return 0;
    return tier;
}

// The grade of a set against a draw.
inline Grade GradeSet(NumberMask set, const DrawMasks& draw, const TierRules& rules) {
    Grade grade;
    grade.main_hits = std::popcount(set & draw.main);
    grade.bonus_hits = std::popcount(set & draw.bonus);
    grade.tier = TierOf(grade.main_hits, grade.bonus_hits, rules);
    return grade;
}

// ---- Texts ----

// The numbers that the texts name, each read as the program reads a number.
NumberMask MaskOfTexts(std::span<const std::string> texts);

// A stored draw, its main and bonus numbers as texts ("07" or "7").
DrawMasks DrawOf(std::span<const std::string> main_numbers,
                 std::span<const std::string> bonus_numbers);

// The result column of the set list: the tier label ("1等") of a winning set, "ハズレ" else.
std::string ResultLabel(const Grade& grade, const game::GameProfile& game);

// The mark column of the set list: a losing set that holds drawn main numbers shows how many
// ("3", "2", "1"); a winning set and a set without a main hit show one blank.
std::string Mark(const Grade& grade);

// The grade of a set given as its K number texts, with its two result texts.
struct Classification {
    Grade grade;
    std::string result_label;
    std::string mark;
};
Classification Classify(std::span<const std::string> set_numbers,
                        std::span<const std::string> draw_main_numbers,
                        std::span<const std::string> draw_bonus_numbers,
                        const game::GameProfile& game);

}  // namespace prize_tier
