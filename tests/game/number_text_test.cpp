/*
 * Pins down how numbers and text turn into each other: lenient readers that fall back to zero,
 * writers for plain, two-digit and full-width text, and strict parsers that return nothing for a
 * form they refuse. Tables of cases are looped over, and failure messages carry the offending
 * input. The conversions are also tied to each other: the integer reader must agree with the
 * double reader followed by truncation, and written text must read back as the same value. The
 * tests share only the two 32-bit limits as constants, so they can run in any order.
 */
#include "game/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

struct CDblCase {
    const char* text;
    double expected;
};

TEST(CDblTest, ReadsDecimalTextAndGivesZeroForAnythingElse) {
    const CDblCase cases[] = {
        {"", 0.0},         {" ", 0.0},       {"7", 7.0},       {" 7 ", 7.0},
        {"\t07\r\n", 7.0}, {"7.9", 7.9},     {"-3", -3.0},     {"+4", 4.0},
        {".5", 0.5},       {"5.", 5.0},      {"-.25", -0.25},  {"1e3", 1000.0},
        {"1E+3", 1000.0},  {"2.5e-1", 0.25}, {"1e300", 1e300}, {"99999999999", 99999999999.0},
        {"abc", 0.0},      {"7abc", 0.0},    {"7 8", 0.0},     {"0x10", 0.0},
        {"--1", 0.0},      {"+-1", 0.0},     {"1e", 0.0},      {"1e+", 0.0},
        {"e5", 0.0},       {".", 0.0},       {"-", 0.0},       {"1.2.3", 0.0},
        {"1,5", 0.0},      {"inf", 0.0},     {"nan", 0.0},     {"７", 0.0},  // full-width digit
        {"　7", 0.0},  // ideographic space is not a blank here
    };
    // The comparison tolerates a few units in the last place and treats -0 as equal to 0, so exact
    // values and the sign of zero need the tests further down.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

// Too large a magnitude clamps to the largest finite double, too small a one becomes zero. An
// exponent with twenty digits must not overflow while it is being read, and a zero mantissa wins
// over a huge exponent: "0e99999" is 0.
TEST(CDblTest, OutOfRangeValuesStayFinite) {
    const CDblCase cases[] = {
        {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX}, {"123456789e99999999999999999999", DBL_MAX},
        {"1e-400", 0.0},    {"-1e-400", 0.0},     {"0.000001e-99999999999", 0.0},
        {"0e99999", 0.0},
    };
    for (const auto& c : cases) {
        const double value = CDbl(c.text);
        EXPECT_TRUE(std::isfinite(value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

// Length alone must not break the reader: a thousand nines lie far above DBL_MAX, and a 1 after a
// thousand zeros lies far below the smallest subnormal double.
TEST(CDblTest, ReadsAThousandDigitNumberAsTheLargestFiniteValue) {
    EXPECT_EQ(CDbl(std::string(1000, '9')), DBL_MAX);
    EXPECT_EQ(CDbl("0." + std::string(1000, '0') + "1"), 0.0);
}

TEST(CDblTest, NeverGivesNegativeZero) {
    // signbit is needed here because -0.0 == 0.0 holds, so an equality check would let a negative
    // zero through.
    EXPECT_FALSE(std::signbit(CDbl("-0")));
    EXPECT_FALSE(std::signbit(CDbl("-1e-400")));
}

struct ToInt32Case {
    double value;
    int32_t expected;
};

// In C++ casting a double outside the int32_t range is undefined, so the clamp has to come before
// the cast. 2147483647.9 still truncates into range, while 2147483648.0 is the first whole value
// past it. NaN fails every ordered comparison and needs its own way to 0.
TEST(ToInt32Test, TruncatesTowardZeroAndSaturates) {
    const ToInt32Case cases[] = {
        {0.0, 0},
        {7.9, 7},
        {-7.9, -7},
        {0.5, 0},
        {-0.5, 0},
        {2147483647.0, kIntMax},
        {2147483647.9, kIntMax},
        {2147483648.0, kIntMax},
        {-2147483648.0, kIntMin},
        {-2147483649.0, kIntMin},
        {1e300, kIntMax},
        {-1e300, kIntMin},
        {std::numeric_limits<double>::infinity(), kIntMax},
        {-std::numeric_limits<double>::infinity(), kIntMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
}

TEST(TextToInt32Test, CombinesTheTextValueWithTruncation) {
    EXPECT_EQ(TextToInt32("07"), 7);
    EXPECT_EQ(TextToInt32(" 7.9 "), 7);
    EXPECT_EQ(TextToInt32("abc"), 0);
    EXPECT_EQ(TextToInt32("99999999999"), kIntMax);
    EXPECT_EQ(TextToInt32("2147483647"), kIntMax);
    EXPECT_EQ(TextToInt32("-1e300"), kIntMin);
}

// Any text of up to nine digits fits int32_t, ten digits may not, so the cases sit on both sides
// of that length. Signs, blanks, a trailing point and a non-ASCII digit must also give what the
// general route gives.
TEST(TextToInt32Test, PlainDigitsGiveTheSameValueAsTheGeneralConversion) {
    for (const char* text : {"0", "00", "5", "05", "37", "000000001", "999999999", "1000000000",
                             "2147483648", "0005", " 5", "5 ", "+5", "-5", "5.", "", "٥"}) {
        EXPECT_EQ(TextToInt32(text), ToInt32(CDbl(text))) << '"' << text << '"';
    }
    // Fixed values catch the case where both routes agree on a wrong result.
    EXPECT_EQ(TextToInt32("999999999"), 999999999);
    EXPECT_EQ(TextToInt32("1000000000"), 1000000000);
}

TEST(StrTest, WritesPlainDecimalText) {
    EXPECT_EQ(Str(7), "7");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(0), "0");
    EXPECT_EQ(Str(kIntMax), "2147483647");
    EXPECT_EQ(Str(size_t{120}), "120");
    EXPECT_EQ(Str(7.0), "7");
    EXPECT_EQ(Str(-7.0), "-7");
    EXPECT_EQ(Str(-0.0), "0");
    // A whole double can exceed 32 bits, so it cannot be written by way of int32_t.
    EXPECT_EQ(Str(99999999999.0), "99999999999");
    EXPECT_EQ(Str(3.7), "3.7");
    EXPECT_EQ(Str(0.5), "0.5");
    EXPECT_EQ(Str(1e300), "1e+300");
    EXPECT_EQ(Str(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(StrTest, NonIntegralTextReadsBackAsTheSameValue) {
    // The comparison is exact, so the text must carry enough digits to name one double; 2.0 / 3.0
    // has no short decimal form. 1.5e20 is a whole number beyond the 64-bit range.
    for (const double value : {0.1, 2.0 / 3.0, -123.456, 1e-7, 1.5e20}) {
        EXPECT_EQ(CDbl(Str(value)), value) << Str(value);
    }
}

struct NthFieldCase {
    const char* text;
    const char* separator;
    int n;
    const char* expected;
};

// A missing field and an empty one both give "", so a caller cannot tell them apart: field 3 of
// "01,02," and field 4 of "01,02,03" look alike. An empty separator splits nothing, which leaves
// the whole text as field 1.
TEST(NthFieldTest, ReturnsTheOneBasedFieldUntrimmed) {
    const NthFieldCase cases[] = {
        {"01,02,03", ",", 1, "01"}, {"01,02,03", ",", 3, "03"},
        {"01,02,03", ",", 4, ""},   {"01,02,03", ",", 0, ""},
        {"01,02,03", ",", -1, ""},  {"01, 02 ,03", ",", 2, " 02 "},
        {"01,,03", ",", 2, ""},     {"01,,03", ",", 3, "03"},
        {"01,02,", ",", 3, ""},     {",02", ",", 1, ""},
        {"", ",", 1, ""},           {"", ",", 2, ""},
        {"7", ",", 1, "7"},         {"ab--cd--ef", "--", 2, "cd"},
        {"ab", "", 1, "ab"},        {"ab", "", 2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NthField(c.text, c.separator, c.n), c.expected)
            << "\"" << c.text << "\" field " << c.n;
    }
}

TEST(TwoDigitTest, PadsOnlySingleDigits) {
    EXPECT_EQ(TwoDigit(1), "01");
    EXPECT_EQ(TwoDigit(9), "09");
    EXPECT_EQ(TwoDigit(0), "00");
    EXPECT_EQ(TwoDigit(10), "10");
    EXPECT_EQ(TwoDigit(37), "37");
    EXPECT_EQ(TwoDigit(99), "99");
    EXPECT_EQ(TwoDigit(100), "100");
    EXPECT_EQ(TwoDigit(-1), "-1");
}

// Works on text, not on value: "0" stays "0" here, whereas TwoDigit(0) gives "00".
TEST(TwoDigitFormTest, PadsExactlyTheTextsOneToNine) {
    EXPECT_EQ(TwoDigitForm("1"), "01");
    EXPECT_EQ(TwoDigitForm("9"), "09");
    EXPECT_EQ(TwoDigitForm("0"), "0");
    EXPECT_EQ(TwoDigitForm("10"), "10");
    EXPECT_EQ(TwoDigitForm("05"), "05");
    EXPECT_EQ(TwoDigitForm(" 5"), " 5");
    EXPECT_EQ(TwoDigitForm(""), "");
    EXPECT_EQ(TwoDigitForm("a"), "a");
}

struct NumberTextCase {
    const char* text;
    std::optional<int> loose;   // one- or two-digit forms
    std::optional<int> strict;  // two-digit forms only
};

// The range starts at 1, so "00" fails although it has two digits, and "005" fails for its length
// although its value is in range.
TEST(NumberTextTest, AcceptsOnlyTheExactForms) {
    constexpr int kHighest = 37;
    const NumberTextCase cases[] = {
        {"1", 1, std::nullopt},
        {"9", 9, std::nullopt},
        {"01", 1, 1},
        {"09", 9, 9},
        {"10", 10, 10},
        {"37", 37, 37},
        {"38", std::nullopt, std::nullopt},
        {"0", std::nullopt, std::nullopt},
        {"00", std::nullopt, std::nullopt},
        {"005", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt},
        {"５", std::nullopt, std::nullopt},
        {"ab", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumberText(c.text, kHighest), c.loose) << "\"" << c.text << "\"";
        EXPECT_EQ(ParseTwoDigitNumberText(c.text, kHighest), c.strict) << "\"" << c.text << "\"";
    }
}

// The bound is inclusive and also applies to a single digit: 7 is refused when the highest number
// is 5.
TEST(NumberTextTest, TheHighestNumberBoundsBothForms) {
    EXPECT_EQ(ParseNumberText("43", 43), 43);
    EXPECT_EQ(ParseNumberText("44", 43), std::nullopt);
    EXPECT_EQ(ParseTwoDigitNumberText("31", 31), 31);
    EXPECT_EQ(ParseTwoDigitNumberText("32", 31), std::nullopt);
    EXPECT_EQ(ParseNumberText("7", 5), std::nullopt);
}

TEST(FullWidthNumberTest, WritesFullWidthDigits) {
    EXPECT_EQ(FullWidthNumber(1), "１");
    EXPECT_EQ(FullWidthNumber(7), "７");
    EXPECT_EQ(FullWidthNumber(0), "０");
    EXPECT_EQ(FullWidthNumber(10), "１０");
    // A negative number falls back to plain ASCII text.
    EXPECT_EQ(FullWidthNumber(-2), "-2");
}

TEST(ListTextTest, HeadingsAndBonusForm) {
    // The column index counts from 0 and the heading from 1, padded with a blank to two
    // characters.
    EXPECT_EQ(NumberColumnHeading(0), " 1");
    EXPECT_EQ(NumberColumnHeading(6), " 7");
    EXPECT_EQ(BonusDrawText("05"), "( 05 )");
}

// With a count of 0, SetCountText drops the position and shows a lone 0, even for position 3.
// SetPositionText keeps both numbers.
TEST(SetCountTextTest, ShowsPositionAndCountOrZero) {
    EXPECT_EQ(SetCountText(1, 50), "セット数：1 / 50");
    EXPECT_EQ(SetCountText(5, 120), "セット数：5 / 120");
    EXPECT_EQ(SetCountText(0, 0), "セット数：0");
    EXPECT_EQ(SetCountText(3, 0), "セット数：0");
    EXPECT_EQ(SetPositionText(1, 50), "セット数：1 / 50");
    EXPECT_EQ(SetPositionText(0, 0), "セット数：0 / 0");
}

}  // namespace
}  // namespace game
