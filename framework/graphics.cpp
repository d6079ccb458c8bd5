/*
 * Paints rectangles through the caller's QPainter.
 */
#include "framework/graphics.h"

#include <QColor>
#include <QPainter>

namespace fw {

void Graphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The mask zeroes the alpha bits, but QColor(QRgb) ignores alpha, so fills are opaque.
    painter_.fillRect(x, y, width, height, QColor(static_cast<QRgb>(fore_colour_ & 0xFFFFFFu)));
}

}  // namespace fw
