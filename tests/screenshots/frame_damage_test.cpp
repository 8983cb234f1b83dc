// Which target pixels a frame redraws when the renderer keeps the frame before: everything a
// changed quad covered or covers, a pixel wider, and nothing that is the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <tuple>
#include <vector>

#include "gg/desktop/FrameDamage.h"

namespace gg::desktop {
void PrintTo(const PixelRect& r, std::ostream* os) { *os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")"; }
}  // namespace gg::desktop

namespace {

using gg::desktop::DrawnFrame;
using gg::desktop::frameDamage;
using gg::desktop::PixelRect;

DrawnFrame::Quad box(float x0, float y0, float x1, float y1, uint64_t content = 1, uint8_t alpha = 255) {
    DrawnFrame::Quad q;
    q.content = content;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) q.corners[i] = {xs[i], ys[i], 0, 0, alpha, alpha, alpha, alpha};
    return q;
}

/// A 100 x 80 target showing a design frame of the same size.
DrawnFrame frame(std::vector<DrawnFrame::Quad> quads) { return DrawnFrame{std::move(quads), {100, 80}, 100, 80}; }

/// The blocks in a fixed order (their order carries no meaning).
std::vector<PixelRect> sorted(std::vector<PixelRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
    });
    return rects;
}

const DrawnFrame::Quad kBackground = box(0, 0, 100, 80, 7);

TEST(FrameDamage, OnlyWhatChangedIsRedrawn) {
    const PixelRect whole{0, 0, 100, 80};
    struct Case {
        const char* what;
        DrawnFrame before, after;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"the same", frame({kBackground, box(10, 10, 20, 20)}), frame({kBackground, box(10, 10, 20, 20)}), {}},
        {"moved a little: one block over both places", frame({kBackground, box(10, 10, 20, 20)}),
         frame({kBackground, box(15, 10, 25, 20)}), {{9, 9, 26, 21}}},
        {"faded", frame({kBackground, box(10, 10, 20, 20)}), frame({kBackground, box(10, 10, 20, 20, 1, 128)}),
         {{9, 9, 21, 21}}},
        {"its texture's pixels changed", frame({kBackground, box(10, 10, 20, 20, 1)}),
         frame({kBackground, box(10, 10, 20, 20, 2)}), {{9, 9, 21, 21}}},
        {"one of three gone: the others stay", frame({kBackground, box(10, 10, 20, 20), box(60, 50, 70, 60)}),
         frame({kBackground, box(60, 50, 70, 60)}), {{9, 9, 21, 21}}},
        {"one added under another", frame({kBackground, box(60, 50, 70, 60)}),
         frame({kBackground, box(10, 10, 20, 20), box(60, 50, 70, 60)}), {{9, 9, 21, 21}}},
        {"crossing bars faded: two blocks, not the box around both",
         frame({kBackground, box(10, 38, 90, 42), box(48, 5, 52, 75)}),
         frame({kBackground, box(10, 38, 90, 42, 1, 128), box(48, 5, 52, 75, 1, 128)}),
         {{9, 37, 91, 43}, {47, 4, 53, 76}}},
        {"a sprite moved and another gone: those drawn between stay",
         frame({kBackground, box(10, 10, 14, 14), box(30, 30, 60, 60, 3), box(70, 10, 90, 20, 4), box(80, 60, 84, 64)}),
         frame({kBackground, box(11, 10, 15, 14), box(30, 30, 60, 60, 3), box(70, 10, 90, 20, 4)}),
         {{9, 9, 16, 15}, {79, 59, 85, 65}}},
        {"far apart: two blocks", frame({kBackground, box(0, 0, 4, 4), box(90, 70, 94, 74)}),
         frame({kBackground, box(1, 0, 5, 4), box(91, 70, 95, 74)}), {{0, 0, 6, 5}, {89, 69, 96, 75}}},
        {"half a pixel: rounded outwards", frame({kBackground, box(10.5f, 10.5f, 20.5f, 20.5f)}), frame({kBackground}),
         {{9, 9, 22, 22}}},
        {"off the target: nothing to redraw", frame({kBackground, box(200, 10, 220, 20)}),
         frame({kBackground, box(210, 10, 230, 20)}), {}},
        {"a corner not a number: all of it", frame({kBackground}),
         frame({kBackground, box(std::numeric_limits<float>::quiet_NaN(), 0, 5, 5)}), {whole}},
        {"another design size: all of it", frame({kBackground}), DrawnFrame{{kBackground}, {200, 160}, 100, 80},
         {whole}},
        {"another target size: all of the new one", frame({kBackground}), DrawnFrame{{kBackground}, {100, 80}, 50, 40},
         {{0, 0, 50, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sorted(frameDamage(c.before, c.after, 4)), c.expected);
    }
}

// Past the limit of blocks the nearest ones join, and so do blocks cheaper drawn as one;
// blocks drawn over a frame (an overlay) are redrawn in the next one even when its quads are
// the same.
TEST(FrameDamage, BlocksJoinPastTheLimitAndOverlaysCount) {
    const DrawnFrame before = frame({kBackground, box(0, 0, 4, 4), box(50, 0, 54, 4), box(90, 70, 94, 74)});
    const DrawnFrame after = frame({kBackground, box(1, 0, 5, 4), box(51, 0, 55, 4), box(91, 70, 95, 74)});
    EXPECT_EQ(frameDamage(before, after, 3).size(), 3u);
    // The two on the bottom row join; the one in the far corner stays alone.
    EXPECT_EQ(sorted(frameDamage(before, after, 2)), (std::vector<PixelRect>{{0, 0, 56, 5}, {89, 69, 96, 75}}));
    EXPECT_EQ(frameDamage(before, after, 1), (std::vector<PixelRect>{{0, 0, 96, 75}}));
    // Within the limit, two blocks join when their union costs at most joinArea pixels more:
    // [0,0 - 6,5) and [49,0 - 56,5) hold 65 pixels, their union 280.
    EXPECT_EQ(sorted(frameDamage(before, after, 8, {}, 215)), (std::vector<PixelRect>{{0, 0, 56, 5}, {89, 69, 96, 75}}));
    EXPECT_EQ(frameDamage(before, after, 8, {}, 214).size(), 3u);

    const std::vector<PixelRect> overlay = {{30, 30, 40, 40}};
    EXPECT_EQ(frameDamage(before, before, 4, overlay), overlay);
}

}  // namespace
