/*
 * Supplies the slow path of a draw: the next block of words, or a single value once words run out.
 */
#include "generate/random_source.h"

#include <algorithm>

#include "game/number_text.h"

namespace generate {

RandomSource RandomSource::FromWords(WordFill fill, std::function<double()> values) {
    RandomSource source;
    source.fill_ = std::move(fill);
    source.values_ = std::move(values);
    return source;
}

bool RandomSource::Refill() {
    // Equal cursors send every later draw back here if the fill fails.
    next_ = filled_ = 0;
    if (!fill_) return false;
    if (!fill_(words_)) {
        fill_ = nullptr;
        return false;
    }
    filled_ = words_.size();
    return true;
}

int32_t RandomSource::BelowFromValue(int32_t n) {
    const double value = values_ ? values_() : 0.0;
    // A value of 1.0 with n = 43 gives 43, clamped to 42.
    return std::clamp(game::ToInt32(value * n), 0, n - 1);
}

}  // namespace generate
