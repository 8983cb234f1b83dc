#pragma once
// What changed on the target between two frames, found from the quads each frame drew: a
// renderer that keeps its last frame redraws only there.

#include <cstdint>
#include <vector>

#include "gg/Math.h"
#include "gg/Render.h"

namespace gg::desktop {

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

/// What a frame drew, in drawing order: every quad with the texture content it sampled (a
/// number that changes whenever a texture's pixels do) and its blend mode, the design size
/// mapped onto the target, and the target's size.
struct DrawnFrame {
    struct Quad {
        uint64_t content = 0;
        BlendMode blend = BlendMode::Alpha;
        Vertex corners[4];
    };
    std::vector<Quad> quads;
    Size space;
    int width = 0, height = 0;
};

/// The pixels a quad can cover on its frame's target, a pixel wider on every side (the whole
/// target when a corner is not a finite number).
[[nodiscard]] PixelRect quadPixels(const DrawnFrame& frame, const DrawnFrame::Quad& quad);

/// The target pixels that may differ between frame `before` and frame `after`, as at most
/// maxRects blocks (maxRects >= 1) that also hold every block of alsoChanged; none when both
/// draw the same and alsoChanged is empty. A pixel outside every block is covered by the same
/// quads, in the same order, with the same contents in both frames. Frames of different
/// targets or design sizes differ everywhere. Blocks may overlap; two join when their union
/// holds at most joinArea pixels more than they do, their shared pixels counted twice (what a
/// block of its own would cost the drawing, counted in pixels), so blocks that overlap much or
/// lie side by side join.
[[nodiscard]] std::vector<PixelRect> frameDamage(const DrawnFrame& before, const DrawnFrame& after, size_t maxRects,
                                                 const std::vector<PixelRect>& alsoChanged = {}, long long joinArea = 0);

}  // namespace gg::desktop
