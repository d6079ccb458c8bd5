#pragma once
// Drawing in paint events, clipped to the painted area, origin at its top-left corner.

#include <optional>

#include "framework/core.h"

class QPainter;

namespace fw {

class Graphics {
  public:
    Graphics(QPainter& painter, int width, int height)
        : painter_(painter), width_(width), height_(height) {}
    Color ForeColor() const { return fore_colour_; }
    void SetForeColor(Color colour) { fore_colour_ = colour; }
    // Fills a rectangle with the fore colour.
    void FillRect(int x, int y, int width, int height);
    // The colour in which a list draws the cell's text after a background painter that leaves
    // the text to it; the list's own text colour when never set.
    void SetTextColor(Color colour) { text_colour_ = colour; }
    std::optional<Color> TextColor() const { return text_colour_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    QPainter& painter_;
    int width_;
    int height_;
    Color fore_colour_ = 0x000000;
    std::optional<Color> text_colour_;
};

}  // namespace fw
