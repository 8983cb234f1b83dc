// Mouse and touch positions reach the game as design points whatever the window's size or
// shape, through the mapping the window uses.

#include <gtest/gtest.h>

#include "gg/View.h"
#include "gg/desktop/PointerMapping.h"

namespace {

// ExactFit stretches each axis on its own, so the design frame covers the whole drawable even at
// 1200 x 400, and a fraction of the window gives the same design point at any shape.
gg::View designView(gg::Size drawable) {
    gg::View view("test", drawable);
    view.setDesignResolutionSize(768, 1024, gg::ResolutionPolicy::ExactFit);
    return view;
}

TEST(PointerMapping, WindowPointsMapOntoTheDesignFrameForAnySize) {
    struct Case {
        const char* what;
        gg::Size window;    // points
        gg::Size drawable;  // pixels
    };
    // Only the last case has two pixels to a point, so a mapping that mixed up window and drawable
    // sizes would show there alone.
    const Case cases[] = {
        {"design size", {768, 1024}, {768, 1024}},
        {"default window, smaller", {576, 768}, {576, 768}},
        {"larger", {1536, 2048}, {1536, 2048}},
        {"wide", {1200, 400}, {1200, 400}},
        {"narrow and tall", {200, 900}, {200, 900}},
        {"high-density display", {384, 512}, {768, 1024}},
    };
    struct Probe {
        gg::Vec2 fraction;  // of the window, from the top-left
        gg::Vec2 design;
    };
    // Design y runs up from the bottom while fractions run down: (0.25, 0.75) gives 0.25 * 768 =
    // 192 and (1 - 0.75) * 1024 = 256.
    const Probe probes[] = {
        {{0, 0}, {0, 1024}}, {{1, 1}, {768, 0}}, {{0.5f, 0.5f}, {384, 512}}, {{0.25f, 0.75f}, {192, 256}},
        {{680.0f / 768, 1 - 560.0f / 1024}, {680, 560}},
    };
    for (const Case& c : cases) {
        const gg::View view = designView(c.drawable);
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << p.fraction.x << "," << p.fraction.y);
            const gg::Vec2 mouse{p.fraction.x * c.window.width, p.fraction.y * c.window.height};
            const gg::Vec2 d = gg::desktop::mouseToDesign(view, mouse, c.window);
            EXPECT_NEAR(d.x, p.design.x, 0.01);
            EXPECT_NEAR(d.y, p.design.y, 0.01);
            // A finger position is already a fraction, so no window size is passed, yet it must
            // land where the mouse does.
            const gg::Vec2 f = gg::desktop::fingerToDesign(view, p.fraction);
            EXPECT_NEAR(f.x, p.design.x, 0.01);
            EXPECT_NEAR(f.y, p.design.y, 0.01);
        }
    }
}

}  // namespace
