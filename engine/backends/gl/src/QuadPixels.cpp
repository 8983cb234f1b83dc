#include "gg/gl/QuadPixels.h"

#include <cmath>
#include <vector>

namespace gg::gl {
namespace {

// Pictures smaller than this many texels are not searched for an opaque block: too little to
// save by skipping what lies under them.
constexpr int kMinOpaqueBlockTexels = 128 * 128;

// Opaque blocks are found on cells of this many texels square, each opaque where all its texels
// are: a sixteenth of the bars to stack, for a block at most three texels short of the largest
// on each side. A screen's panel (660 x 797) is searched in about half a millisecond, where
// texel by texel took nearly four, in the frame that first shows it.
constexpr int kOpaqueCell = 4;

}  // namespace

// The largest block of opaque texels (by area) made of whole cells; empty when it is small.
// Row by row of cells, each column's run of opaque cells ending in the row is a bar; the largest
// block ending in the row is the largest rectangle under those bars, found with a stack of bars
// of rising height. So a picture with clear holes inside (eyes cut out of a face) still has a
// block beside them. Cells that the picture's right or bottom edge cuts are left out.
PixelRect opaqueBlock(const Image& image) {
    const int w = image.width, h = image.height;
    if (size_t(w) * size_t(h) < size_t(kMinOpaqueBlockTexels) || image.pixels.size() != size_t(w) * size_t(h) * 4)
        return {};
    struct Bar {
        int start, height;  // from column start on, at least this tall
    };
    const int cols = w / kOpaqueCell, rows = h / kOpaqueCell;
    std::vector<int> height(size_t(cols) + 1, 0);  // height[cols] stays 0: it closes every bar
    std::vector<uint8_t> opaque(static_cast<size_t>(cols));  // the cells of a row: 255 where all opaque
    std::vector<Bar> bars;
    bars.reserve(size_t(cols) + 1);
    PixelRect best;
    long long bestArea = 0;
    for (int cy = 0; cy < rows; ++cy) {
        std::fill(opaque.begin(), opaque.end(), uint8_t(255));
        for (int y = cy * kOpaqueCell; y < (cy + 1) * kOpaqueCell; ++y) {
            const uint8_t* alpha = &image.pixels[size_t(y) * size_t(w) * 4 + 3];
            for (int cx = 0; cx < cols; ++cx, alpha += kOpaqueCell * 4) {
                uint8_t all = 255;
                for (int i = 0; i < kOpaqueCell; ++i) all &= alpha[i * 4];
                opaque[size_t(cx)] &= all;
            }
        }
        for (int cx = 0; cx < cols; ++cx)
            height[size_t(cx)] = opaque[size_t(cx)] == 255 ? height[size_t(cx)] + 1 : 0;
        bars.clear();
        for (int x = 0; x <= cols; ++x) {
            const int hx = height[size_t(x)];
            int start = x;
            while (!bars.empty() && bars.back().height >= hx) {
                const Bar bar = bars.back();
                bars.pop_back();
                const long long area = (long long)bar.height * (x - bar.start);
                if (area > bestArea) bestArea = area, best = {bar.start, cy + 1 - bar.height, x, cy + 1};
                start = bar.start;
            }
            if (hx > 0) bars.push_back({start, hx});
        }
    }
    const int c = kOpaqueCell;
    if (bestArea * c * c < kMinOpaqueBlockTexels / 4) return {};
    return {best.x0 * c, best.y0 * c, best.x1 * c, best.y1 * c};
}

bool upright(const Vertex* c) { return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x; }

PixelRect quadBounds(const Vertex* corners, const PixelMapping& frame) {
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (frame.space.width <= 0 || frame.space.height <= 0) return whole;
    const float sx = frame.sx(), sy = frame.sy();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        const Vertex& c = corners[i];
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return whole;
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Clamped in floats first: a quad far off the target must not overflow an int.
    const auto clampTo = [](float v, int limit) { return int(std::clamp(v, -1.0f, float(limit) + 1.0f)); };
    PixelRect r{clampTo(std::floor(x0 * sx) - 1, frame.width), clampTo(std::floor(y0 * sy) - 1, frame.height),
                clampTo(std::ceil(x1 * sx) + 1, frame.width), clampTo(std::ceil(y1 * sy) + 1, frame.height)};
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, frame.width), r.y1 = std::min(r.y1, frame.height);
    return r;
}

bool cuttable(const Vertex* c) {
    // Upright, its texture laid on it without a twist (opposite sides alike), one colour.
    const auto sameColour = [](const Vertex& a, const Vertex& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return upright(c) && c[0].u + c[2].u == c[1].u + c[3].u && c[0].v + c[2].v == c[1].v + c[3].v &&
           sameColour(c[0], c[1]) && sameColour(c[0], c[2]) && sameColour(c[0], c[3]) && std::isfinite(c[0].x) &&
           std::isfinite(c[0].y) && std::isfinite(c[2].x) && std::isfinite(c[2].y);
}

bool cutQuad(const Vertex* c, const PixelRect& r, Vertex* piece, const PixelMapping& on) {
    const float sx = on.sx(), sy = on.sy();
    const float x0 = float(r.x0) / sx, x1 = float(r.x1) / sx, y0 = float(r.y0) / sy, y1 = float(r.y1) / sy;
    const float dx = c[1].x - c[0].x, dy = c[3].y - c[0].y;
    if (dx == 0 || dy == 0) return false;
    // Each corner moved into the block, and its texture coordinates along with it (the quad's
    // two triangles map the texture alike, so the piece shows the same texels at each pixel).
    for (int i = 0; i < 4; ++i) {
        piece[i] = c[i];
        const float x = std::clamp(c[i].x, x0, x1), y = std::clamp(c[i].y, y0, y1);
        if (x == c[i].x && y == c[i].y) continue;
        const float t = (x - c[0].x) / dx, s = (y - c[0].y) / dy;
        piece[i].x = x;
        piece[i].y = y;
        piece[i].u = c[0].u + t * (c[1].u - c[0].u) + s * (c[3].u - c[0].u);
        piece[i].v = c[0].v + t * (c[1].v - c[0].v) + s * (c[3].v - c[0].v);
    }
    return piece[0].x != piece[1].x && piece[0].y != piece[3].y;
}

PixelRect paintedPixels(const OpaqueTexels& t, BlendMode blend, const Vertex* c, const PixelMapping& on) {
    if (blend != BlendMode::Alpha || (!t.all && t.block.empty())) return {};
    for (int i = 0; i < 4; ++i)
        if (c[i].a != 255) return {};
    if (!upright(c)) return {};
    const float sx = on.sx(), sy = on.sy();
    PixelRect r;
    if (t.all) {
        // An opaque texture (clamped at its edges: filtering keeps it opaque) paints every pixel
        // whose centre lies inside the quad.
        const auto inside = [](float lo, float hi, int limit, int& a, int& b) {
            a = int(std::clamp(std::ceil(lo - 0.5f), 0.0f, float(limit)));
            b = int(std::clamp(std::ceil(hi - 0.5f), 0.0f, float(limit)));
        };
        inside(std::min(c[0].x, c[1].x) * sx, std::max(c[0].x, c[1].x) * sx, on.width, r.x0, r.x1);
        inside(std::min(c[0].y, c[3].y) * sy, std::max(c[0].y, c[3].y) * sy, on.height, r.y0, r.y1);
        return r.empty() ? PixelRect{} : r;
    }
    // Otherwise its opaque block, laid along the quad's sides.
    if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[3].u || c[1].u != c[2].u) return {};
    const float du = c[1].u - c[0].u, dv = c[3].v - c[0].v;
    if (du == 0 || dv == 0) return {};
    // The opaque texels, one in from each side (filtering reads half a texel around a sample),
    // within what the quad shows of its texture.
    const float w = float(t.width), h = float(t.height);
    const float u0 = std::max((float(t.block.x0) + 1) / w, std::min(c[0].u, c[1].u));
    const float u1 = std::min((float(t.block.x1) - 1) / w, std::max(c[0].u, c[1].u));
    const float v0 = std::max((float(t.block.y0) + 1) / h, std::min(c[0].v, c[3].v));
    const float v1 = std::min((float(t.block.y1) - 1) / h, std::max(c[0].v, c[3].v));
    if (!(u0 < u1 && v0 < v1)) return {};
    // Onto the target, and the pixels whose centres lie inside, less one on each side.
    const float xa = (c[0].x + (u0 - c[0].u) * (c[1].x - c[0].x) / du) * sx;
    const float xb = (c[0].x + (u1 - c[0].u) * (c[1].x - c[0].x) / du) * sx;
    const float ya = (c[0].y + (v0 - c[0].v) * (c[3].y - c[0].y) / dv) * sy;
    const float yb = (c[0].y + (v1 - c[0].v) * (c[3].y - c[0].y) / dv) * sy;
    if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return {};
    const auto inside = [](float lo, float hi, int limit, int& a, int& b) {
        a = int(std::clamp(std::ceil(lo - 0.5f) + 1, 0.0f, float(limit)));
        b = int(std::clamp(std::floor(hi - 0.5f), 0.0f, float(limit)));  // past the last centre inside, less one
    };
    inside(std::min(xa, xb), std::max(xa, xb), on.width, r.x0, r.x1);
    inside(std::min(ya, yb), std::max(ya, yb), on.height, r.y0, r.y1);
    return r.empty() ? PixelRect{} : r;
}

}  // namespace gg::gl
