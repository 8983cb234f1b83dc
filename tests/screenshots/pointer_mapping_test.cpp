// Mouse and touch positions reach the game as design points whatever the window's size or
// shape, through the mapping the window uses: the frame over all of a window of 3:4 or
// narrower, between bars in a wider one, where a point on a bar is not on the frame.

#include <gtest/gtest.h>

#include "gg/View.h"
#include "gg/desktop/FrameArea.h"
#include "gg/desktop/PointerMapping.h"

namespace {

// Checks two steps of pointer input in turn: where the design frame lies in a drawable, and how a
// pointer position inside or outside that area becomes a design point. The mapping tests take
// their area from frameArea and give a view its size, so an error in the first step shows up in
// the second as well. Mouse positions go in as window points and finger positions as fractions of
// the drawable, and both must land on the same design point.
constexpr gg::Size kDesign{768, 1024};

TEST(FrameArea, FillsWindowsUpToThreeByFourAndLetterboxesWiderOnes) {
    struct Case {
        const char* what;
        gg::Size drawable;
        gg::desktop::FrameArea area;
    };
    // In a wider drawable the width is height * 768 / 1024 and the bars share the rest: 720 high
    // gives 540, and (1280 - 540) / 2 = 370. Results are whole pixels: the sliver's 0.75 becomes 1
    // and its offset of 499.5 becomes 499.
    const Case cases[] = {
        {"the design size", {768, 1024}, {0, 0, 768, 1024}},
        {"a phone upright, narrower", {1080, 1920}, {0, 0, 1080, 1920}},
        {"a desktop window, wider", {1280, 720}, {370, 0, 540, 720}},
        {"an odd width", {601, 300}, {188, 0, 225, 300}},
        {"a sliver", {1000, 1}, {499, 0, 1, 1}},
        {"nothing", {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gg::desktop::frameArea(c.drawable, kDesign), c.area);
    }
}

TEST(PointerMapping, WindowPointsMapOntoTheDesignFrameForAnySize) {
    struct Case {
        const char* what;
        gg::Size window;    // points
        gg::Size drawable;  // pixels
    };
    const Case cases[] = {
        {"design size", {768, 1024}, {768, 1024}},
        {"default window, smaller", {576, 768}, {576, 768}},
        {"larger", {1536, 2048}, {1536, 2048}},
        {"wide", {1200, 400}, {1200, 400}},
        {"narrow and tall", {200, 900}, {200, 900}},
        {"high-density display", {384, 512}, {768, 1024}},
        {"high-density and wide", {640, 240}, {1280, 480}},
    };
    struct Probe {
        gg::Vec2 fraction;  // of the frame, from its top-left
        gg::Vec2 design;
    };
    // Fractions run down from the top and design y runs up from the bottom, so 0.75 down is 1024 *
    // (1 - 0.75) = 256. The probe at (1, 1) holds the far edges to be still on the frame.
    const Probe probes[] = {
        {{0, 0}, {0, 1024}}, {{1, 1}, {768, 0}}, {{0.5f, 0.5f}, {384, 512}}, {{0.25f, 0.75f}, {192, 256}},
        {{680.0f / 768, 1 - 560.0f / 1024}, {680, 560}},
    };
    for (const Case& c : cases) {
        const gg::desktop::FrameArea area = gg::desktop::frameArea(c.drawable, kDesign);
        gg::View view("test", area.size());
        view.setDesignResolutionSize(kDesign.width, kDesign.height, gg::ResolutionPolicy::ExactFit);
        // Pixels per point, 768 / 384 = 2 on the high-density display. It is taken from the widths
        // alone, so each case must scale both sides alike.
        const float perPoint = c.drawable.width / c.window.width;
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << p.fraction.x << "," << p.fraction.y);
            const gg::Vec2 pixel{area.x + p.fraction.x * area.width, area.y + p.fraction.y * area.height};
            const gg::desktop::PointerAt m =
                gg::desktop::mouseToDesign(view, area, {pixel.x / perPoint, pixel.y / perPoint}, c.window, c.drawable);
            EXPECT_TRUE(m.onFrame);
            EXPECT_NEAR(m.design.x, p.design.x, 0.01);
            EXPECT_NEAR(m.design.y, p.design.y, 0.01);
            // A finger's fractions span the whole drawable, bars included, not just the frame.
            const gg::desktop::PointerAt f = gg::desktop::fingerToDesign(
                view, area, {pixel.x / c.drawable.width, pixel.y / c.drawable.height}, c.drawable);
            EXPECT_TRUE(f.onFrame);
            EXPECT_NEAR(f.design.x, p.design.x, 0.01);
            EXPECT_NEAR(f.design.y, p.design.y, 0.01);
        }
    }
}

TEST(PointerMapping, APointOnABarIsOffTheFrameAtTheNearestEdge) {
    const gg::Size drawable{1280, 720};
    const gg::desktop::FrameArea area = gg::desktop::frameArea(drawable, kDesign);  // x 370..910
    gg::View view("test", area.size());
    view.setDesignResolutionSize(kDesign.width, kDesign.height, gg::ResolutionPolicy::ExactFit);
    // x 100 lies left of the frame's 370 and is held at design x 0, while y 360 of 720 still maps
    // to 512.
    const gg::desktop::PointerAt left = gg::desktop::mouseToDesign(view, area, {100, 360}, drawable, drawable);
    EXPECT_FALSE(left.onFrame);
    EXPECT_NEAR(left.design.x, 0, 0.01);
    EXPECT_NEAR(left.design.y, 512, 0.01);
    // 0.99 * 1280 = 1267.2 lies beyond 910, so x is held at 768; y 0 is the top, design 1024.
    const gg::desktop::PointerAt right = gg::desktop::fingerToDesign(view, area, {0.99f, 0}, drawable);
    EXPECT_FALSE(right.onFrame);
    EXPECT_NEAR(right.design.x, 768, 0.01);
    EXPECT_NEAR(right.design.y, 1024, 0.01);
}

}  // namespace
