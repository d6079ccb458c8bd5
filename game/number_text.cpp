/*
 * Converts between numbers and the texts shown in cells, labels and files, independently of the
 * user's locale. Reading has two paths: TextToInt32, CDbl and ToInt32 accept general decimal text
 * and turn unreadable text into 0, while ParseNumberText and ParseTwoDigitNumberText accept only
 * short digit forms within a range and otherwise return nothing. CDbl checks the shape of the text
 * before it converts, and values too large for the target type stop at its limit. The functions
 * share no changing state, so they can be called in any order.
 */
#include "game/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace game {

namespace {

constexpr double kLargestFinite = std::numeric_limits<double>::max();

// Only these six ASCII characters count; a full-width space is several bytes in UTF-8 and is not
// trimmed.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The result is a view into the caller's text, so it is valid only as long as that text. Text made
// of blanks alone comes back empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The parts of a decimal number text, without its sign.
struct DecimalParts {
    // Both views point into the text being split. Either may be empty, as in ".5" or "5.", but
    // SplitDecimal refuses text where both are.
    std::string_view integer_digits;
    std::string_view fraction_digits;
    bool negative_exponent = false;
    int64_t exponent = 0;  // saturated far beyond any double's range
};

// Splits "digits[.digits][e[sign]digits]" (at least one digit before or after the point);
// nothing when the text has any other shape.
std::optional<DecimalParts> SplitDecimal(std::string_view text) {
    DecimalParts parts;
    size_t i = 0;
    const size_t integer_start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    parts.integer_digits = text.substr(integer_start, i - integer_start);
    if (i < text.size() && text[i] == '.') {
        ++i;
        const size_t fraction_start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        parts.fraction_digits = text.substr(fraction_start, i - fraction_start);
    }
    if (parts.integer_digits.empty() && parts.fraction_digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            parts.negative_exponent = text[i] == '-';
            ++i;
        }
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused as a
        // whole instead of being read as 1.
        if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
        constexpr int64_t kExponentCap = 1'000'000'000;
        while (i < text.size() && IsDigit(text[i])) {
            // Capping at each step keeps the product within 64 bits however many digits follow,
            // and the loop still consumes them all so that the end test below can succeed.
            parts.exponent = std::min(kExponentCap, parts.exponent * 10 + (text[i] - '0'));
            ++i;
        }
    }
    // Anything left over, as in "12abc" or "1 2", makes the whole text invalid; no leading part is
    // used.
    if (i != text.size()) return std::nullopt;
    return parts;
}

// Decimal order of magnitude of a nonzero number: the power of ten of its leading digit. Only
// its sign matters: it tells an overflow from an underflow when the exact value is out of range.
std::optional<int64_t> OrderOfMagnitude(const DecimalParts& parts) {
    const int64_t exponent = parts.negative_exponent ? -parts.exponent : parts.exponent;
    const size_t first_nonzero = parts.integer_digits.find_first_not_of('0');
    if (first_nonzero != std::string_view::npos) {
        // Leading zeros do not count: "0012.5e3" has 2 significant integer digits, so the order is
        // 2 − 1 + 3 = 4, matching 1.25e4.
        const auto significant = static_cast<int64_t>(parts.integer_digits.size() - first_nonzero);
        return significant - 1 + exponent;
    }
    const size_t fraction_nonzero = parts.fraction_digits.find_first_not_of('0');
    if (fraction_nonzero == std::string_view::npos) return std::nullopt;  // the value is zero
    // For ".005" the first nonzero digit is at index 2, which gives −2 − 1 = −3, matching 5e-3.
    return -static_cast<int64_t>(fraction_nonzero) - 1 + exponent;
}

}  // namespace

std::string Str(double value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) value = value > 0 ? kLargestFinite : -kLargestFinite;
    // Integral values well inside the exact range of a double print as plain integers.
    constexpr double kPlainIntegerLimit = 1e15;
    // The limit also keeps the cast to int64_t in range. Negative zero passes this test and prints
    // as "0".
    if (value == std::trunc(value) && std::fabs(value) < kPlainIntegerLimit) {
        return std::to_string(static_cast<int64_t>(value));
    }
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // such as "0.1" or "1e+15". That is far shorter than the buffer, so the error code needs no
    // test.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double CDbl(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign is taken off by hand because from_chars does not accept a leading plus. A
        // second sign, as in "+-5", then fails in SplitDecimal.
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // This check comes first because from_chars alone would also accept words such as "inf" and
    // "nan".
    const std::optional<DecimalParts> parts = SplitDecimal(text);
    if (!parts) return 0.0;

    double magnitude = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range || std::isinf(magnitude)) {
        const std::optional<int64_t> order = OrderOfMagnitude(*parts);
        // from_chars reports too large and too small with the same error, so the order decides:
        // "1e400" becomes the largest finite double and "1e-400" becomes 0.
        magnitude = order && *order > 0 ? kLargestFinite : 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return 0.0;
    }
    if (magnitude == 0.0) return 0.0;  // never a negative zero
    return negative ? -magnitude : magnitude;
}

// Drops the fraction towards zero, so 2.9 gives 2 and −2.9 gives −2. The limits are tested before
// the cast because converting an out-of-range double is undefined: 3e9 gives 2147483647.
int32_t ToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(truncated);
}

int32_t TextToInt32(std::string_view text) {
    // Number cells are nearly always a few plain digits; those need no floating point. Nine
    // digits always fit, so the value is exactly what the general conversion gives.
    constexpr size_t kPlainDigitsThatFit = 9;
    if (!text.empty() && text.size() <= kPlainDigitsThatFit) {
        int32_t value = 0;
        bool plain = true;
        for (char c : text) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (plain) return value;
    }
    // Signs, blanks, points, exponents and longer texts come here: " 12" gives 12, "-3" gives −3
    // and "1e2" gives 100.
    return ToInt32(CDbl(text));
}

// Fields count from 1. In "a,,c" with separator ",", field 2 is empty and field 4 does not exist;
// both give "", so a caller cannot tell them apart.
std::string NthField(std::string_view text, std::string_view separator, int n) {
    if (n < 1) return "";
    if (separator.empty()) return n == 1 ? std::string(text) : "";
    size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const size_t next = text.find(separator, start);
        if (next == std::string_view::npos) return "";
        start = next + separator.size();
    }
    const size_t end = text.find(separator, start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::string TwoDigit(int n) {
    if (n >= 0 && n <= 9) return "0" + std::to_string(n);
    return std::to_string(n);
}

// Only "1" to "9" gain a zero; "0", empty text and anything longer come back unchanged.
std::string TwoDigitForm(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return "0" + std::string(text);
    return std::string(text);
}

// "7" and "07" both give 7. Nothing is trimmed, so " 7" goes on to the two-digit rule and is
// refused there.
std::optional<int> ParseNumberText(std::string_view text, int highest) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
        const int n = text[0] - '0';
        if (n <= highest) return n;
        return std::nullopt;
    }
    return ParseTwoDigitNumberText(text, highest);
}

std::optional<int> ParseTwoDigitNumberText(std::string_view text, int highest) {
    if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return std::nullopt;
    const int n = (text[0] - '0') * 10 + (text[1] - '0');
    // Two digits alone are not enough: "00" is refused, and so is "38" when the highest number is
    // 37.
    if (n < 1 || n > highest) return std::nullopt;
    return n;
}

std::string FullWidthNumber(int n) {
    if (n < 0) return std::to_string(n);
    std::string result;
    for (const char digit : std::to_string(n)) {
        // U+FF10 FULLWIDTH DIGIT ZERO and on, in UTF-8: EF BC 90 + digit.
        result += "\xEF\xBC";
        // The ten digits differ only in their last byte, 0x90 to 0x99, so 12 becomes two
        // characters of three bytes each. A minus sign has no place in that range, which is why
        // negative numbers returned earlier in plain digits.
        result += static_cast<char>(0x90 + (digit - '0'));
    }
    return result;
}

std::string NumberColumnHeading(int column) {
    return " " + std::to_string(column + 1);
}

std::string BonusDrawText(std::string_view number) {
    return "( " + std::string(number) + " )";
}

std::string SetCountText(int position, int count) {
    if (count <= 0) return "セット数：0";
    return SetPositionText(position, count);
}

// The count is not tested here, so a count of 0 prints as "3 / 0" after the label; SetCountText
// handles empty lists before calling this.
std::string SetPositionText(int position, int count) {
    return "セット数：" + Str(position) + " / " + Str(count);
}

}  // namespace game
