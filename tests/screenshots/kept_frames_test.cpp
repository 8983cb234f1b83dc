// Kept frames over the OpenGL renderer, under both tunings: every kept frame comes out exactly
// as the same frame drawn whole by a renderer that keeps nothing.

#include <vector>

#include "RendererFixture.h"
#include "gg/desktop/KeptFrameRenderer.h"

namespace ggrender {
namespace {

using gg::RenderDevice;
using gg::desktop::KeptFrameRenderer;
using gg::desktop::PixelRect;

/// A patterned scene and a half-clear sprite on one device, as the kept-frame tests draw them.
struct ScenePictures {
    uint32_t scene, sprite;
};
ScenePictures scenePictures(RenderDevice& r) {
    return {r.createTexture(patternedScene(16)), r.createTexture(solidImage(4, 4, {100, 0, 50, 128}))};
}

/// A renderer keeping its frames on a target of its own.
class KeptFramesTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        base_ = makeRenderer();
        ASSERT_NE(base_, nullptr);
        kept_ = std::make_unique<KeptFrameRenderer>(*base_);
        kept_->setKeepsFrames(true);
    }
    void TearDown() override {
        kept_.reset();
        base_.reset();
    }
    /// Draws a frame of the design size with the kept frames onto target.
    void drawKept(const gg::gl::GlFramebuffer& target, Size design, const std::function<void(RenderDevice&)>& draw) {
        kept_->setTarget(target.id(), target.width(), target.height());
        kept_->beginFrame(design);
        draw(*kept_);
        kept_->endFrame();
    }
    std::unique_ptr<GlRenderer> base_;
    std::unique_ptr<KeptFrameRenderer> kept_;
};

// A renderer that keeps its frames on its target redraws only what changed, and every frame
// comes out exactly as a renderer drawing it whole does: moved, faded, added, removed and
// reordered quads, textures changed, grown and let go during a frame, a design frame stretched
// over the target, an overlay drawn after a frame and gone in the next.
TEST_P(KeptFramesTest, KeptFramesComeOutAsFramesDrawnWhole) {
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
    using Draw = std::function<void(RenderDevice&, Pictures&)>;
    const auto background = [](RenderDevice& r, Pictures& p) {
        auto q = quad(0, 0, 48, 32);
        r.drawQuads(p.scene, BlendMode::Alpha, q.data(), 1);
    };
    const auto spriteAt = [](float x, float y, Rgba c = {255, 255, 255, 255}, BlendMode blend = BlendMode::Alpha) {
        return [=](RenderDevice& r, Pictures& p) {
            auto q = quad(x, y, x + 9.5f, y + 7, c);
            r.drawQuads(p.sprite, blend, q.data(), 1);
        };
    };
    const auto both = [](Draw a, Draw b) {
        return [=](RenderDevice& r, Pictures& p) { a(r, p), b(r, p); };
    };
    // A large quad turned a little: no block can cut it, only scissor it.
    const auto turned = [](RenderDevice& r, Pictures& p) {
        std::array<Vertex, 4> q = quad(0, 0, 1, 1, {200, 200, 200, 200});
        const float xs[4] = {6, 44, 40, 2}, ys[4] = {2, 6, 30, 26};
        for (int i = 0; i < 4; ++i) q[size_t(i)].x = xs[i], q[size_t(i)].y = ys[i];
        r.drawQuads(p.sprite, BlendMode::Alpha, q.data(), 1);
    };
    // The sheet's two pictures, each on its own quad (u over its four texels).
    const auto sheetPictures = [](RenderDevice& r, Pictures& p) {
        auto left = quad(3, 3, 11.2f, 10), right = quad(30, 18, 39.5f, 25);  // left: its last pixel filters texels 3 and 4
        for (int i : {0, 3}) left[size_t(i)].u = 0, right[size_t(i)].u = 0.75f;
        for (int i : {1, 2}) left[size_t(i)].u = 0.25f, right[size_t(i)].u = 1;
        r.drawQuads(p.sheet, BlendMode::Alpha, left.data(), 1);
        r.drawQuads(p.sheet, BlendMode::Alpha, right.data(), 1);
    };
    const auto sheetChanged = [&](int column, Draw then) {
        return [=, &brightColumn](RenderDevice& r, Pictures& p) {
            EXPECT_TRUE(r.updateTexture(p.sheet, column, 0, brightColumn));
            then(r, p);
        };
    };
    struct Frame {
        const char* what;
        Draw draw;
        Draw overlay;  // drawn after the frame in target pixels, as the window's notice is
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
         [&](RenderDevice& r, Pictures& p) {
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
         [&](RenderDevice& r, Pictures& p) {
             EXPECT_TRUE(r.updateTexture(p.scene, 2, 2, patch));
             background(r, p);
         },
         nullptr},
        {"the sprite's texture grown and let go after drawing",
         [&](RenderDevice& r, Pictures& p) {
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
         [&](RenderDevice& r, Pictures& p) {
             EXPECT_TRUE(r.updateTexture(p.sheet, 14, 0, patch));
             for (int i = 0; i < 70; ++i) EXPECT_TRUE(r.updateTexture(p.sheet, 8, 0, brightColumn));
             background(r, p);
             sheetPictures(r, p);
         },
         nullptr},
        {"the sheet made anew",
         [&](RenderDevice& r, Pictures& p) {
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
        {"a sprite where the overlay was", both(background, spriteAt(30, 4)), nullptr},
        {"the overlay gone", background, nullptr},
        {"a sprite moved", both(background, spriteAt(12, 20)), nullptr},
        {"its texture let go after drawing",
         [&](RenderDevice& r, Pictures& p) {
             background(r, p);
             spriteAt(12, 20)(r, p);
             r.destroyTexture(p.sprite);
             p.sprite = r.createTexture(sprite);
         },
         nullptr},
        {"the same sprite on its new texture", both(background, spriteAt(12, 20)), nullptr},
        {"nothing drawn", [](RenderDevice&, Pictures&) {}, nullptr},
        {"all back", both(background, spriteAt(4, 4)), nullptr},
    };

    auto keptTarget = makeTarget(target);
    ASSERT_NE(keptTarget, nullptr);
    KeptFrameRenderer* keeping = kept_.get();
    Pictures kept{keeping->createTexture(scene), keeping->createTexture(sprite), keeping->createTexture(sheet)};
    Pictures whole{renderer_->createTexture(scene), renderer_->createTexture(sprite), renderer_->createTexture(sheet)};
    const auto drawFrame = [&](auto& r, const gg::gl::GlFramebuffer& fb, const Frame& f, Pictures& p) {
        r.setTarget(fb.id(), fb.width(), fb.height());
        r.beginFrame(design);
        f.draw(r, p);
        r.endFrame();
        if (f.overlay) {
            r.continueFrame(target);
            f.overlay(r, p);
        }
        return r.readPixels();
    };
    const auto area = [](const std::vector<PixelRect>& rects) {
        long long sum = 0;
        for (const auto& r : rects) sum += r.area();
        return sum;
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        const Image got = drawFrame(*keeping, *keptTarget, f, kept);
        auto fb = makeTarget(target);
        ASSERT_NE(fb, nullptr);
        const Image want = drawFrame(*renderer_, *fb, f, whole);
        EXPECT_TRUE(got.pixels == want.pixels);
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
}

// Where an opaque picture paints much of a block, the kept frame draws that part from the
// picture on (what lies under it cannot show there) and the rest around it whole: frames come
// out as drawn whole, whether a change lies within the picture, across its edge or under it.
TEST_P(KeptFramesTest, KeptFramesSkipWhatAnOpaquePictureHides) {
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
    const auto draw = [&](RenderDevice& r, const Pictures& p, const Frame& f) {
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
    auto keptTarget = makeTarget(target);
    ASSERT_NE(keptTarget, nullptr);
    KeptFrameRenderer* keeping = kept_.get();
    const Pictures kept{keeping->createTexture(scene), keeping->createTexture(panel), keeping->createTexture(sprite)};
    const Pictures whole{renderer_->createTexture(scene), renderer_->createTexture(panel), renderer_->createTexture(sprite)};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        drawKept(*keptTarget, target, [&](RenderDevice& r) { draw(r, kept, f); });
        if (f.quadsDrawn > 0) {
            EXPECT_EQ(keeping->frameQuads(), f.quadsDrawn);
        }
        EXPECT_TRUE(keeping->readPixels().pixels == render(target, target, [&](RenderDevice& r) { draw(r, whole, f); }).pixels);
    }
}

// Two bars that cross and fade are redrawn as two blocks that overlap, not as the box around
// both: the pixels both hold (and a sprite lying over the crossing) come out as drawn whole.
TEST_P(KeptFramesTest, KeptFramesDrawOverlappingBlocksAlike) {
    const Size target{160, 120};
    const auto draw = [&](RenderDevice& r, const ScenePictures& p, uint8_t a) {
        auto bg = quad(0, 0, 160, 120);
        r.drawQuads(p.scene, BlendMode::Alpha, bg.data(), 1);
        auto across = quad(8, 56, 152, 64, {a, a, a, a}), down = quad(76, 4, 84, 116, {a, a, a, a});
        r.drawQuads(p.sprite, BlendMode::Alpha, across.data(), 1);
        r.drawQuads(p.sprite, BlendMode::Alpha, down.data(), 1);
        auto over = quad(70, 50, 90, 70);
        r.drawQuads(p.sprite, BlendMode::Alpha, over.data(), 1);
    };
    auto keptTarget = makeTarget(target);
    ASSERT_NE(keptTarget, nullptr);
    KeptFrameRenderer* keeping = kept_.get();
    const ScenePictures kept = scenePictures(*keeping), whole = scenePictures(*renderer_);
    for (const uint8_t alpha : {255, 128, 60}) {
        SCOPED_TRACE(int(alpha));
        drawKept(*keptTarget, target, [&](RenderDevice& r) { draw(r, kept, alpha); });
        if (alpha != 255) {
            const auto& blocks = keeping->changedPixels();
            ASSERT_EQ(blocks.size(), 2u);
            EXPECT_TRUE(blocks[0].intersects(blocks[1]));
            EXPECT_LT(blocks[0].area() + blocks[1].area(), 146 * 114 / 2);  // the box around both
        }
        EXPECT_TRUE(keeping->readPixels().pixels ==
                    render(target, target, [&](RenderDevice& r) { draw(r, whole, alpha); }).pixels);
    }
}

// A frame waiting for a picture (not shown) is drawn as far as it goes, and the frame that
// completes it draws only what came since; each comes out as drawn whole.
TEST_P(KeptFramesTest, AFrameDrawnAheadLeavesItsCompletingFrameOnlyWhatCame) {
    const Size target{160, 120};
    struct Frame {
        const char* what;
        std::vector<float> spritesAt;  // x of each sprite drawn over the scene
        long long mostChanged;  // pixels the frame may draw (0: not checked)
    };
    const std::vector<Frame> frames = {
        {"the first frame", {}, 0},
        {"waiting for its second sprite: the first is drawn", {20}, 0},
        {"the second came: only it is drawn", {20, 90}, 24 * 20},
    };
    const auto draw = [](RenderDevice& r, const ScenePictures& p, const Frame& f) {
        auto bg = quad(0, 0, 160, 120);
        r.drawQuads(p.scene, BlendMode::Alpha, bg.data(), 1);
        for (const float x : f.spritesAt) {
            auto q = quad(x, 40, x + 19, 54);
            r.drawQuads(p.sprite, BlendMode::Alpha, q.data(), 1);
        }
    };
    auto keptTarget = makeTarget(target);
    ASSERT_NE(keptTarget, nullptr);
    KeptFrameRenderer* keeping = kept_.get();
    const ScenePictures kept = scenePictures(*keeping), whole = scenePictures(*renderer_);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        drawKept(*keptTarget, target, [&](RenderDevice& r) { draw(r, kept, f); });
        long long changed = 0;
        for (const auto& r : keeping->changedPixels()) changed += r.area();
        EXPECT_GT(changed, 0);
        if (f.mostChanged > 0) {
            EXPECT_LE(changed, f.mostChanged);
        }
        EXPECT_TRUE(keeping->readPixels().pixels == render(target, target, [&](RenderDevice& r) { draw(r, whole, f); }).pixels);
    }
}

GG_BOTH_TUNINGS(KeptFramesTest);

}  // namespace
}  // namespace ggrender
