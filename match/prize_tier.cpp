/*
 * Carries number texts into the bitmask core and brings the grade back as list texts. Classify
 * runs the whole path: set and draw become masks, GradeSet counts their common bits, and the grade
 * yields the result label and the mark.
 */
#include "match/prize_tier.h"

#include "game/game_texts.h"
#include "game/number_text.h"

namespace prize_tier {

TierRules TierRules::For(const game::GameProfile& game) {
    return {game.numbers_per_set, game.lowest_tier, game.lowest_tier_needs_bonus};
}

NumberMask MaskOfTexts(std::span<const std::string> texts) {
    NumberMask mask = 0;
    // OR keeps a repeated number as one bit: "5", "05" and "7" set bits 4 and 6 only.
    for (const std::string& text : texts) mask |= MaskOf(game::TextToInt32(text));
    return mask;
}

DrawMasks DrawOf(std::span<const std::string> main_numbers,
                 std::span<const std::string> bonus_numbers) {
    return {MaskOfTexts(main_numbers), MaskOfTexts(bonus_numbers)};
}

std::string ResultLabel(const Grade& grade, const game::GameProfile& game) {
    return grade.Wins() ? game.TierLabel(grade.tier) : std::string(game::kLosingLabel);
}

std::string Mark(const Grade& grade) {
    // Where the lowest tier needs a bonus hit, three of seven without one loses and gives "3".
    if (grade.Wins() || grade.main_hits == 0) return " ";
    return game::Str(grade.main_hits);
}

Classification Classify(std::span<const std::string> set_numbers,
                        std::span<const std::string> draw_main_numbers,
                        std::span<const std::string> draw_bonus_numbers,
                        const game::GameProfile& game) {
    const Grade grade =
        GradeSet(MaskOfTexts(set_numbers), DrawOf(draw_main_numbers, draw_bonus_numbers),
                 TierRules::For(game));
    return {grade, ResultLabel(grade, game), Mark(grade)};
}

}  // namespace prize_tier
