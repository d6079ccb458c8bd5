#pragma once
// Numbers as the program reads and writes them: lottery numbers travel as text ("01" to the
// highest number), counts are shown as plain decimal text, and every text that comes from a file
// or a list cell is turned into a number by one forgiving conversion that never fails.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Decimal text of an integer, no padding, "-" for negatives: 7 -> "7", -3 -> "-3".
template <std::integral T>
std::string Str(T value) {
    return std::to_string(value);
}

// Decimal text of a floating-point value. An integral value gives plain integer text
// (7.0 -> "7", -0.0 -> "0"); any other value gives the shortest text that reads back as the
// same value ("3.7", "1e+300"). Not-a-number gives "0" and infinities saturate to the largest
// finite value's text, so no caller ever shows "nan" or "inf".
std::string Str(double value);

// The value of a text, as the program reads every number from a file or a cell. Blanks around
// the text are ignored; an optional sign, digits with an optional fraction (".5" and "5." both
// count) and an optional exponent give their value. Any other text, the empty text included,
// gives 0: "7abc", "0x10", "--1", "1e", full-width digits. The result is always finite: a value
// too large for a double saturates at the largest finite value (keeping its sign), a value too
// small to represent gives 0.
double CDbl(std::string_view text);

// Truncation toward zero into a 32-bit integer, saturating at the type's limits; not-a-number
// gives 0. 7.9 -> 7, -7.9 -> -7, 1e300 -> INT32_MAX.
int32_t ToInt32(double value);

// The integer a text stands for: CDbl, then truncation toward zero (saturating). "07" -> 7,
// "abc" -> 0, "99999999999" -> INT32_MAX.
int32_t TextToInt32(std::string_view text);

// Field n (1-based) of a text split at every occurrence of the separator; the empty text when
// the text has fewer fields or n is below 1. Nothing is trimmed: NthField("1, 2", ",", 2) is
// " 2". An empty separator makes the whole text the one and only field.
std::string NthField(std::string_view text, std::string_view separator, int n);

// Number text of n: 0 to 9 get a leading zero ("01" to "09"), every other value is plain
// decimal ("10", "37"). So TwoDigit(n) for 1 <= n <= 99 is always two characters.
std::string TwoDigit(int n);

// The two-digit form of a typed or loaded text: exactly "1" to "9" become "01" to "09"; every
// other text (already two digits, "0", empty, a word) is returned unchanged.
std::string TwoDigitForm(std::string_view text);

// The number a cell names when the text is exactly a one-digit "1" to "9" or a two-digit
// "01" to the highest number (so "10" to the highest number count too); nothing otherwise.
// Blanks, signs, "0", "00", three digits such as "005", full-width digits and numbers above the
// highest are not numbers here. Used by panels that also accept one-digit readings.
std::optional<int> ParseNumberText(std::string_view text, int highest);

// The number a cell names when the text is exactly two digits "01" to the highest number;
// nothing otherwise (a one-digit "5" included). Used by panels that accept only the form that
// the program itself writes.
std::optional<int> ParseTwoDigitNumberText(std::string_view text, int highest);

// The full-width form of a non-negative integer, one full-width digit per decimal digit:
// 1 -> "１", 7 -> "７", 10 -> "１０". Negative values give the plain decimal text.
std::string FullWidthNumber(int n);

// Heading of number column c (0-based) of a set list: a blank and the 1-based position, " 1".
std::string NumberColumnHeading(int column);

// A bonus number as the hit window's draw row shows it: "( " + number + " )".
std::string BonusDrawText(std::string_view number);

// Count text of a set list: "セット数：" + position + " / " + count while the list has rows,
// "セット数：0" when the count is 0 (or less).
std::string SetCountText(int position, int count);
// The same with position and count whatever the count: "セット数：0 / 0" for an empty list, as
// the end of a jump-and-choice run writes it.
std::string SetPositionText(int position, int count);

}  // namespace game
