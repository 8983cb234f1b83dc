// The golden comparison: what counts as the same screenshot, and the diff picture.

#include <gtest/gtest.h>

#include "ImageCompare.h"

namespace {

// Every byte gets v, alpha included, so grey(40, 25, 100) holds 4000 bytes of 100 and a grey of 0
// is fully transparent.
gg::Image grey(int w, int h, uint8_t v) {
    gg::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h) * 4, v);
    return img;
}

// 1000 pixels: the default tolerance allows 5 of them to differ by more than 8.
TEST(ImageCompare, ChannelAndPixelShareTolerances) {
    struct Case {
        const char* what;
        int changedPixels;
        int delta;
        int channel;  // which channel changes (3 = alpha)
        bool matches;
    };
    const Case cases[] = {
        {"identical", 0, 0, 0, true},
        {"every pixel off by the channel tolerance", 1000, 8, 1, true},
        {"5 pixels beyond it (0.5%)", 5, 9, 2, true},
        {"6 pixels beyond it", 6, 9, 0, false},
        {"alpha counts too", 6, 40, 3, false},
    };
    const gg::Image expected = grey(40, 25, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gg::Image actual = expected;
        // One channel moves in each changed pixel, from the first pixel on. The sum has to fit a
        // byte, or it would wrap and the difference would no longer be delta; the largest here is
        // 100 + 40 = 140.
        for (int i = 0; i < c.changedPixels; ++i) actual.pixels[size_t(i) * 4 + size_t(c.channel)] += uint8_t(c.delta);
        const ggshot::Comparison r = ggshot::compareImages(actual, expected);
        EXPECT_EQ(r.matches, c.matches) << r.summary();
        // The largest difference is reported whether or not the images match: 8 for the case at
        // the tolerance, 0 for identical images.
        EXPECT_EQ(r.maxChannelDiff, c.delta);
    }
}

TEST(ImageCompare, SizeMismatchNeverMatches) {
    // Both images hold 800 bytes, so only width and height tell them apart.
    EXPECT_FALSE(ggshot::compareImages(grey(10, 20, 0), grey(20, 10, 0)).matches);
    gg::Image shortBuffer = grey(10, 10, 0);
    // Three pixels of data remain while the size still says 100.
    shortBuffer.pixels.resize(12);
    EXPECT_FALSE(ggshot::compareImages(shortBuffer, grey(10, 10, 0)).matches);
    EXPECT_FALSE(ggshot::compareImages(grey(10, 10, 0), shortBuffer).matches);
}

TEST(ImageCompare, DiffMarksDifferingPixelsInRed) {
    const gg::Image expected = grey(3, 1, 90);
    gg::Image actual = expected;
    actual.pixels[4] = 200;  // the middle pixel's red
    const ggshot::Comparison r = ggshot::compareImages(actual, expected);
    // Asserted, as the slices below would run past a shorter buffer.
    ASSERT_EQ(r.diff.pixels.size(), 12u);
    EXPECT_EQ(r.differing, 1u);
    const std::vector<uint8_t> red{255, 0, 0, 255}, dim{30, 30, 30, 255};
    EXPECT_EQ(std::vector<uint8_t>(r.diff.pixels.begin() + 4, r.diff.pixels.begin() + 8), red);
    EXPECT_EQ(std::vector<uint8_t>(r.diff.pixels.begin(), r.diff.pixels.begin() + 4), dim);
}

}  // namespace
