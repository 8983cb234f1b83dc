// The OpenGL renderer on an offscreen ES 2 context, under both tunings: where quads land, which
// way textures face, how premultiplied colours blend, and how batches become draw calls.

#include <vector>

#include "RendererFixture.h"

namespace ggrender {
namespace {

// The design frame fills the whole target whatever its size or shape, origin bottom-left,
// and the image comes back top row first.
TEST_P(RendererTest, DesignFrameIsStretchedOverTheTargetWithTheOriginBottomLeft) {
    struct Case {
        Size target;
    };
    for (const Case c : {Case{{768, 1024}}, Case{{384, 512}}, Case{{300, 700}}, Case{{1000, 400}}}) {
        SCOPED_TRACE(testing::Message() << c.target.width << "x" << c.target.height);
        // A white quad over the bottom-left quarter of the 768 x 1024 design frame.
        const Image img = render(c.target, {768, 1024}, [](GlRenderer& r) {
            const auto q = quad(0, 0, 384, 512);
            r.drawQuads(0, BlendMode::Alpha, q.data(), 1);
        });
        ASSERT_EQ(img.width, int(c.target.width));
        ASSERT_EQ(img.height, int(c.target.height));
        const int w = img.width, h = img.height;
        EXPECT_THAT(at(img, 1, h - 2), IsRgba(kWhite));                  // bottom-left corner
        EXPECT_THAT(at(img, w / 2 - 2, h / 2 + 2), IsRgba(kWhite));      // just inside the quad's top-right
        EXPECT_THAT(at(img, w / 2 + 2, h / 2 + 2), IsRgba(kBlack));      // right of it
        EXPECT_THAT(at(img, w / 2 - 2, h / 2 - 2), IsRgba(kBlack));      // above it
        EXPECT_THAT(at(img, w - 1, 0), IsRgba(kBlack));                  // cleared to opaque black
    }
}

// v = 0 is the texture's top row, and edges are clamped: a two-row texture stretched over the
// frame is red at the top and blue at the bottom, with no wrap-around blending at the edges.
TEST_P(RendererTest, TexturesFaceUpAndClampAtTheEdges) {
    Image tex = solidImage(2, 2, {255, 0, 0, 255});
    for (int i = 8; i < 16; i += 4) tex.pixels[size_t(i)] = 0, tex.pixels[size_t(i + 2)] = 255;  // bottom row blue
    const Image img = render({64, 64}, {64, 64}, [&](GlRenderer& r) {
        const uint32_t t = r.createTexture(tex);
        const auto q = quad(0, 0, 64, 64);
        r.drawQuads(t, BlendMode::Alpha, q.data(), 1);
        r.destroyTexture(t);
    });
    EXPECT_THAT(at(img, 32, 0), IsRgba((Rgba{255, 0, 0, 255})));
    EXPECT_THAT(at(img, 32, 63), IsRgba((Rgba{0, 0, 255, 255})));
}

// Colours and textures are premultiplied: alpha blending is src + dst * (1 - src.a), additive
// is src + dst, and the vertex colour (tint times opacity) scales the texel.
TEST_P(RendererTest, PremultipliedBlending) {
    struct Case {
        const char* what;
        Rgba background;
        Rgba texel;
        Rgba vertex;
        BlendMode blend;
        Rgba expected;
    };
    const Case cases[] = {
        {"half-transparent red over white", kWhite, {128, 0, 0, 128}, kWhite, BlendMode::Alpha, {255, 127, 127, 255}},
        {"opaque texel at quarter opacity over black", kBlack, {200, 100, 40, 255}, {64, 64, 64, 64}, BlendMode::Alpha, {50, 25, 10, 255}},
        {"tinted green texel", kBlack, kWhite, {0, 255, 0, 255}, BlendMode::Alpha, {0, 255, 0, 255}},
        {"additive glow over grey", {0, 100, 0, 255}, {100, 0, 0, 100}, kWhite, BlendMode::Additive, {100, 100, 0, 255}},
        {"additive saturates", {200, 0, 0, 255}, {100, 0, 0, 100}, kWhite, BlendMode::Additive, {255, 0, 0, 255}},
        {"fully transparent texel leaves the background", {10, 20, 30, 255}, {0, 0, 0, 0}, kWhite, BlendMode::Alpha, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image img = render({16, 16}, {16, 16}, [&](GlRenderer& r) {
            const auto bg = quad(0, 0, 16, 16, c.background);
            r.drawQuads(0, BlendMode::Alpha, bg.data(), 1);
            const uint32_t t = r.createTexture(solidImage(4, 4, c.texel));
            const auto q = quad(0, 0, 16, 16, c.vertex);
            r.drawQuads(t, c.blend, q.data(), 1);
            r.destroyTexture(t);
        });
        EXPECT_THAT(at(img, 8, 8), IsRgba(c.expected));
    }
}

// Corners need not be axis-aligned: a quad rotated by 45 degrees covers its centre, not the
// corners of its bounding box.
TEST_P(RendererTest, RotatedQuadFillsItsDiamond) {
    const Image img = render({100, 100}, {100, 100}, [](GlRenderer& r) {
        const uint8_t w = 255;
        const Vertex q[4] = {{50, 10, 0, 1, w, w, w, w}, {90, 50, 1, 1, w, w, w, w}, {50, 90, 1, 0, w, w, w, w}, {10, 50, 0, 0, w, w, w, w}};
        r.drawQuads(0, BlendMode::Alpha, q, 1);
    });
    EXPECT_THAT(at(img, 50, 50), IsRgba(kWhite));
    EXPECT_THAT(at(img, 50, 12), IsRgba(kWhite));
    EXPECT_THAT(at(img, 15, 15), IsRgba(kBlack));
    EXPECT_THAT(at(img, 85, 85), IsRgba(kBlack));
}

// A batch is one draw call; only a batch beyond what 16-bit indices reach is split, and every
// quad of it is still drawn. The count restarts with each frame.
TEST_P(RendererTest, OneDrawCallPerBatch) {
    // 20000 one-point-wide quads in a row of 20000 design points, drawn onto 200 pixels: the
    // last quads light the right edge only if the second chunk was drawn.
    std::vector<Vertex> many;
    for (int i = 0; i < 20000; ++i) {
        const auto q = quad(float(i), 0, float(i + 1), 10);
        many.insert(many.end(), q.begin(), q.end());
    }
    const Image img = render({200, 10}, {20000, 10}, [&](GlRenderer& r) {
        const auto a = quad(0, 0, 1, 1), b = quad(0, 0, 1, 1);
        std::vector<Vertex> two(a.begin(), a.end());
        two.insert(two.end(), b.begin(), b.end());
        r.drawQuads(0, BlendMode::Alpha, two.data(), 2);
        EXPECT_EQ(r.frameDrawCalls(), 1u);
        r.drawQuads(0, BlendMode::Alpha, nullptr, 0);
        EXPECT_EQ(r.frameDrawCalls(), 1u) << "an empty batch draws nothing";
        r.drawQuads(0, BlendMode::Alpha, many.data(), 20000);
        EXPECT_EQ(r.frameDrawCalls(), 3u);
        EXPECT_EQ(r.frameQuads(), 20002u);
    });
    EXPECT_THAT(at(img, 199, 5), IsRgba(kWhite));
    (void)render({10, 10}, {10, 10}, [](GlRenderer&) {});
    EXPECT_EQ(renderer_->frameDrawCalls(), 0u);
}

// A picture the device cannot take (no pixels, or fewer bytes than its size says) still gets a
// handle, and draws nothing rather than reading past the buffer or drawing a black box.
TEST_P(RendererTest, UnusableImageDrawsNothing) {
    Image empty;
    Image truncated = solidImage(8, 8, kWhite);
    truncated.pixels.resize(10);
    for (const Image* bad : {&empty, &truncated}) {
        const Image img = render({8, 8}, {8, 8}, [&](GlRenderer& r) {
            const auto bg = quad(0, 0, 8, 8, {0, 0, 255, 255});
            r.drawQuads(0, BlendMode::Alpha, bg.data(), 1);
            const uint32_t t = r.createTexture(*bad);
            EXPECT_NE(t, 0u);
            const auto q = quad(0, 0, 8, 8);
            r.drawQuads(t, BlendMode::Alpha, q.data(), 1);
            r.destroyTexture(t);
        });
        EXPECT_THAT(at(img, 4, 4), IsRgba((Rgba{0, 0, 255, 255})));
    }
}

// Where each pixel centre falls on a texel centre the software tuning may skip filtering, but
// only there, and it moves a picture shown at its size onto whole pixels: a picture stretched
// must still come out filtered, also when the same texture was just drawn exactly in the frame.
// The plain tuning filters every picture where it lies.
TEST_P(RendererTest, PicturesAtTheirSizeLieOnWholePixelsAndEverythingElseIsFiltered) {
    const bool tuned = GetParam() == GlTuning::SoftwareRasteriser;
    constexpr Rgba kRed{255, 0, 0, 255};
    Image tex = solidImage(2, 1, kRed);
    for (int i = 4; i < 8; ++i) tex.pixels[size_t(i)] = 255;  // red | white
    struct Case {
        const char* what;
        float x0, x1;                      // the quad's left and right edge in pixels (design = target)
        std::array<Rgba, 3> tuned, plain;  // pixels 1, 2 and 3 of the row under each tuning
        bool plainChecked = true;          // false: a pixel centre on the quad's edge (either side may take it)
    };
    // Pixel 2's centre lies 0.6 of the way from the red texel's centre to the white's when the
    // picture lies 0.4 of a pixel right, 0.4 of the way at 0.6, a quarter of the way stretched.
    const Case cases[] = {
        {"one texel a pixel at whole pixels", 1, 3, {kRed, kWhite, kBlack}, {kRed, kWhite, kBlack}},
        {"0.4 of a pixel right: moved back onto whole pixels", 1.4f, 3.4f, {kRed, kWhite, kBlack},
         {kRed, Rgba{255, 153, 153, 255}, kBlack}},
        {"half a pixel right: moved on onto whole pixels", 1.5f, 3.5f, {kBlack, kRed, kWhite}, {}, false},
        {"0.6 of a pixel right: moved on onto whole pixels", 1.6f, 3.6f, {kBlack, kRed, kWhite},
         {kBlack, Rgba{255, 102, 102, 255}, kWhite}},
        {"stretched twice as wide: filtered", 1, 5, {kRed, Rgba{255, 64, 64, 255}, Rgba{255, 191, 191, 255}},
         {kRed, Rgba{255, 64, 64, 255}, Rgba{255, 191, 191, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image img = render({6, 2}, {6, 2}, [&](GlRenderer& r) {
            const uint32_t t = r.createTexture(tex);
            // The exact draw first (bottom row), then the case (top row) with the same texture.
            auto exact = quad(1, 0, 3, 1);
            r.drawQuads(t, BlendMode::Alpha, exact.data(), 1);
            auto q = quad(c.x0, 1, c.x1, 2);
            r.drawQuads(t, BlendMode::Alpha, q.data(), 1);
            r.destroyTexture(t);
        });
        EXPECT_THAT(at(img, 1, 1), IsRgba(kRed));
        EXPECT_THAT(at(img, 2, 1), IsRgba(kWhite));
        if (!tuned && !c.plainChecked) continue;
        const std::array<Rgba, 3>& want = tuned ? c.tuned : c.plain;
        for (int x = 1; x <= 3; ++x) EXPECT_THAT(at(img, x, 0), IsRgba(want[size_t(x - 1)])) << x;
    }
}

// A texture grown in the middle of a frame keeps its pixels in its top-left corner, is
// transparent elsewhere until blocks are sent there, and the frame goes on into its target.
TEST_P(RendererTest, AGrownTextureKeepsItsPixelsAndTakesBlocksInItsNewPart) {
    Image tex = solidImage(4, 2, {255, 0, 0, 255});
    for (size_t i = 16; i < 32; i += 4) tex.pixels[i] = 0, tex.pixels[i + 2] = 255;  // bottom row blue
    uint32_t handle = 0, before = 0;
    bool grown = false;
    const Image img = render({8, 4}, {8, 4}, [&](GlRenderer& r) {
        handle = before = r.createTexture(tex);
        grown = r.growTexture(handle, 4, 2, 8, 4);
        EXPECT_TRUE(r.updateTexture(handle, 4, 2, solidImage(2, 2, {0, 255, 0, 255})));
        const auto q = quad(0, 0, 8, 4);
        r.drawQuads(handle, BlendMode::Alpha, q.data(), 1);
        r.destroyTexture(handle);
    });
    ASSERT_TRUE(grown);
    EXPECT_NE(handle, before);
    for (int x = 0; x < 4; ++x) {
        EXPECT_THAT(at(img, x, 0), IsRgba((Rgba{255, 0, 0, 255}))) << x;
        EXPECT_THAT(at(img, x, 1), IsRgba((Rgba{0, 0, 255, 255}))) << x;
        EXPECT_THAT(at(img, x, 3), IsRgba(kBlack)) << x;  // the new rows are transparent
    }
    EXPECT_THAT(at(img, 6, 0), IsRgba(kBlack));  // and the new columns
    EXPECT_THAT(at(img, 4, 2), IsRgba((Rgba{0, 255, 0, 255})));
    EXPECT_THAT(at(img, 5, 3), IsRgba((Rgba{0, 255, 0, 255})));

    // What it cannot grow it leaves as it was.
    render({8, 4}, {8, 4}, [&](GlRenderer& r) {
        uint32_t white = r.createTexture(tex);
        const uint32_t kept = white;
        EXPECT_FALSE(r.growTexture(white, 4, 2, 2, 2));  // smaller
        EXPECT_EQ(white, kept);
        r.destroyTexture(white);
    });
}

GG_BOTH_TUNINGS(RendererTest);

// The software tuning goes with the names software rasterisers give themselves, and with
// nothing else: a phone's or a browser's graphics, a desktop card.
TEST(GlTuningTest, SoftwareRasterisersAreKnownByTheirRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", false},
        {"Software Rasterizer", true},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"WebKit WebGL", false},
        {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gg::gl::isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace ggrender
