/*
 * Converts between number texts and numbers strictly, accepting only the two-digit ascending form.
 */
#include "generate/number_set.h"

#include "game/number_text.h"

namespace generate {

std::optional<NumberSet> SetSpelledBy(std::span<const std::string> texts) {
    NumberSet set;
    int32_t previous = 0;
    for (const std::string& text : texts) {
        const std::optional<int> number = game::ParseTwoDigitNumberText(text, kHighestSetNumber);
        // Starting from 0, this also keeps bit 0 clear; "07", "07" fails at the second text
        // because 7 <= 7.
        if (!number || *number <= previous) return std::nullopt;
        set.Add(*number);
        previous = *number;
    }
    return set;
}

bool SpellsNumber(const std::string& text, int32_t number) {
    return text.size() == 2 && number >= 0 && number <= 99 && text[0] == '0' + number / 10 &&
           text[1] == '0' + number % 10;
}

}  // namespace generate
