#include "generate/elapsed_time.h"

#include <cstdint>

#include "game/number_text.h"

namespace generate {

namespace {

// Two digits for 0 to 59; the remainders below keep the sign of a negative time.
std::string Field(int32_t value) {
    return value < 10 ? "0" + game::Str(value) : game::Str(value);
}

}  // namespace

std::string ElapsedTimeText(double elapsed_seconds) {
    const int32_t total = game::ToInt32(elapsed_seconds);
    const int32_t hours = game::ToInt32(total / 60.0 / 60.0) % 60;
    const int32_t minutes = game::ToInt32(total / 60.0) % 60;
    const int32_t seconds = total % 60;
    return "処理時間：" + Field(hours) + "：" + Field(minutes) + "：" + Field(seconds);
}

}  // namespace generate
