#include "windows/main/shifted_set.h"

#include <algorithm>

#include "game/number_text.h"

namespace jump {

namespace {

// Offsets are r - 4 for a draw r of 1 to 7, a draw of 0 counting as 1.
constexpr int32_t kOffsetDraws = 8;
constexpr int32_t kNoOffsetDraw = 4;

// K distinct numbers of 1 to `highest`.
bool IsValidSet(const std::vector<int64_t>& numbers, int32_t highest) {
    for (int64_t n : numbers) {
        if (n < 1 || n > highest) return false;
    }
    for (size_t a = 0; a < numbers.size(); ++a) {
        for (size_t b = a + 1; b < numbers.size(); ++b) {
            if (numbers[a] == numbers[b]) return false;
        }
    }
    return true;
}

}  // namespace

int32_t ShiftOffset(double random_value) {
    const int32_t draw =
        std::clamp(game::ToInt32(random_value * kOffsetDraws), 0, kOffsetDraws - 1);
    return std::max(draw, 1) - kNoOffsetDraw;
}

bool CanShift(const std::vector<int64_t>& numbers, int32_t highest) {
    // Each number can become any value of its window [n - 3, n + 3] within 1 to M. Taking the
    // windows by their upper end and giving each the lowest free value it reaches finds distinct
    // values whenever any assignment exists.
    struct Window {
        int64_t low;
        int64_t high;
    };
    std::vector<Window> windows;
    for (int64_t n : numbers) {
        const Window window{std::max<int64_t>(n - kLargestShift, 1),
                            std::min<int64_t>(n + kLargestShift, highest)};
        if (window.low > window.high) return false;
        windows.push_back(window);
    }
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.high < b.high; });
    std::vector<bool> taken(static_cast<size_t>(highest) + 1, false);
    for (const Window& window : windows) {
        int64_t value = window.low;
        while (value <= window.high && taken[static_cast<size_t>(value)]) ++value;
        if (value > window.high) return false;
        taken[static_cast<size_t>(value)] = true;
    }
    return true;
}

std::optional<std::vector<std::string>> ShiftedSet(ShiftSite& site, int32_t highest) {
    std::vector<int64_t> numbers;
    for (bool first_attempt = true;; first_attempt = false) {
        if (!first_attempt && site.StopRequested()) return std::nullopt;
        const std::optional<std::vector<std::string>> source = site.SelectedSet();
        if (!source) return std::nullopt;
        numbers.clear();
        for (const std::string& text : *source) numbers.push_back(game::TextToInt32(text));
        if (!CanShift(numbers, highest)) return std::nullopt;
        for (int64_t& n : numbers) {
            n += ShiftOffset(site.Random());
            site.Pause();
        }
        if (IsValidSet(numbers, highest)) break;
    }
    std::vector<std::string> texts;
    for (int64_t n : numbers) {
        texts.push_back(game::TwoDigitForm(game::Str(n)));
        site.Pause();
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace jump
