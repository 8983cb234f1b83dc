// The least any drawer must do for a frame written down by bench_window (its quads file): the
// pixels it must shade and the draw calls it must make, beside what the peers do (every quad
// shaded whole, one draw call per run of one page and blend mode).
//
//   bench_frame_bound QUADS ASSET_DIR [--quads]
//
// A pixel must be shaded once where the frame there ends up under an opaque picture (the last
// opaque sample at that pixel, and every picture drawn on it later that is not clear there); a
// pixel under no opaque sample takes every picture that is not clear there. Samples are taken as
// a GPU takes them: at each pixel centre the quad's two triangles cover (0-1-2 and 2-3-0),
// filtered between the four nearest texels of the picture, clamped at its edges, times the
// quad's colour. A sample is clear where all its components are 0 (it leaves the pixel as it
// was) and opaque where it is drawn in alpha blending at full opacity from texels all opaque.
// The draw calls: one per run of quads of one blend mode in drawing order (a change of blend
// mode needs a call of its own; one set of pages holds every picture). --quads prints each
// quad's share: its pixels, those hidden by later opaque samples, those clear, those it must
// shade.

#include <array>
#include <cstdio>
#include <map>

#include "WindowBench.h"

namespace {

using namespace windowbench;

struct Sample {
    bool clear, opaque;
};

/// The sample of picture at texel position (s, t) (texels from the top-left corner), tinted.
Sample sample(const gg::Image& picture, float s, float t, const QuadLine& q) {
    const float fs = s - 0.5f, ft = t - 0.5f;
    const int s0 = int(std::floor(fs)), t0 = int(std::floor(ft));
    const float ws = fs - float(s0), wt = ft - float(t0);
    bool any = false, all = true;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const float w = (dx ? ws : 1 - ws) * (dy ? wt : 1 - wt);
            if (w <= 0) continue;
            const int x = std::clamp(s0 + dx, 0, picture.width - 1), y = std::clamp(t0 + dy, 0, picture.height - 1);
            const uint8_t* p = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
            any = any || (p[0] | p[1] | p[2] | p[3]) != 0;
            all = all && p[3] == 255;
        }
    const bool tintClear = q.additive ? (q.r | q.g | q.b) == 0 : (q.r | q.g | q.b | q.a) == 0;
    return {!any || tintClear, all && !q.additive && q.a == 255};
}

/// Calls at(x, y, s, t) for each pixel centre the quad's triangles cover, with the texel
/// position there.
template <typename At>
void rasterise(const QuadLine& q, At at) {
    // Texel positions at the corners: bottom-left, bottom-right, top-right, top-left.
    const float us[4] = {q.px, q.px + q.pw, q.px + q.pw, q.px}, vs[4] = {q.py + q.ph, q.py + q.ph, q.py, q.py};
    const int tris[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (const auto& tri : tris) {
        const float ax = q.x[tri[0]], ay = q.y[tri[0]], bx = q.x[tri[1]], by = q.y[tri[1]], cx = q.x[tri[2]], cy = q.y[tri[2]];
        const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (area == 0 || !std::isfinite(area)) continue;
        const int x0 = std::max(0, int(std::floor(std::min({ax, bx, cx})))), x1 = std::min(kWidth, int(std::ceil(std::max({ax, bx, cx}))));
        const int y0 = std::max(0, int(std::floor(std::min({ay, by, cy})))), y1 = std::min(kHeight, int(std::ceil(std::max({ay, by, cy}))));
        // An edge owns the pixel centres on it when it is a left or a top edge (the rule that
        // keeps two triangles sharing an edge from both taking a centre on it).
        const auto edge = [&](float px, float py, float qx, float qy, float x, float y) {
            const float e = ((qx - px) * (y - py) - (qy - py) * (x - px)) * (area > 0 ? 1.0f : -1.0f);
            if (e != 0) return e > 0;
            const float dx = (qx - px) * (area > 0 ? 1.0f : -1.0f), dy = (qy - py) * (area > 0 ? 1.0f : -1.0f);
            return dy < 0 || (dy == 0 && dx > 0);
        };
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                if (!edge(ax, ay, bx, by, px, py) || !edge(bx, by, cx, cy, px, py) || !edge(cx, cy, ax, ay, px, py)) continue;
                const float wb = ((px - ax) * (cy - ay) - (py - ay) * (cx - ax)) / area;
                const float wc = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / area;
                const float wa = 1 - wb - wc;
                at(x, y, wa * us[tri[0]] + wb * us[tri[1]] + wc * us[tri[2]], wa * vs[tri[0]] + wb * vs[tri[1]] + wc * vs[tri[2]]);
            }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return std::fprintf(stderr, "usage: bench_frame_bound QUADS ASSET_DIR [--quads]\n"), 2;
    const std::vector<QuadLine> quads = readQuads(argv[1]);
    const std::string assetDir = argv[2];
    const bool perQuad = argc > 3 && std::string(argv[3]) == "--quads";
    gg::Image white;
    white.width = white.height = 1;
    white.pixels.assign(4, 255);
    std::map<std::string, gg::Image> pictures;
    for (const QuadLine& q : quads)
        if (!q.plain() && !pictures.count(q.picture)) {
            std::optional<gg::Image> img = gg::Image::loadPng(assetDir + "/" + q.picture);
            if (!img) return std::fprintf(stderr, "cannot read %s\n", q.picture.c_str()), 1;
            pictures[q.picture] = std::move(*img);
        }
    // From the last quad to the first: a pixel under an opaque sample takes nothing drawn before.
    std::vector<uint8_t> covered(size_t(kWidth) * kHeight, 0);
    struct Share {
        long long whole = 0, hidden = 0, clear = 0, shaded = 0;
    };
    std::vector<Share> shares(quads.size());
    for (size_t i = quads.size(); i-- > 0;) {
        const QuadLine& q = quads[i];
        const gg::Image& picture = q.plain() ? white : pictures[q.picture];
        // A plain quad's texel position: anywhere on its one white texel.
        QuadLine laid = q;
        if (q.plain()) laid.px = laid.py = 0, laid.pw = laid.ph = 1;
        Share& share = shares[i];
        std::vector<std::pair<size_t, bool>> opaque;  // marked after the quad: its two triangles do not overlap
        rasterise(laid, [&](int x, int y, float s, float t) {
            ++share.whole;
            const size_t at = size_t(y) * kWidth + size_t(x);
            if (covered[at]) return void(++share.hidden);
            const Sample sm = sample(picture, s, t, q);
            if (sm.clear) return void(++share.clear);
            ++share.shaded;
            if (sm.opaque) opaque.push_back({at, true});
        });
        for (const auto& [at, yes] : opaque) covered[at] = yes;
    }
    Share total;
    for (const Share& s : shares) total.whole += s.whole, total.hidden += s.hidden, total.clear += s.clear, total.shaded += s.shaded;
    int runs = 0;
    for (size_t i = 0; i < quads.size(); ++i) runs += i == 0 || quads[i].additive != quads[i - 1].additive;
    const double screen = double(kWidth) * kHeight;
    if (perQuad) {
        std::printf("%-4s %-28s %9s %9s %9s %9s\n", "quad", "picture", "pixels", "hidden", "clear", "shaded");
        for (size_t i = 0; i < quads.size(); ++i)
            std::printf("%-4zu %-28.28s %9lld %9lld %9lld %9lld\n", i, quads[i].picture.c_str(), shares[i].whole, shares[i].hidden,
                        shares[i].clear, shares[i].shaded);
    }
    std::printf("quads=%zu peers_pixels=%lld (%.3f screens) bound_pixels=%lld (%.3f screens, %.3f of the peers) covered=%.3f bound_draws=%d\n",
                quads.size(), total.whole, double(total.whole) / screen, total.shaded, double(total.shaded) / screen,
                total.whole ? double(total.shaded) / double(total.whole) : 0.0,
                double(std::count(covered.begin(), covered.end(), 1)) / screen, runs);
    return 0;
}
