#pragma once
// Texts of the main window that several handlers write or compare: the start/stop command's
// label, the run label, the elapsed-time display and the jump-and-choice command's label. A
// command's state is read back from its label, so these texts are compared character for
// character and live here once.

#include <cstdint>
#include <string>

#include "game/number_text.h"

namespace mainform_texts {

// The start/stop command's label: idle, and while a generation run is active.
inline constexpr char kSetIdle[] = "セット";
inline constexpr char kSetRunning[] = "ストップ";

// The run label while no set is being made.
inline constexpr char kSetting[] = "セット中";

// The elapsed-time display before a run has measured anything.
inline constexpr char kTimerZero[] = "処理時間：00：00：00";

// The jump-and-choice command's label, idle and while a run is active. "&&" is stored as it
// stands and shows as one "&".
inline constexpr char kJumpChoiceIdle[] = "ジャンプ&&チョイス";
inline constexpr char kJumpChoiceRunning[] = "ジャンプ&&チョイス ストップ";

// The run label during a run: how many sets are still to make, the current one included.
inline std::string SettingRemaining(int32_t remaining) {
    return "セット中（残" + game::Str(remaining) + "）";
}

}  // namespace mainform_texts
