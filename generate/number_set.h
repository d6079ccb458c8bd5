#pragma once
// A set of lottery numbers as bits: bit n stands for number n, from 1 to 63, so every game's
// numbers fit (the highest is 43). The generators carry a candidate this way until it has passed
// the filters; only an accepted set is written as number texts.
//
// Written out, a set is its two-digit number texts in ascending order, as the program lists
// every generated set. Texts of that form and a set stand for each other one to one: two sets
// are equal exactly when their texts are.

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace generate {

inline constexpr int32_t kHighestSetNumber = 63;
// The most numbers a set of any game holds (K is 7, 6 or 5).
inline constexpr int32_t kMostNumbersPerSet = 7;

struct NumberSet {
    uint64_t bits = 0;

    bool Contains(int32_t number) const { return (bits >> number) & 1; }
    void Add(int32_t number) { bits |= uint64_t{1} << number; }
    int32_t Count() const { return std::popcount(bits); }
    bool operator==(const NumberSet&) const = default;

    // Writes the numbers in ascending order to the front of `numbers` (as many as fit) and
    // returns how many the set holds.
    int32_t Ascending(std::span<int32_t> numbers) const {
        int32_t count = 0;
        for (uint64_t rest = bits; rest != 0; rest &= rest - 1) {
            if (static_cast<size_t>(count) < numbers.size()) {
                numbers[static_cast<size_t>(count)] = std::countr_zero(rest);
            }
            ++count;
        }
        return count;
    }
};

// The set that the texts spell: each text the two-digit text of a number from 1 to 63 ("01",
// "37"), in strictly ascending order. Nothing for any other texts ("5", "abc", a number twice,
// the numbers out of order).
std::optional<NumberSet> SetSpelledBy(std::span<const std::string> texts);

// True when the text is the two-digit text of the number ("07" for 7).
bool SpellsNumber(const std::string& text, int32_t number);

}  // namespace generate
