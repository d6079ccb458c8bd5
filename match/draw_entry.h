#pragma once
// What the draw entry window makes of the typed fields: the numbers read, the texts written back
// into the fields, and whether the entry is a draw at all. A draw is K main numbers and B bonus
// numbers, every one from 1 to M and no two equal; anything else (an empty field, a word, a
// number out of range, a repeat) rejects the whole entry, silently.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace draw_entry {

struct Entry {
    // The main numbers as read, in field order, not clamped.
    std::vector<int32_t> main;
    // The bonus numbers as read, in field order; one outside 1 to M reads as 0.
    std::vector<int32_t> bonus;
    // What the fields show afterwards: the main numbers ascending in plain decimal with "0" for
    // each empty or out-of-range entry (so those come first), the bonus numbers in their own
    // order, "0" when out of range.
    std::vector<std::string> main_field_texts;
    std::vector<std::string> bonus_field_texts;
    // Every number from 1 to M and no two equal, bonus numbers included.
    bool accepted = false;
};

// Reads the typed texts; each converts as the program reads any number (an empty text or one that
// is not a number gives 0).
Entry ReadEntry(std::span<const std::string> main_texts, std::span<const std::string> bonus_texts,
                int highest);

// Every value from 1 to `highest`, and no two values equal.
bool IsAcceptable(std::span<const int32_t> main, std::span<const int32_t> bonus, int highest);

}  // namespace draw_entry
