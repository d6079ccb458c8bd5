#pragma once
// Lamp panels: one small bevel button per number, in columns of ten, 01 to 10 in the first
// column. The main window, the winning-numbers window and the hit window each have one or two,
// placed at their own origins.

#include "game/bounds.h"

namespace game {

inline constexpr int kLampColumnStep = 19;
inline constexpr int kLampRowStep = 26;
inline constexpr int kLampsPerColumn = 10;
inline constexpr int kLampWidth = 16;
inline constexpr int kLampHeight = 24;
inline constexpr int kLampTextSize = 8;

// The place of lamp i (the lamp of number i + 1) of a panel whose first lamp stands at
// (left, top).
constexpr Bounds LampBounds(int left, int top, int index) {
    return {left + kLampColumnStep * (index / kLampsPerColumn),
            top + kLampRowStep * (index % kLampsPerColumn), kLampWidth, kLampHeight};
}

}  // namespace game
