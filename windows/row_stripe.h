#pragma once
// The striping every list of the program shares: each cell's background in its row's stripe
// colour (rows 0, 2, 4, ... pale blue, the odd rows white), before the list draws the text.

#include <cstdint>

#include "framework/graphics.h"

namespace row_stripe {

// Fills the whole cell with the stripe colour of `row`; false, so the list then draws the text.
bool Paint(fw::Graphics& g, int32_t row);

}  // namespace row_stripe
