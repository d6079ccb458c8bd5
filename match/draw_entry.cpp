/*
 * Converts the typed fields once and derives from those numbers both the texts to show and the
 * verdict on the entry.
 */
#include "match/draw_entry.h"

#include <algorithm>

#include "game/number_text.h"

namespace draw_entry {

namespace {

// 0 can mark a rejected number because valid ones start at 1, and IsAcceptable refuses it like any
// other value out of range.
int32_t InRangeOrZero(int32_t value, int highest) {
    return value < 1 || value > highest ? 0 : value;
}

}  // namespace

Entry ReadEntry(std::span<const std::string> main_texts, std::span<const std::string> bonus_texts,
                int highest) {
    Entry entry;
    for (const std::string& text : main_texts) entry.main.push_back(game::TextToInt32(text));
    for (const std::string& text : bonus_texts) {
        entry.bonus.push_back(InRangeOrZero(game::TextToInt32(text), highest));
    }

    // The fields show the main numbers sorted, the rejected ones as 0 in front; the numbers
    // themselves keep their field order.
    std::vector<int32_t> shown;
    // With highest 43, main numbers 12, 50, 3 are shown as 0, 3, 12, while entry.main stays 12,
    // 50, 3.
    for (int32_t value : entry.main) shown.push_back(InRangeOrZero(value, highest));
    std::sort(shown.begin(), shown.end());
    for (int32_t value : shown) entry.main_field_texts.push_back(game::Str(value));
    for (int32_t value : entry.bonus) entry.bonus_field_texts.push_back(game::Str(value));

    entry.accepted = IsAcceptable(entry.main, entry.bonus, highest);
    return entry;
}

bool IsAcceptable(std::span<const int32_t> main, std::span<const int32_t> bonus, int highest) {
    std::vector<int32_t> all(main.begin(), main.end());
    all.insert(all.end(), bonus.begin(), bonus.end());
    for (int32_t value : all) {
        if (value < 1 || value > highest) return false;
    }
    // Sorting puts equal values side by side, the only repeats adjacent_find sees. Main 3, 9 with
    // bonus 3 becomes 3, 3, 9 and is rejected.
    std::sort(all.begin(), all.end());
    return std::adjacent_find(all.begin(), all.end()) == all.end();
}

}  // namespace draw_entry
