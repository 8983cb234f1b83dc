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

// A figure of size x size texels: an opaque disc with a soft edge on clear texels (so a clear
// rim, clear margins beside it and opaque blocks inside), as a picture cut from its margins is.
Image figureImage(int size) {
    Image img = solidImage(size, size, {0, 0, 0, 0});
    const float c = float(size) / 2, radius = float(size) * 0.4f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(float(x) + 0.5f - c, (float(y) + 0.5f - c) * 1.3f);
            const float a = std::clamp(radius - d, 0.0f, 1.0f) * (d < radius * 0.3f ? 0.6f : 1.0f);
            uint8_t* px = &img.pixels[size_t(y * size + x) * 4];
            px[0] = uint8_t(220 * a), px[1] = uint8_t((x * 3 % 256) * a), px[2] = uint8_t(90 * a), px[3] = uint8_t(255 * a);
        }
    return img;
}


// The whole-frame path leaves out what opaque pictures hide and the clear parts of pictures, and
// draws batches of one blend mode from several textures at once: the frame comes out as drawn
// batch by batch, with fewer draw calls and fewer pixels shaded; a second frame binds nothing new.
TEST_P(RendererTest, WholeFramePathDrawsTheSamePixelsForLess) {
    const Size target{200, 160};
    renderer_->setWholeFramePath(true);  // the textures are searched as they come
    const uint32_t scene = renderer_->createTexture(patternedScene(16));
    const uint32_t figure = renderer_->createTexture(figureImage(90));
    const uint32_t sprite = renderer_->createTexture(solidImage(4, 4, {100, 0, 50, 128}));
    std::vector<uint32_t> dots;  // more textures than one draw call samples
    for (int i = 0; i < 18; ++i) dots.push_back(renderer_->createTexture(solidImage(2, 2, {20 * i, 255 - 10 * i, 90, 255})));
    const auto draw = [&](GlRenderer& r) {
        auto bg = quad(0, 0, 200, 160);
        r.drawQuads(scene, BlendMode::Alpha, bg.data(), 1);
        auto under = quad(30, 20, 110, 100);
        r.drawQuads(sprite, BlendMode::Alpha, under.data(), 1);
        for (size_t i = 0; i < dots.size(); ++i) {
            auto dot = quad(float(i % 6) * 30 + 5, float(i / 6) * 45 + 12, float(i % 6) * 30 + 21.5f, float(i / 6) * 45 + 30);
            r.drawQuads(dots[i], BlendMode::Alpha, dot.data(), 1);
        }
        auto atSize = quad(40, 30, 130, 120);  // texel for pixel: sampled nearest
        r.drawQuads(figure, BlendMode::Alpha, atSize.data(), 1);
        auto scaled = quad(120, 60, 195.5f, 150, {200, 180, 160, 255});  // filtered, tinted
        r.drawQuads(figure, BlendMode::Alpha, scaled.data(), 1);
        auto added = quad(100, 10, 150, 50, {60, 60, 60, 60});
        r.drawQuads(sprite, BlendMode::Additive, added.data(), 1);
        std::array<Vertex, 4> turned = quad(0, 0, 1, 1, {200, 200, 200, 200});
        const float xs[4] = {60, 100, 92, 52}, ys[4] = {40, 50, 90, 80};
        for (int i = 0; i < 4; ++i) turned[size_t(i)].x = xs[i], turned[size_t(i)].y = ys[i];
        r.drawQuads(sprite, BlendMode::Alpha, turned.data(), 1);
        auto faded = quad(10, 90, 70, 150, {200, 200, 200, 200});
        r.drawQuads(figure, BlendMode::Alpha, faded.data(), 1);
        auto top = quad(70, 60, 90, 75);
        r.drawQuads(sprite, BlendMode::Alpha, top.data(), 1);
    };
    renderer_->setCountsPixels(true);
    struct Drawn {
        Image image;
        gg::gl::RenderCounters counts;
    };
    const auto frame = [&](bool wholeFramePath) {
        renderer_->setWholeFramePath(wholeFramePath);
        const gg::gl::RenderCounters before = renderer_->counters();
        Image image = render(target, target, draw);
        gg::gl::RenderCounters after = renderer_->counters();
        after.drawCalls -= before.drawCalls, after.textureBinds -= before.textureBinds;
        after.pixelsShaded -= before.pixelsShaded;
        return Drawn{std::move(image), after};
    };
    const Drawn batchByBatch = frame(false);
    for (const char* which : {"first frame", "second frame"}) {
        SCOPED_TRACE(which);
        const Drawn whole = frame(true);
        ASSERT_EQ(whole.image.pixels.size(), batchByBatch.image.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < whole.image.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(whole.image.pixels[i]) - int(batchByBatch.image.pixels[i])));
        EXPECT_LE(worst, 1);
        // Runs: the pictures under the additive quad (more than one draw call samples), then
        // the additive one, then the rest.
        EXPECT_EQ(whole.counts.drawCalls, 4u);
        EXPECT_LT(whole.counts.drawCalls * 4, batchByBatch.counts.drawCalls);
        EXPECT_LT(whole.counts.pixelsShaded, batchByBatch.counts.pixelsShaded);
    }
    // With fewer pictures than a draw call samples, a frame like the last binds only the white
    // texture (on the unit the other paths draw from) anew.
    dots.resize(8);
    frame(true);
    EXPECT_EQ(frame(true).counts.textureBinds, 1u);
}

// A card: opaque with clear rounded corners (its edges' middles opaque, so no clear rim), a
// half-transparent window at its left and a pattern for filtering to blend.
Image cardImage(int w, int h, int radius) {
    Image img = patternedScene(std::max(w, h));
    img.width = w, img.height = h;
    img.pixels.resize(size_t(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &img.pixels[size_t(y * w + x) * 4];
            px[0] = uint8_t(40 + (x * 7 + y * 3) % 200), px[1] = 90, px[2] = 160, px[3] = 255;
            const int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
            if (std::hypot(x - cx, y - cy) > radius) std::fill(px, px + 4, uint8_t(0));
            if (x >= 4 && x < 12 && y >= h / 3 && y < h / 2)
                for (int k = 0; k < 4; ++k) px[k] = uint8_t(px[k] / 2);
        }
    return img;
}

// Opaque pictures of any outline hide what lies under them row by row, and the clear corners
// of a picture without a clear rim are left out, as are the clear margins of a turned picture;
// a picture sent block by block into a clear texture beside another (as into an atlas page) is
// drawn and hides alike. The frame comes out as drawn batch by
// batch, for close to the fewest pixels: the background's, and what the pictures show over it.
TEST_P(RendererTest, WholeFramePathHidesRowByRowAndTrimsClearCorners) {
    const Size target{200, 160};
    renderer_->setWholeFramePath(true);
    const uint32_t scene = renderer_->createTexture(patternedScene(16));
    const uint32_t card = renderer_->createTexture(cardImage(60, 56, 12));
    const uint32_t page = renderer_->createTexture(solidImage(128, 64, {0, 0, 0, 0}));
    const uint32_t figure = renderer_->createTexture(figureImage(64));
    // Beside the card on the page, a wider opaque picture: each row has two opaque runs.
    ASSERT_TRUE(renderer_->updateTexture(page, 0, 4, solidImage(62, 56, {200, 150, 20, 255})));
    ASSERT_TRUE(renderer_->updateTexture(page, 64, 4, cardImage(60, 56, 12)));
    const auto draw = [&](GlRenderer& r) {
        auto bg = quad(0, 0, 200, 160);
        r.drawQuads(scene, BlendMode::Alpha, bg.data(), 1);
        auto under = quad(20, 20, 60, 60, {100, 0, 50, 128});  // half under the first card
        r.drawQuads(0, BlendMode::Alpha, under.data(), 1);
        auto first = quad(30.25f, 10.5f, 90.25f, 66.5f);
        r.drawQuads(card, BlendMode::Alpha, first.data(), 1);
        auto second = quad(120, 90, 180, 146);  // the page's card, texel for pixel
        for (Vertex& v : second) v.u = v.u == 0 ? 64.0f / 128 : 124.0f / 128, v.v = v.v == 0 ? 4.0f / 64 : 60.0f / 64;
        r.drawQuads(page, BlendMode::Alpha, second.data(), 1);
        // A disc on clear texels, turned: drawn as pieces across its rows, cut beside the disc.
        std::array<Vertex, 4> turned = quad(0, 0, 1, 1, {230, 230, 230, 230});
        const float xs[4] = {100, 170.5f, 150.5f, 80}, ys[4] = {5.25f, 25.25f, 95.25f, 75.25f};
        for (int i = 0; i < 4; ++i) turned[size_t(i)].x = xs[i], turned[size_t(i)].y = ys[i];
        r.drawQuads(figure, BlendMode::Alpha, turned.data(), 1);
    };
    renderer_->setCountsPixels(true);
    const auto frame = [&](bool wholeFramePath, uint64_t* pixels) {
        renderer_->setWholeFramePath(wholeFramePath);
        const uint64_t before = renderer_->counters().pixelsShaded;
        Image image = render(target, target, draw);
        *pixels = renderer_->counters().pixelsShaded - before;
        return image;
    };
    uint64_t batchPixels = 0, wholePixels = 0;
    const Image batchByBatch = frame(false, &batchPixels);
    const Image whole = frame(true, &wholePixels);
    ASSERT_EQ(whole.pixels.size(), batchByBatch.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(whole.pixels[i]) - int(batchByBatch.pixels[i])));
    EXPECT_LE(worst, 1);
    EXPECT_THAT(at(whole, 150, 40), IsRgba((Rgba{at(batchByBatch, 150, 40)})));  // the page's card is there
    // Batch by batch: the background, the square, both cards and the turned disc whole (5340
    // pixels). The whole-frame path: about the background and the square's half beside the
    // card, with the cards' rims (a texel and a pixel each side, about 1300 pixels) and their
    // windows still drawn under them, and the disc's pieces (about 3100 pixels: the disc's
    // 2100 and the margins beside it).
    const uint64_t background = 200 * 160, cards = 2 * 60 * 56, square = 40 * 40, turned = 5340;
    EXPECT_EQ(batchPixels, background + cards + square + turned);
    EXPECT_LE(wholePixels, background + square / 2 + 1800 + 3300) << wholePixels;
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
