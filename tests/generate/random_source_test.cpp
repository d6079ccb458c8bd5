// The generators' random draws: from Rnd values one per draw, or from random words a block at a
// time, each word standing for the Rnd value of its top 53 bits.
#include "generate/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace {

// The word whose Rnd value is `value` (a multiple of 2^-53 from 0 up to 1).
uint64_t WordFor(double value) {
    return static_cast<uint64_t>(value * 0x1.0p53) << 11;
}

// Hands out the words given, a block at a time, and says how many blocks were asked for.
struct Words {
    std::deque<uint64_t> left;
    int blocks = 0;
    generate::RandomSource::WordFill Fill() {
        return [this](std::span<uint64_t> block) {
            ++blocks;
            if (left.empty()) return false;
            for (uint64_t& word : block) {
                word = left.empty() ? 0 : left.front();
                if (!left.empty()) left.pop_front();
            }
            return true;
        };
    }
};

struct WordCase {
    double rnd;
    int32_t n;
    int32_t expected;
};

TEST(RandomSource, AWordDrawsIntOfItsRndValueTimesN) {
    const double just_below_three_quarters = 0.75 - 0x1.0p-53;
    const WordCase cases[] = {
        {0.0, 38, 0},
        {0.5, 2, 1},
        {0.5, 3, 1},
        {0.5, 38, 19},
        {just_below_three_quarters, 4, 2},
        {0.75, 4, 3},
        {just_below_three_quarters, 48, 35},
        {0.75, 48, 36},
        {1.0 - 0x1.0p-53, 38, 37},
        {1.0 - 0x1.0p-53, 1, 0},
    };
    for (const WordCase& c : cases) {
        Words words;
        words.left = {WordFor(c.rnd)};
        generate::RandomSource source = generate::RandomSource::FromWords(words.Fill(), nullptr);
        EXPECT_EQ(source.Below(c.n), c.expected) << c.rnd << " × " << c.n;
    }
}

TEST(RandomSource, WordsAreTakenInOrderABlockAtATime) {
    Words words;
    for (int i = 0; i < 600; ++i) words.left.push_back(WordFor((i % 50) / 50.0 + 0x1.0p-20));
    generate::RandomSource source = generate::RandomSource::FromWords(words.Fill(), nullptr);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(source.Below(50), i % 50) << i;
    EXPECT_EQ(words.blocks, 2);
}

TEST(RandomSource, WithoutWordsEveryDrawTakesOneValue) {
    std::deque<double> values = {0.1, 0.5, 0.99, 0.0};
    auto next_value = [&] {
        const double value = values.front();
        values.pop_front();
        return value;
    };
    Words none;  // gives no words at all
    generate::RandomSource fed = generate::RandomSource::FromWords(none.Fill(), next_value);
    EXPECT_EQ(fed.Below(10), 1);
    EXPECT_EQ(fed.Below(10), 5);
    EXPECT_EQ(fed.Below(10), 9);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(none.blocks, 1);  // asked once, then values for good

    values = {0.25, 0.999999999};
    generate::RandomSource steered(next_value);
    EXPECT_EQ(steered.Below(4), 1);
    EXPECT_EQ(steered.Below(4), 3);
    EXPECT_TRUE(values.empty());
}

}  // namespace
