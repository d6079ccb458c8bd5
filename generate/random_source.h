#pragma once
// The random draws of the generators: Int(Rnd × n), an integer from 0 to n − 1, each equally
// likely, where Rnd is uniform from 0 up to but excluding 1. A search for one set makes some 160
// draws per candidate and tests hundreds of candidates, so a draw must cost next to nothing.
//
// A source gives its values in one of two ways:
// - as Rnd values, one per draw, from a function (the program's Rnd while a test steers it, or a
//   test's own sequence): Int(Rnd × n) in floating point, exactly as written;
// - as 64-bit random words, taken in blocks: a word w stands for the Rnd value (w >> 11) / 2^53
//   (its top 53 bits, the way the program's Rnd is made), and Int(Rnd × n) is computed from it
//   exactly, in integers, with no call per draw.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

namespace generate {

class RandomSource;

// A function that gives Rnd values, one per call.
template <class F>
concept RndValues =
    std::is_invocable_r_v<double, F&> && !std::same_as<std::remove_cvref_t<F>, RandomSource>;

class RandomSource {
  public:
    // Fills a block with words; false when it has none to give.
    using WordFill = std::function<bool(std::span<uint64_t>)>;

    // Every draw takes one value of `values`.
    template <RndValues Values>
    RandomSource(Values values) : values_(std::move(values)) {}

    // Draws take words from `fill`, a block at a time; once it has none to give, every later
    // draw takes one value of `values`.
    static RandomSource FromWords(WordFill fill, std::function<double()> values);

    // Int(Rnd × n), for n from 1 to 2048.
    int32_t Below(int32_t n) {
        if (next_ == filled_ && !Refill()) return BelowFromValue(n);
        return Scaled(words_[next_++], n);
    }

    // Int(Rnd × n) for one draw after another, each handed to `take` until it returns false:
    // the same draws as calling Below again and again, for loops that make very many of them.
    template <class Take>
    void Draws(int32_t n, Take&& take) {
        for (;;) {
            if (next_ == filled_ && !Refill()) {
                while (take(BelowFromValue(n))) {
                }
                return;
            }
            // The words at hand, walked with a local cursor.
            const uint64_t* word = words_.data() + next_;
            const uint64_t* const end = words_.data() + filled_;
            bool more = true;
            while (more && word != end) more = take(Scaled(*word++, n));
            next_ = static_cast<size_t>(word - words_.data());
            if (!more) return;
        }
    }

  private:
    RandomSource() = default;

    // Int(Rnd × n) for the Rnd value of a word: (w >> 11) · n < 2^64 for n ≤ 2^11, so the
    // product is exact and its top bits are the integer part.
    static int32_t Scaled(uint64_t word, int32_t n) {
        return static_cast<int32_t>(((word >> 11) * static_cast<uint64_t>(n)) >> 53);
    }
    // A new block of words; false when there are none to be had (values from then on).
    bool Refill();
    int32_t BelowFromValue(int32_t n);

    std::function<double()> values_;
    WordFill fill_;
    std::array<uint64_t, 256> words_{};
    size_t next_ = 0;
    size_t filled_ = 0;
};

}  // namespace generate
