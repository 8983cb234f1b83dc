// Drawing: quads in drawing order, batched by texture and blend mode, with opacity that
// cascades only where asked, premultiplied colours and the sprite's texture rectangle.

#include <gtest/gtest.h>

#include "gg/Menu.h"
#include "gg/Render.h"
#include "gg/Sprite.h"
#include "scene_test_support.h"

namespace {

// A device that records the batches it is asked to draw.
class RecordingDevice : public gg::RenderDevice {
public:
    struct Batch {
        uint32_t texture;
        gg::BlendMode blend;
        std::vector<gg::Vertex> vertices;
    };
    uint32_t createTexture(const gg::Image&) override { return ++textures; }
    void destroyTexture(uint32_t) override {}
    void beginFrame(gg::Size size) override {
        frame = size;
        batches.clear();
    }
    void drawQuads(uint32_t texture, gg::BlendMode blend, const gg::Vertex* v, size_t quads) override {
        batches.push_back({texture, blend, std::vector<gg::Vertex>(v, v + quads * 4)});
    }
    void endFrame() override { ++ended; }

    uint32_t textures = 0;
    int ended = 0;
    gg::Size frame;
    std::vector<Batch> batches;
};

class RenderTest : public ggtest::SceneTest {
protected:
    RenderTest() {
        picture("a.png", 10, 10);   // on an atlas page
        picture("b.png", 600, 10);  // too wide for one: a texture of its own
        scene = runScene();
    }
    ~RenderTest() override { engine.textures().releaseDeviceTextures(); }
    gg::Sprite* sprite(const char* file, gg::Node* parent = nullptr, int z = 0) {
        gg::Sprite* s = gg::Sprite::create(file);
        (parent ? parent : scene)->addChild(s, z);
        return s;
    }
    void render() { engine.director().render(device); }
    // Batches as "texture x quads" with the texture's picture letter.
    std::vector<size_t> quadsPerBatch() {
        std::vector<size_t> out;
        for (const auto& b : device.batches) out.push_back(b.vertices.size() / 4);
        return out;
    }
    RecordingDevice device;
    gg::Scene* scene = nullptr;
};

TEST_F(RenderTest, QuadsBatchWhileTextureAndBlendStayTheSame) {
    sprite("a.png");
    sprite("a.png");
    sprite("a.png");
    render();
    EXPECT_EQ(quadsPerBatch(), std::vector<size_t>{3});
    EXPECT_EQ(engine.director().lastDrawCalls(), 1u);
    EXPECT_EQ(engine.director().lastQuads(), 3u);
    EXPECT_EQ(device.ended, 1);
    EXPECT_EQ(device.frame, (gg::Size{768, 1024}));

    // A texture change starts a new batch, and so does additive blending on the same texture.
    sprite("b.png");
    sprite("a.png");
    sprite("a.png")->setBlend(gg::BlendMode::Additive);
    sprite("a.png")->setBlend(gg::BlendMode::Additive);
    render();
    ASSERT_EQ(quadsPerBatch(), (std::vector<size_t>{3, 1, 1, 2}));
    EXPECT_EQ(device.batches[3].blend, gg::BlendMode::Additive);
    EXPECT_EQ(device.batches[0].texture, device.batches[2].texture);
    EXPECT_NE(device.batches[0].texture, device.batches[1].texture);
    EXPECT_EQ(device.textures, 2u);  // each picture uploaded once
}

TEST_F(RenderTest, DrawingOrderAndHiddenSubtrees) {
    gg::Sprite* parent = sprite("a.png");
    sprite("b.png", parent, -1);  // below its parent
    sprite("b.png", parent, 1);
    gg::Sprite* hidden = sprite("a.png", parent, 2);
    sprite("b.png", hidden);
    hidden->setVisible(false);
    render();
    ASSERT_EQ(device.batches.size(), 3u);
    EXPECT_EQ(quadsPerBatch(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(device.batches[0].texture, device.batches[2].texture);  // b, a, b
}

TEST_F(RenderTest, SpriteQuadCornersColourAndTextureRect) {
    gg::Sprite* s = sprite("a.png");
    s->setPosition(100, 200);
    s->setOpacity(128);
    s->setTextureRect({0, 5, 10, 5});  // the bottom half of the picture
    render();
    ASSERT_EQ(device.batches.size(), 1u);
    const auto& v = device.batches[0].vertices;
    const gg::Rect uv = s->texture()->uvRect();  // the whole picture's place on its atlas page
    // Bottom-left, bottom-right, top-right, top-left; v = 0 at the picture's top row.
    EXPECT_EQ(v[0].x, 95);
    EXPECT_EQ(v[0].y, 195);
    EXPECT_EQ(v[2].x, 105);
    EXPECT_EQ(v[2].y, 205);
    EXPECT_FLOAT_EQ(v[0].v, uv.maxY());
    EXPECT_FLOAT_EQ(v[3].v, uv.minY() + uv.size.height / 2);
    EXPECT_FLOAT_EQ(v[1].u, uv.maxX());
    EXPECT_EQ(v[0].r, 128);  // premultiplied white at half opacity
    EXPECT_EQ(v[0].a, 128);
}

TEST_F(RenderTest, OpacityCascadesOnlyWhereAsked) {
    picture("btn.png", 10, 10);
    gg::Node* plain = gg::create<gg::Node>();
    plain->setOpacity(0);
    scene->addChild(plain);
    sprite("a.png", plain);  // a plain node's opacity does not reach its children
    gg::MenuItem* item = gg::MenuItem::create("btn.png", "btn.png", nullptr);
    gg::Menu* menu = gg::Menu::create(item);
    menu->setOpacity(102);
    scene->addChild(menu);
    render();
    ASSERT_EQ(quadsPerBatch(), std::vector<size_t>{2});  // both pictures on one atlas page
    EXPECT_EQ(device.batches[0].vertices[0].a, 255);
    EXPECT_EQ(device.batches[0].vertices[4].a, 102);  // menu -> button -> picture
}

TEST_F(RenderTest, ColourLayersDrawPremultipliedThroughTheWhiteTexture) {
    auto* shade = gg::LayerColor::create({255, 0, 0, 128}, 100, 50);
    scene->addChild(shade);
    shade->setPosition(10, 20);
    auto* clear = gg::LayerColor::create({0, 0, 0, 0});
    scene->addChild(clear);
    render();
    ASSERT_EQ(device.batches.size(), 1u);  // the transparent layer draws nothing
    const auto& v = device.batches[0].vertices;
    EXPECT_EQ(v[0].r, 128);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[2].x, 110);
    EXPECT_EQ(v[2].y, 70);
}

}  // namespace
