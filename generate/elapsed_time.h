#pragma once
// The elapsed-time display of a generation run: "処理時間：" + hours + "：" + minutes + "：" +
// seconds, two digits each (ASCII digits, full-width colons). The hours wrap at 60 and there is
// no day count, so the text never grows.

#include <string>

namespace generate {

// The text for `elapsed_seconds` since the run started: the seconds are truncated to a whole
// number first (59.9 counts as 59). A field below 10 gets a "0" in front, a negative one as well.
std::string ElapsedTimeText(double elapsed_seconds);

}  // namespace generate
