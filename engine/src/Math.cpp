/*
 * Inverts 2D affine transforms and finds the upright box around a transformed rectangle.
 */
#include "gg/Math.h"

#include <algorithm>

namespace gg {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    // Only an exact zero counts as singular and gives a default Affine.
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the shift in the inverted axes: a = d = 2, b = c = 0, tx = 6 gives (0 - 12) * 0.25 =
    // -3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace gg
