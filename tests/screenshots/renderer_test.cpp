// The OpenGL renderer on an offscreen ES 2 context: where quads land, which way textures face,
// how premultiplied colours blend, and how batches become draw calls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

namespace {

using gg::BlendMode;
using gg::Image;
using gg::Size;
using gg::Vertex;
using gg::gl::GlRenderer;

struct Rgba {
    int r, g, b, a;
};

/// A quad over [x0,x1] x [y0,y1] in design points with a premultiplied colour and the whole
/// texture (v = 0 at the top).
std::array<Vertex, 4> quad(float x0, float y0, float x1, float y1, Rgba c = {255, 255, 255, 255}) {
    const auto r = uint8_t(c.r), g = uint8_t(c.g), b = uint8_t(c.b), a = uint8_t(c.a);
    return {{{x0, y0, 0, 1, r, g, b, a}, {x1, y0, 1, 1, r, g, b, a}, {x1, y1, 1, 0, r, g, b, a}, {x0, y1, 0, 0, r, g, b, a}}};
}

Image solidImage(int w, int h, Rgba c) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    return img;
}

/// An opaque size x size picture with a pattern for filtering to blend (the kept-frame scenes).
Image patternedScene(int size) {
    Image img = solidImage(size, size, {40, 90, 160, 255});
    for (size_t i = 0; i < img.pixels.size(); i += 12) img.pixels[i] = 230;
    return img;
}

Rgba at(const Image& img, int x, int y) {  // y counts from the top row
    const uint8_t* p = &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

MATCHER_P(IsRgba, expected, "") {
    const int tol = 1;
    return std::abs(arg.r - expected.r) <= tol && std::abs(arg.g - expected.g) <= tol &&
           std::abs(arg.b - expected.b) <= tol && std::abs(arg.a - expected.a) <= tol;
}

void PrintTo(const Rgba& c, std::ostream* os) { *os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")"; }

/// A patterned scene and a half-clear sprite on one renderer, as the kept-frame tests draw them.
struct ScenePictures {
    uint32_t scene, sprite;
};
ScenePictures scenePictures(GlRenderer& r) {
    return {r.createTexture(patternedScene(16)), r.createTexture(solidImage(4, 4, {100, 0, 50, 128}))};
}

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        context_ = gg::headless::EglContext::create(&error).release();
        ASSERT_NE(context_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(context_, nullptr);
        context_->makeCurrent();
        std::string error;
        renderer_ = GlRenderer::create(context_->api(), &error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    /// A renderer keeping its frames and a target of its own for them.
    struct Keeping {
        std::unique_ptr<gg::gl::GlFramebuffer> target;
        std::unique_ptr<GlRenderer> renderer;
    };
    static Keeping keepingRenderer(Size target) {
        std::string error;
        Keeping k{gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error),
                  GlRenderer::create(context_->api(), &error)};
        EXPECT_TRUE(k.target && k.renderer) << error;
        if (k.renderer) k.renderer->setKeepsFrames(true);
        return k;
    }

    /// Draws a frame of a design size onto a target of another size and reads it back.
    Image render(Size target, Size design, const std::function<void(GlRenderer&)>& draw) {
        std::string error;
        auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
        EXPECT_NE(fb, nullptr) << error;
        if (!fb) return {};
        renderer_->setTarget(fb->id(), fb->width(), fb->height());
        renderer_->beginFrame(design);
        draw(*renderer_);
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    static gg::headless::EglContext* context_;
    std::unique_ptr<GlRenderer> renderer_;
};

gg::headless::EglContext* RendererTest::context_ = nullptr;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// The design frame fills the whole target whatever its size or shape, origin bottom-left,
// and the image comes back top row first.
TEST_F(RendererTest, DesignFrameIsStretchedOverTheTargetWithTheOriginBottomLeft) {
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
TEST_F(RendererTest, TexturesFaceUpAndClampAtTheEdges) {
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
TEST_F(RendererTest, PremultipliedBlending) {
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
TEST_F(RendererTest, RotatedQuadFillsItsDiamond) {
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
TEST_F(RendererTest, OneDrawCallPerBatch) {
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
TEST_F(RendererTest, UnusableImageDrawsNothing) {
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

}  // namespace

// Where each pixel centre falls on a texel centre the renderer may skip filtering, but only
// there: a picture half a pixel off or stretched must still come out filtered, also when the
// same texture was just drawn exactly in the frame.
TEST_F(RendererTest, PicturesAtTheirSizeLieOnWholePixelsAndEverythingElseIsFiltered) {
    constexpr Rgba kRed{255, 0, 0, 255};
    Image tex = solidImage(2, 1, kRed);
    for (int i = 4; i < 8; ++i) tex.pixels[size_t(i)] = 255;  // red | white
    struct Case {
        const char* what;
        float x0, x1;            // the quad's left and right edge in pixels (design = target)
        Rgba first, second, third;  // pixels 1, 2 and 3 of the row
    };
    const Case cases[] = {
        {"one texel a pixel at whole pixels", 1, 3, kRed, kWhite, kBlack},
        {"0.4 of a pixel right: moved back onto whole pixels", 1.4f, 3.4f, kRed, kWhite, kBlack},
        {"half a pixel right: moved on onto whole pixels", 1.5f, 3.5f, kBlack, kRed, kWhite},
        {"0.6 of a pixel right: moved on onto whole pixels", 1.6f, 3.6f, kBlack, kRed, kWhite},
        // Pixel 2's centre lies a quarter of the way from the red texel's centre to the white's.
        {"stretched twice as wide: filtered", 1, 5, kRed, {255, 64, 64, 255}, {255, 191, 191, 255}},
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
        EXPECT_THAT(at(img, 1, 0), IsRgba(c.first));
        EXPECT_THAT(at(img, 2, 0), IsRgba(c.second));
        EXPECT_THAT(at(img, 3, 0), IsRgba(c.third));
    }
}

namespace {

// A texture grown in the middle of a frame keeps its pixels in its top-left corner, is
// transparent elsewhere until blocks are sent there, and the frame goes on into its target.
TEST_F(RendererTest, AGrownTextureKeepsItsPixelsAndTakesBlocksInItsNewPart) {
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

}  // namespace

namespace {

// A renderer that keeps its frames on its target redraws only what changed, and every frame
// comes out exactly as a renderer drawing it whole does: moved, faded, added, removed and
// reordered quads, textures changed, grown and let go during a frame, a design frame stretched
// over the target, an overlay drawn after a frame and gone in the next.
TEST_F(RendererTest, KeptFramesComeOutAsFramesDrawnWhole) {
    const Size target{24, 16}, design{48, 32};
    const Image scene = patternedScene(8);
    const Image sprite = solidImage(4, 4, {100, 0, 50, 128});  // premultiplied, half transparent
    const Image patch = solidImage(2, 2, {0, 200, 0, 255});

    // A sheet of pictures, as an atlas page holds them: texels 0-3 and 12-15 are drawn, those
    // between are not.
    Image sheet = solidImage(16, 4, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba c = x < 4 ? Rgba{200, 40, 40, 255} : x >= 12 ? Rgba{40, 40, 200, 255} : Rgba{0, 0, 0, 0};
            uint8_t* px = &sheet.pixels[size_t(y * 16 + x) * 4];
            px[0] = uint8_t(c.r), px[1] = uint8_t(c.g), px[2] = uint8_t(c.b), px[3] = uint8_t(c.a);
        }
    const Image brightColumn = solidImage(1, 4, {255, 255, 0, 255});

    /// One renderer's textures; each frame below draws with a renderer and its own textures.
    struct Pictures {
        uint32_t scene = 0, sprite = 0, sheet = 0;
    };
    using Draw = std::function<void(GlRenderer&, Pictures&)>;
    const auto background = [](GlRenderer& r, Pictures& p) {
        auto q = quad(0, 0, 48, 32);
        r.drawQuads(p.scene, BlendMode::Alpha, q.data(), 1);
    };
    const auto spriteAt = [](float x, float y, Rgba c = {255, 255, 255, 255}, BlendMode blend = BlendMode::Alpha) {
        return [=](GlRenderer& r, Pictures& p) {
            auto q = quad(x, y, x + 9.5f, y + 7, c);
            r.drawQuads(p.sprite, blend, q.data(), 1);
        };
    };
    const auto both = [](Draw a, Draw b) {
        return [=](GlRenderer& r, Pictures& p) { a(r, p), b(r, p); };
    };
    // A large quad turned a little: no block can cut it, only scissor it.
    const auto turned = [](GlRenderer& r, Pictures& p) {
        std::array<Vertex, 4> q = quad(0, 0, 1, 1, {200, 200, 200, 200});
        const float xs[4] = {6, 44, 40, 2}, ys[4] = {2, 6, 30, 26};
        for (int i = 0; i < 4; ++i) q[size_t(i)].x = xs[i], q[size_t(i)].y = ys[i];
        r.drawQuads(p.sprite, BlendMode::Alpha, q.data(), 1);
    };
    // The sheet's two pictures, each on its own quad (u over its four texels).
    const auto sheetPictures = [](GlRenderer& r, Pictures& p) {
        auto left = quad(3, 3, 11.2f, 10), right = quad(30, 18, 39.5f, 25);  // left: its last pixel filters texels 3 and 4
        for (int i : {0, 3}) left[size_t(i)].u = 0, right[size_t(i)].u = 0.75f;
        for (int i : {1, 2}) left[size_t(i)].u = 0.25f, right[size_t(i)].u = 1;
        r.drawQuads(p.sheet, BlendMode::Alpha, left.data(), 1);
        r.drawQuads(p.sheet, BlendMode::Alpha, right.data(), 1);
    };
    const auto sheetChanged = [&](int column, Draw then) {
        return [=, &brightColumn](GlRenderer& r, Pictures& p) {
            EXPECT_TRUE(r.updateTexture(p.sheet, column, 0, brightColumn));
            then(r, p);
        };
    };
    struct Frame {
        const char* what;
        Draw draw;
        Draw overlay;  // drawn after the frame in target pixels, as the window's notice is
        bool abandoned = false;  // ended as a frame that is not shown: the last one stays
    };
    const std::vector<Frame> frames = {
        {"first frame", both(background, spriteAt(4, 4)), nullptr},
        {"the same again", both(background, spriteAt(4, 4)), nullptr},
        {"the sprite moved", both(background, spriteAt(20.5f, 9)), nullptr},
        {"faded", both(background, spriteAt(20.5f, 9, {128, 128, 128, 128})), nullptr},
        {"added", both(background, spriteAt(20.5f, 9, {255, 255, 255, 255}, BlendMode::Additive)), nullptr},
        {"a second sprite on top", both(both(background, spriteAt(20.5f, 9)), spriteAt(30, 20)), nullptr},
        {"the first one gone", both(background, spriteAt(30, 20)), nullptr},
        {"drawn under the scene", both(spriteAt(30, 20), background), nullptr},
        {"off the frame", both(background, spriteAt(44, -3)), nullptr},
        {"rotated",
         [&](GlRenderer& r, Pictures& p) {
             background(r, p);
             std::array<Vertex, 4> q = quad(0, 0, 1, 1);
             const float xs[4] = {10, 18, 14, 6}, ys[4] = {6, 10, 18, 14};
             for (int i = 0; i < 4; ++i) q[size_t(i)].x = xs[i], q[size_t(i)].y = ys[i];
             r.drawQuads(p.sprite, BlendMode::Alpha, q.data(), 1);
         },
         nullptr},
        {"a turned picture across the frame", both(both(background, turned), spriteAt(4, 4)), nullptr},
        {"a sprite moved over part of it", both(both(background, turned), spriteAt(8, 6)), nullptr},
        {"the scene's pixels changed",
         [&](GlRenderer& r, Pictures& p) {
             EXPECT_TRUE(r.updateTexture(p.scene, 2, 2, patch));
             background(r, p);
         },
         nullptr},
        {"the sprite's texture grown and let go after drawing",
         [&](GlRenderer& r, Pictures& p) {
             background(r, p);
             spriteAt(12, 12)(r, p);
             EXPECT_TRUE(r.growTexture(p.sprite, 4, 4, 8, 8));
             spriteAt(30, 4)(r, p);  // its new v: the picture is the top-left quarter now
             r.destroyTexture(p.sprite);
             p.sprite = r.createTexture(sprite);
         },
         nullptr},
        {"a sheet of two pictures", both(background, sheetPictures), nullptr},
        {"a block of the right picture changed, then more blocks than the renderer remembers",
         [&](GlRenderer& r, Pictures& p) {
             EXPECT_TRUE(r.updateTexture(p.sheet, 14, 0, patch));
             for (int i = 0; i < 70; ++i) EXPECT_TRUE(r.updateTexture(p.sheet, 8, 0, brightColumn));
             background(r, p);
             sheetPictures(r, p);
         },
         nullptr},
        {"the sheet made anew",
         [&](GlRenderer& r, Pictures& p) {
             r.destroyTexture(p.sheet);
             p.sheet = r.createTexture(sheet);
             background(r, p);
             sheetPictures(r, p);
         },
         nullptr},
        {"a sheet texel no quad reaches changed", sheetChanged(8, both(background, sheetPictures)), nullptr},
        {"the texel beside the left picture changed", sheetChanged(4, both(background, sheetPictures)), nullptr},
        {"the right picture changed", sheetChanged(13, both(background, sheetPictures)), nullptr},
        {"an overlay", background, spriteAt(2, 2)},
        {"abandoned: the frame with the overlay stays", both(background, spriteAt(30, 4)), nullptr, true},
        {"the overlay gone", background, nullptr},
        {"a sprite moved, abandoned", both(background, spriteAt(12, 20)), nullptr, true},
        {"its texture let go in an abandoned frame",
         [&](GlRenderer& r, Pictures& p) {
             background(r, p);
             spriteAt(12, 20)(r, p);
             r.destroyTexture(p.sprite);
             p.sprite = r.createTexture(sprite);
         },
         nullptr, true},
        {"the frame after the abandoned ones", both(background, spriteAt(12, 20)), nullptr},
        {"nothing drawn", [](GlRenderer&, Pictures&) {}, nullptr},
        {"all back", both(background, spriteAt(4, 4)), nullptr},
    };

    std::string error;
    Keeping k = keepingRenderer(target);
    ASSERT_TRUE(k.target && k.renderer);
    gg::gl::GlFramebuffer* keptTarget = k.target.get();
    GlRenderer* keeping = k.renderer.get();
    Pictures kept{keeping->createTexture(scene), keeping->createTexture(sprite), keeping->createTexture(sheet)};
    Pictures whole{renderer_->createTexture(scene), renderer_->createTexture(sprite), renderer_->createTexture(sheet)};
    const auto drawFrame = [&](GlRenderer& r, const gg::gl::GlFramebuffer& fb, const Frame& f, Pictures& p) {
        r.setTarget(fb.id(), fb.width(), fb.height());
        r.beginFrame(design);
        f.draw(r, p);
        if (f.abandoned) {
            r.abandonFrame();
            return r.readPixels();
        }
        r.endFrame();
        if (f.overlay) {
            r.continueFrame(target);
            f.overlay(r, p);
        }
        return r.readPixels();
    };
    const auto area = [](const std::vector<gg::gl::PixelRect>& rects) {
        long long sum = 0;
        for (const auto& r : rects) sum += r.area();
        return sum;
    };
    Image shown;  // the last frame not abandoned, drawn whole
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        const Image got = drawFrame(*keeping, *keptTarget, f, kept);
        if (f.abandoned) {
            EXPECT_TRUE(got.pixels == shown.pixels);
            EXPECT_TRUE(keeping->changedPixels().empty());
            continue;
        }
        auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
        ASSERT_NE(fb, nullptr) << error;
        const Image want = drawFrame(*renderer_, *fb, f, whole);
        EXPECT_TRUE(got.pixels == want.pixels);
        shown = want;
        const std::string what = f.what;
        if (what == "the same again" || what == "a sheet texel no quad reaches changed") {
            EXPECT_EQ(area(keeping->changedPixels()), 0);
        } else if (what == "the texel beside the left picture changed" || what == "the right picture changed") {
            // Only the one picture's quad is drawn again.
            EXPECT_GT(area(keeping->changedPixels()), 0);
            EXPECT_LT(area(keeping->changedPixels()), (long long)(target.width * target.height) / 4);
        } else if (what == "the sprite moved") {
            EXPECT_GT(area(keeping->changedPixels()), 0);
            EXPECT_LT(area(keeping->changedPixels()), (long long)(target.width * target.height) / 2);
        }
    }

    // With a texture deleted since the last draw, a frame ended as not shown is drawn all the
    // same: the driver lets go of the textures it last drew from only when it draws again.
    keeping->destroyTexture(kept.sprite);
    kept.sprite = keeping->createTexture(sprite);
    const Frame after{"abandoned after a texture was deleted", both(background, spriteAt(30, 20)), nullptr, true};
    const Image got = drawFrame(*keeping, *keptTarget, after, kept);
    EXPECT_FALSE(keeping->changedPixels().empty());
    auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
    ASSERT_NE(fb, nullptr) << error;
    Frame shownWhole = after;
    shownWhole.abandoned = false;
    EXPECT_TRUE(got.pixels == drawFrame(*renderer_, *fb, shownWhole, whole).pixels);
}

// Where an opaque picture paints much of a block, the kept frame draws that part from the
// picture on (what lies under it cannot show there) and the rest around it whole: frames come
// out as drawn whole, whether a change lies within the picture, across its edge or under it.
TEST_F(RendererTest, KeptFramesSkipWhatAnOpaquePictureHides) {
    const Size target{160, 120};
    const Image scene = patternedScene(16);
    // A panel: opaque but for a clear rim of one texel and a soft one inside it, and a clear
    // hole near its foot (texel rows count from the top), so that the most of it that is opaque
    // lies above the hole, with the hole's rows and the rim's soft texels left out.
    Image panel = solidImage(130, 130, {180, 120, 60, 255});
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) {
            const int edge = std::min(std::min(x, y), std::min(129 - x, 129 - y));
            if (x >= 60 && x < 70 && y >= 100 && y < 110) {
                std::fill_n(&panel.pixels[size_t(y * 130 + x) * 4], 4, uint8_t(0));
            } else if (edge < 2) {
                uint8_t* px = &panel.pixels[size_t(y * 130 + x) * 4];
                const uint8_t a = edge == 0 ? 0 : 128;
                px[0] = uint8_t(180 * a / 255), px[1] = uint8_t(120 * a / 255), px[2] = uint8_t(60 * a / 255), px[3] = a;
            }
        }
    const Image sprite = solidImage(4, 4, {100, 0, 50, 128});

    struct Pictures {
        uint32_t scene, panel, sprite;
    };
    struct Frame {
        const char* what;
        float panelX, panelAlpha, underX, topX, topY;
        size_t quadsDrawn;  // what the kept frame sent (0: not checked)
    };
    const std::vector<Frame> frames = {
        {"first frame", 20, 255, 10, 60, 50, 0},
        {"a sprite moved within the panel: drawn from the panel on", 20, 255, 10, 70, 55, 2},
        {"the sprite moved across the panel's edge", 20, 255, 10, 132, 55, 0},
        {"a sprite under the panel moved", 20, 255, 30, 132, 55, 0},
        {"the panel faded", 20, 200, 30, 132, 55, 0},
        {"the panel back, moved", 24.5f, 255, 30, 132, 55, 0},
    };
    const auto draw = [&](GlRenderer& r, const Pictures& p, const Frame& f) {
        auto bg = quad(0, 0, 160, 120);
        r.drawQuads(p.scene, BlendMode::Alpha, bg.data(), 1);
        auto under = quad(f.underX, 20, f.underX + 80, 100);
        r.drawQuads(p.sprite, BlendMode::Alpha, under.data(), 1);
        const auto a = uint8_t(f.panelAlpha);
        auto pane = quad(f.panelX, 10, f.panelX + 121, 110, {a, a, a, a});
        r.drawQuads(p.panel, BlendMode::Alpha, pane.data(), 1);
        auto top = quad(f.topX, f.topY, f.topX + 19, f.topY + 14);
        r.drawQuads(p.sprite, BlendMode::Alpha, top.data(), 1);
    };
    std::string error;
    Keeping k = keepingRenderer(target);
    ASSERT_TRUE(k.target && k.renderer);
    gg::gl::GlFramebuffer* keptTarget = k.target.get();
    GlRenderer* keeping = k.renderer.get();
    const Pictures kept{keeping->createTexture(scene), keeping->createTexture(panel), keeping->createTexture(sprite)};
    const Pictures whole{renderer_->createTexture(scene), renderer_->createTexture(panel), renderer_->createTexture(sprite)};
    auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
    ASSERT_NE(fb, nullptr) << error;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        keeping->setTarget(keptTarget->id(), keptTarget->width(), keptTarget->height());
        keeping->beginFrame(target);
        draw(*keeping, kept, f);
        keeping->endFrame();
        if (f.quadsDrawn > 0) {
            EXPECT_EQ(keeping->frameQuads(), f.quadsDrawn);
        }
        renderer_->setTarget(fb->id(), fb->width(), fb->height());
        renderer_->beginFrame(target);
        draw(*renderer_, whole, f);
        renderer_->endFrame();
        EXPECT_TRUE(keeping->readPixels().pixels == renderer_->readPixels().pixels);
    }
}

// Two bars that cross and fade are redrawn as two blocks that overlap, not as the box around
// both: the pixels both hold (and a sprite lying over the crossing) come out as drawn whole.
TEST_F(RendererTest, KeptFramesDrawOverlappingBlocksAlike) {
    const Size target{160, 120};
    const auto draw = [&](GlRenderer& r, const ScenePictures& p, uint8_t a) {
        auto bg = quad(0, 0, 160, 120);
        r.drawQuads(p.scene, BlendMode::Alpha, bg.data(), 1);
        auto across = quad(8, 56, 152, 64, {a, a, a, a}), down = quad(76, 4, 84, 116, {a, a, a, a});
        r.drawQuads(p.sprite, BlendMode::Alpha, across.data(), 1);
        r.drawQuads(p.sprite, BlendMode::Alpha, down.data(), 1);
        auto over = quad(70, 50, 90, 70);
        r.drawQuads(p.sprite, BlendMode::Alpha, over.data(), 1);
    };
    std::string error;
    Keeping k = keepingRenderer(target);
    ASSERT_TRUE(k.target && k.renderer);
    GlRenderer* keeping = k.renderer.get();
    const ScenePictures kept = scenePictures(*keeping), whole = scenePictures(*renderer_);
    auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
    ASSERT_NE(fb, nullptr) << error;
    for (const uint8_t alpha : {255, 128, 60}) {
        SCOPED_TRACE(int(alpha));
        keeping->setTarget(k.target->id(), k.target->width(), k.target->height());
        keeping->beginFrame(target);
        draw(*keeping, kept, alpha);
        keeping->endFrame();
        if (alpha != 255) {
            const auto& blocks = keeping->changedPixels();
            ASSERT_EQ(blocks.size(), 2u);
            EXPECT_TRUE(blocks[0].intersects(blocks[1]));
            EXPECT_LT(blocks[0].area() + blocks[1].area(), 146 * 114 / 2);  // the box around both
        }
        renderer_->setTarget(fb->id(), fb->width(), fb->height());
        renderer_->beginFrame(target);
        draw(*renderer_, whole, alpha);
        renderer_->endFrame();
        EXPECT_TRUE(keeping->readPixels().pixels == renderer_->readPixels().pixels);
    }
}

// Drawing abandoned frames, a frame waiting for a picture is drawn as far as it goes, and the
// frame that completes it draws only what came since; each comes out as drawn whole.
TEST_F(RendererTest, AFrameDrawnAheadLeavesItsCompletingFrameOnlyWhatCame) {
    const Size target{160, 120};
    struct Frame {
        const char* what;
        std::vector<float> spritesAt;  // x of each sprite drawn over the scene
        bool abandoned;
        long long mostChanged;  // pixels the frame may draw (0: not checked)
    };
    const std::vector<Frame> frames = {
        {"the first frame", {}, false, 0},
        {"waiting for its second sprite: the first is drawn", {20}, true, 0},
        {"the second came: only it is drawn", {20, 90}, false, 24 * 20},
    };
    const auto draw = [](GlRenderer& r, const ScenePictures& p, const Frame& f) {
        auto bg = quad(0, 0, 160, 120);
        r.drawQuads(p.scene, BlendMode::Alpha, bg.data(), 1);
        for (const float x : f.spritesAt) {
            auto q = quad(x, 40, x + 19, 54);
            r.drawQuads(p.sprite, BlendMode::Alpha, q.data(), 1);
        }
    };
    std::string error;
    Keeping k = keepingRenderer(target);
    ASSERT_TRUE(k.target && k.renderer);
    GlRenderer* keeping = k.renderer.get();
    keeping->setDrawsAbandonedFrames(true);
    const ScenePictures kept = scenePictures(*keeping), whole = scenePictures(*renderer_);
    auto fb = gg::gl::GlFramebuffer::create(context_->api(), int(target.width), int(target.height), &error);
    ASSERT_NE(fb, nullptr) << error;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        keeping->setTarget(k.target->id(), k.target->width(), k.target->height());
        keeping->beginFrame(target);
        draw(*keeping, kept, f);
        f.abandoned ? keeping->abandonFrame() : keeping->endFrame();
        long long changed = 0;
        for (const auto& r : keeping->changedPixels()) changed += r.area();
        EXPECT_GT(changed, 0);
        if (f.mostChanged > 0) {
            EXPECT_LE(changed, f.mostChanged);
        }
        renderer_->setTarget(fb->id(), fb->width(), fb->height());
        renderer_->beginFrame(target);
        draw(*renderer_, whole, f);
        renderer_->endFrame();
        EXPECT_TRUE(keeping->readPixels().pixels == renderer_->readPixels().pixels);
    }
}

}  // namespace

namespace {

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

}  // namespace

// The whole-frame path leaves out what opaque pictures hide and the clear parts of pictures, and
// draws batches of one blend mode from several textures at once: the frame comes out as drawn
// batch by batch, with fewer draw calls and fewer pixels shaded; a second frame binds nothing new.
TEST_F(RendererTest, WholeFramePathDrawsTheSamePixelsForLess) {
    const Size target{200, 160};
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
