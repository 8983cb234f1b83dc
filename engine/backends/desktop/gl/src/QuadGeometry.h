#pragma once
// What the renderer's drawing paths share about quads and blocks of pixels.

#include <algorithm>
#include <cstddef>

#include "gg/Render.h"
#include "gg/gl/FrameDamage.h"

namespace gg::gl {

// Quads one draw call can index with 16-bit indices (4 vertices each).
inline constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

// Corners bottom-left, bottom-right, top-right, top-left on an upright rectangle.
inline bool upright(const Vertex* c) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

}  // namespace gg::gl
