/*
 * Sets the stripe colour before filling, since FillRect is passed no colour itself.
 */
#include "windows/row_stripe.h"

#include "game/colours.h"

namespace row_stripe {

bool Paint(fw::Graphics& g, int32_t row) {
    g.SetForeColor(game::RowStripeColour(row));
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}

}  // namespace row_stripe
