#pragma once
// Creating a window's controls from the places its layout description gives: every window whose
// layout is a table of places (the winning-numbers, hit list and choice windows) places its
// controls through these, and every lamp panel's lamp is made by PlaceLamp.

#include <string>

#include "framework/controls.h"
#include "framework/window.h"
#include "game/bounds.h"
#include "game/lamp_panel.h"
#include "game/number_text.h"

namespace control_placement {

// The framework's caption alignment code "system default" (centred), used by every bevel button.
inline constexpr int kSystemCaptionAlignment = 3;

// Creates a control of the window at its place, under its name (and index, in a control array).
template <class C>
C* Place(fw::Window& window, const std::string& name, const game::Bounds& bounds, int index = -1) {
    return window.template Add<C>(name, bounds.left, bounds.top, bounds.width, bounds.height,
                                  index);
}

// Lamp `index` of a panel: its number's two-digit caption in bold, small bevel, not pressed, and
// no keyboard focus. A click runs nothing.
template <class Lamp>
Lamp* PlaceLamp(fw::Window& window, const std::string& name, const game::Bounds& bounds,
                int index) {
    Lamp* lamp = Place<Lamp>(window, name, bounds, index);
    lamp->SetCaption(game::TwoDigit(index + 1));
    lamp->SetBold(true);
    lamp->SetTextSize(game::kLampTextSize);
    lamp->SetCaptionAlignment(kSystemCaptionAlignment);
    lamp->SetBevel(fw::BevelButton::kSmallBevel);
    lamp->SetValue(false);
    lamp->SetAcceptFocus(false);
    return lamp;
}

}  // namespace control_placement
