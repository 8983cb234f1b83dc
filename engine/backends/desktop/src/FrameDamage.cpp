#include "gg/desktop/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gg::desktop {
namespace {

bool sameQuad(const DrawnFrame::Quad& a, const DrawnFrame::Quad& b) {
    return a.content == b.content && a.blend == b.blend && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

/// A number for a quad that equal quads share, to compare many pairs cheaply.
uint64_t quadHash(const DrawnFrame::Quad& q) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(&q.content, sizeof q.content);
    mix(&q.blend, sizeof q.blend);
    mix(q.corners, sizeof q.corners);
    return h;
}

// Pairs of quads the alignment below compares at most: its table holds one 16-bit length per
// pair, small enough to come and go with each frame.
constexpr size_t kMaxAlignedPairs = size_t(1) << 15;

/// Marks the quads of a and of b outside a longest run both draw in the same order (the quads
/// kept, dropped or added between two frames), or returns false when the runs are too long to
/// compare pair by pair.
bool markUnaligned(const DrawnFrame::Quad* a, size_t n, const DrawnFrame::Quad* b, size_t m, std::vector<char>& outA,
                   std::vector<char>& outB) {
    if (n * m > kMaxAlignedPairs) return false;
    std::vector<uint64_t> ha(n), hb(m);
    for (size_t i = 0; i < n; ++i) ha[i] = quadHash(a[i]);
    for (size_t j = 0; j < m; ++j) hb[j] = quadHash(b[j]);
    const auto same = [&](size_t i, size_t j) { return ha[i] == hb[j] && sameQuad(a[i], b[j]); };
    // common[i][j]: how many quads a[i..n) and b[j..m) have in common, in order.
    const size_t w = m + 1;
    std::vector<uint16_t> common((n + 1) * w, 0);
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i * w + j] = same(i, j) ? uint16_t(common[(i + 1) * w + j + 1] + 1)
                                           : std::max(common[(i + 1) * w + j], common[i * w + j + 1]);
    outA.assign(n, 1);
    outB.assign(m, 1);
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (same(i, j)) {
            outA[i++] = 0, outB[j++] = 0;
        } else if (common[(i + 1) * w + j] >= common[i * w + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return true;
}

/// The pixels two blocks' union holds beyond theirs (counted twice where they overlap).
long long growth(const PixelRect& a, const PixelRect& b) { return unite(a, b).area() - a.area() - b.area(); }

/// Blocks of damage: a block whose union with another grows by at most joinArea pixels joins
/// it; past the limit the two whose union grows least join. Blocks may overlap: two that
/// cross (a bar across a bar, bubbles scattered over a face) would otherwise join into the box
/// around both, most of it unchanged.
class DamageSet {
public:
    DamageSet(size_t maxRects, long long joinArea) : max_(std::max<size_t>(1, maxRects)), joinArea_(joinArea) {}

    void add(PixelRect r) {
        if (r.empty()) return;
        // A block already holding it, the common case for a scene that moves little.
        for (const PixelRect& b : rects_)
            if (b.x0 <= r.x0 && b.y0 <= r.y0 && r.x1 <= b.x1 && r.y1 <= b.y1) return;
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < rects_.size(); ++i)
                if (growth(rects_[i], r) <= joinArea_) {
                    r = unite(r, rects_[i]);
                    rects_.erase(rects_.begin() + ptrdiff_t(i));
                    joined = true;
                    break;
                }
        }
        rects_.push_back(r);
        while (rects_.size() > max_) joinCheapestPair();
    }

    [[nodiscard]] std::vector<PixelRect> take() { return std::move(rects_); }

private:
    void joinCheapestPair() {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long g = growth(rects_[i], rects_[j]);
                if (best < 0 || g < best) best = g, bi = i, bj = j;
            }
        rects_[bi] = unite(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + ptrdiff_t(bj));
        // The joined block may now be worth joining with another.
        std::vector<PixelRect> again = std::move(rects_);
        rects_.clear();
        for (const PixelRect& r : again) add(r);
    }

    size_t max_;
    long long joinArea_;
    std::vector<PixelRect> rects_;
};

}  // namespace

PixelRect quadPixels(const DrawnFrame& frame, const DrawnFrame::Quad& quad) {
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (frame.space.width <= 0 || frame.space.height <= 0) return whole;
    const float sx = float(frame.width) / frame.space.width, sy = float(frame.height) / frame.space.height;
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const Vertex& c : quad.corners) {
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

std::vector<PixelRect> frameDamage(const DrawnFrame& before, const DrawnFrame& after, size_t maxRects,
                                   const std::vector<PixelRect>& alsoChanged, long long joinArea) {
    const PixelRect whole{0, 0, after.width, after.height};
    if (before.width != after.width || before.height != after.height || before.space.width != after.space.width ||
        before.space.height != after.space.height)
        return whole.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{whole};

    // The quads both frames start and end with are the same: only those between can differ.
    const auto& a = before.quads;
    const auto& b = after.quads;
    size_t head = 0;
    while (head < a.size() && head < b.size() && sameQuad(a[head], b[head])) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && sameQuad(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    const size_t aEnd = a.size() - tail, bEnd = b.size() - tail;

    DamageSet damage(maxRects, joinArea);
    for (const PixelRect& r : alsoChanged) damage.add(r);
    if (aEnd - head == bEnd - head) {
        // As many quads in both middles: a quad the same at its place covers the same pixels
        // in the same order, so only the places that differ count.
        for (size_t i = head; i < aEnd; ++i)
            if (!sameQuad(a[i], b[i])) {
                damage.add(quadPixels(before, a[i]));
                damage.add(quadPixels(after, b[i]));
            }
    } else if (std::vector<char> changedA, changedB;
               markUnaligned(a.data() + head, aEnd - head, b.data() + head, bEnd - head, changedA, changedB)) {
        // Quads came or went (a bubble born, a sparkle gone): a pixel that none of those and
        // none of the quads changed in place covers is covered by the same quads in the same
        // order in both frames.
        for (size_t i = head; i < aEnd; ++i)
            if (changedA[i - head]) damage.add(quadPixels(before, a[i]));
        for (size_t i = head; i < bEnd; ++i)
            if (changedB[i - head]) damage.add(quadPixels(after, b[i]));
    } else {
        for (size_t i = head; i < aEnd; ++i) damage.add(quadPixels(before, a[i]));
        for (size_t i = head; i < bEnd; ++i) damage.add(quadPixels(after, b[i]));
    }
    return damage.take();
}

}  // namespace gg::desktop
