// The elapsed-time text of a generation run: whole seconds, two-digit fields, hours that wrap
// at 60.
#include "generate/elapsed_time.h"

#include <gtest/gtest.h>

namespace {

struct TimeCase {
    double seconds;
    const char* text;
};

TEST(ElapsedTimeText, TwoDigitFieldsWithHoursWrappingAtSixty) {
    const TimeCase cases[] = {
        {0.0, "処理時間：00：00：00"},           {0.99, "処理時間：00：00：00"},
        {59.9, "処理時間：00：00：59"},          {60.0, "処理時間：00：01：00"},
        {3725.9, "処理時間：01：02：05"},        {59 * 3600 + 59 * 60 + 59, "処理時間：59：59：59"},
        {60 * 3600 + 7, "処理時間：00：00：07"}, {61 * 3600, "処理時間：01：00：00"},
        {-5.0, "処理時間：00：00：0-5"},  // a clock set back: fields keep their sign
        {1e300, "処理時間：03：14：07"},  // saturates at the largest 32-bit count
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(generate::ElapsedTimeText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
