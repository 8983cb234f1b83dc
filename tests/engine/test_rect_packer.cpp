// The atlas pages' packer: rectangles go as high up as they fit, room beneath a tall one stays
// usable, let-go room is filled again, and nothing ever overlaps or leaves the area.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gg/TextureAtlas.h"

namespace {

struct Placed {
    int x, y, w, h;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RectPacker, FillsTheRoomBeneathATallRectangleAndWhatIsLetGo) {
    gg::RectPacker packer(2048, 2048);
    EXPECT_EQ(packer.insert(100, 300), (gg::AtlasSpot{0, 0}));
    EXPECT_EQ(packer.insert(1948, 50), (gg::AtlasSpot{100, 0}));
    EXPECT_EQ(packer.insert(2048, 10), (gg::AtlasSpot{0, 300}));  // wider than anything beside
    EXPECT_EQ(packer.insert(500, 200), (gg::AtlasSpot{100, 50}));  // beneath the wide one
    // Let go, its room takes the next rectangle that fits.
    packer.release({100, 50}, 500, 200);
    EXPECT_EQ(packer.insert(400, 150), (gg::AtlasSpot{100, 50}));
    // Nothing goes below a given row.
    EXPECT_EQ(packer.insert(2048, 100, 400), std::nullopt);
    EXPECT_EQ(packer.insert(2048, 90, 400), (gg::AtlasSpot{0, 310}));
    EXPECT_EQ(packer.insert(0, 5), std::nullopt);
    EXPECT_EQ(packer.insert(2049, 5), std::nullopt);
}

TEST(RectPacker, NeverOverlapsOrLeavesTheAreaWhileRectanglesComeAndGo) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> side(1, 300);
        gg::RectPacker packer(1024, 1024);
        std::vector<Placed> placed;
        for (int step = 0; step < 600; ++step) {
            if (!placed.empty() && random() % 3 == 0) {
                const size_t k = random() % placed.size();
                packer.release({placed[k].x, placed[k].y}, placed[k].w, placed[k].h);
                placed.erase(placed.begin() + ptrdiff_t(k));
                continue;
            }
            const int w = side(random), h = side(random);
            const std::optional<gg::AtlasSpot> at = packer.insert(w, h);
            if (!at) continue;
            const Placed p{at->x, at->y, w, h};
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + w <= 1024 && p.y + h <= 1024) << step;
            for (const Placed& q : placed) ASSERT_FALSE(overlap(p, q)) << step;
            placed.push_back(p);
        }
    }
}

}  // namespace
