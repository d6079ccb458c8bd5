#pragma once
// The places where a generator lets the rest of the program run. A search passes them very often
// (after every comparison of a permutation draw, every element of the recent-draw window, every
// listed row), far more often than the scheduler's time slice runs out, and a pause that comes
// before the slice is used up returns at once anyway. So a pass costs a counter, and only every
// `stride`-th pass really pauses. A stride of 1 pauses at every pass: tests that step the
// scheduler through the exact order of the work use it.

#include <cstdint>
#include <functional>
#include <utility>

namespace generate {

class PausePoints {
  public:
    // `pause` is one real pause (an empty function pauses nowhere); a stride below 1 counts as 1.
    PausePoints(std::function<void()> pause, int32_t stride)
        : pause_(std::move(pause)), stride_(stride < 1 ? 1 : stride) {}

    // One pause point.
    void Pass() {
        if (++passed_ >= stride_) Pause();
    }

    // `count` pause points in a row with no work between them. Pausing once covers them all,
    // since a pause right after another finds a fresh time slice; at stride 1 each pauses.
    void Pass(int32_t count) {
        if (count <= 0) return;
        if (stride_ == 1) {
            for (int32_t i = 0; i < count; ++i) Pause();
            return;
        }
        passed_ += count;
        if (passed_ >= stride_) Pause();
    }

    // A pause point that always pauses, for the few places that do heavier work before it (the
    // append of an accepted set).
    void PassNow() { Pause(); }

    int32_t Stride() const { return stride_; }

    // How many times a pause has been made. Whatever the rest of the program changes, it changes
    // while a generator pauses, so a generator may keep what it has read until this moves on.
    int64_t PausesMade() const { return pauses_made_; }

  private:
    void Pause() {
        passed_ = 0;
        ++pauses_made_;
        if (pause_) pause_();
    }

    std::function<void()> pause_;
    int32_t stride_;
    int64_t passed_ = 0;
    int64_t pauses_made_ = 0;
};

}  // namespace generate
