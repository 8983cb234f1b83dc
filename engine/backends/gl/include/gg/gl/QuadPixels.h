#pragma once
// Quads on a target's pixels: where they reach, what of them paints opaque texels, and the
// part of a quad inside a block. What the renderer's whole-frame path and the desktop window's
// kept frames find out about the quads they draw.

#include <algorithm>
#include <cstddef>

#include "gg/Image.h"
#include "gg/Render.h"

namespace gg::gl {

/// A block of target pixels [x0, x1) x [y0, y1), rows counted from the bottom.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    [[nodiscard]] bool intersects(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool operator==(const PixelRect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

[[nodiscard]] inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

[[nodiscard]] inline bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

/// A design space mapped onto a target of width x height pixels.
struct PixelMapping {
    Size space;
    int width = 1, height = 1;
    [[nodiscard]] float sx() const { return float(width) / space.width; }
    [[nodiscard]] float sy() const { return float(height) / space.height; }
};

/// What is known of a texture's opaque texels.
struct OpaqueTexels {
    int width = 1, height = 1;
    bool all = false;  ///< no transparent texel
    PixelRect block;   ///< a block of texels all opaque (rows from the top); may be empty
};

/// Corners bottom-left, bottom-right, top-right, top-left on an upright rectangle.
[[nodiscard]] bool upright(const Vertex* corners);
/// The target pixels a quad may reach (a pixel more each side), within the target.
[[nodiscard]] PixelRect quadBounds(const Vertex* corners, const PixelMapping& on);
/// True for an upright quad of one colour whose texture coordinates run along its sides alike:
/// its part inside a block is a quad of its own showing the same pixels there.
[[nodiscard]] bool cuttable(const Vertex* corners);
/// The part of a cuttable quad inside block r (target pixels), into piece; false when none.
bool cutQuad(const Vertex* corners, const PixelRect& r, Vertex* piece, const PixelMapping& on);
/// The target pixels a quad paints with opaque texels throughout, filtering included: an
/// upright quad at full opacity of an opaque texture, or laid along the block of opaque texels
/// given; may be empty.
[[nodiscard]] PixelRect paintedPixels(const OpaqueTexels& texture, BlendMode blend, const Vertex* corners,
                                      const PixelMapping& on);
/// The largest block of opaque texels of an image (whole cells of a few texels); empty when it
/// is small or the image too small to search.
[[nodiscard]] PixelRect opaqueBlock(const Image& image);

}  // namespace gg::gl
