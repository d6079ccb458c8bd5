#pragma once
// A control's or window's place: the top-left corner in the content area and the size, in pixels.

namespace game {

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // False for a control that a game does not have.
    bool Present() const { return width > 0; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace game
