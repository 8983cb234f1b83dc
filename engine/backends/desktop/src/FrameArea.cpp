/*
 * Picks the block of the drawable the frame fills, and maps pixels into it.
 */
#include "gg/desktop/FrameArea.h"

#include <algorithm>
#include <cmath>

namespace gg::desktop {

FrameArea frameArea(Size drawable, Size design) {
    const int w = std::max(0, int(drawable.width)), h = std::max(0, int(drawable.height));
    // Only a drawable wider in shape than the design gets side bars; an empty design stops here,
    // before the division.
    if (design.width <= 0 || design.height <= 0 || w * design.height <= h * design.width) return {0, 0, w, h};
    // 1920 x 1080 for a 576 x 768 design gives width 810, x 555.
    const int width = std::max(1, int(std::lround(h * design.width / design.height)));
    return {(w - width) / 2, 0, width, h};
}

bool FrameArea::contains(Vec2 pixel) const {
    return pixel.x >= x && pixel.x <= x + width && pixel.y >= y && pixel.y <= y + height;
}

Vec2 FrameArea::toFrame(Vec2 pixel) const {
    return {std::clamp(pixel.x - x, 0.0f, float(width)), std::clamp(pixel.y - y, 0.0f, float(height))};
}

}  // namespace gg::desktop
