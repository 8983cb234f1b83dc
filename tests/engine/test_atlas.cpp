// The texture atlas: small pictures share atlas pages (each picture ringed by its own edge
// pixels), sprites of different small pictures draw in one batch with uv on their own pixels,
// large pictures keep their own texture, pages upload lazily and again after they change; and
// quads wholly beyond the frame are skipped without breaking a batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gg/Layer.h"
#include "gg/Render.h"
#include "gg/Sprite.h"
#include "gg/TextureAtlas.h"
#include "scene_test_support.h"

namespace {

constexpr int kPage = gg::AtlasPage::kSize;
constexpr int kBorder = gg::AtlasPage::kBorder;

// The height of a page holding one picture h pixels high at its top.
constexpr int rowsFor(int h) {
    return (h + 2 * kBorder + gg::AtlasPage::kMinHeight - 1) / gg::AtlasPage::kMinHeight * gg::AtlasPage::kMinHeight;
}

// Keeps what it is given: the pictures uploaded, the batches of the last frame, and a log of
// uploads, deletions and draws in order.
class AtlasDevice : public gg::RenderDevice {
public:
    struct Batch {
        uint32_t texture;
        std::vector<gg::Vertex> vertices;
    };
    uint32_t createTexture(const gg::Image& image) override {
        images[++last] = image;
        log.push_back("create " + std::to_string(last) + " " + std::to_string(image.width));
        return last;
    }
    void destroyTexture(uint32_t handle) override { log.push_back("destroy " + std::to_string(handle)); }
    void beginFrame(gg::Size) override { batches.clear(); }
    void drawQuads(uint32_t texture, gg::BlendMode, const gg::Vertex* v, size_t quads) override {
        batches.push_back({texture, std::vector<gg::Vertex>(v, v + quads * 4)});
        log.push_back("draw " + std::to_string(texture) + " x" + std::to_string(quads));
    }
    void endFrame() override {}

    uint32_t last = 0;
    std::map<uint32_t, gg::Image> images;
    std::vector<std::string> log;
    std::vector<Batch> batches;
};

// A rectangle of whole pixels: left, top, width, height.
struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << ", " << b.y << " " << b.w << "x" << b.h << ")";
}

// The page pixels under quad i of a batch (u over the page's width, v over its height).
Box pixelsUnder(const AtlasDevice::Batch& batch, size_t quad, const gg::Image& page) {
    const gg::Vertex& bottomLeft = batch.vertices[quad * 4];
    const gg::Vertex& topRight = batch.vertices[quad * 4 + 2];
    const auto px = [](float t, int size) { return int(t * float(size) + 0.5f); };
    const int w = page.width, h = page.height;
    return {px(bottomLeft.u, w), px(topRight.v, h), px(topRight.u, w) - px(bottomLeft.u, w), px(bottomLeft.v, h) - px(topRight.v, h)};
}

const uint8_t* pixelAt(const gg::Image& image, int x, int y) {
    return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
}

// Expects the page pixels at `at` to be the picture's pixels of `part`, pixel for pixel; with
// a border, also the ring of `border` pixels around them to repeat the part's edge pixels.
void expectPixels(const gg::Image& page, Box at, const gg::Image& picture, Box part, int border = 0) {
    ASSERT_EQ(at.w, part.w);
    ASSERT_EQ(at.h, part.h);
    ASSERT_TRUE(at.x - border >= 0 && at.y - border >= 0 && at.x + at.w + border <= page.width &&
                at.y + at.h + border <= page.height)
        << at << " with its border is not within the page";
    for (int y = -border; y < at.h + border; ++y) {
        for (int x = -border; x < at.w + border; ++x) {
            const uint8_t* want = pixelAt(picture, part.x + std::clamp(x, 0, part.w - 1), part.y + std::clamp(y, 0, part.h - 1));
            ASSERT_EQ(std::memcmp(pixelAt(page, at.x + x, at.y + y), want, 4), 0)
                << "page pixel (" << at.x + x << ", " << at.y + y << ") is not picture pixel (" << x << ", " << y
                << ") of " << part;
        }
    }
}

class AtlasTest : public ggtest::SceneTest {
protected:
    ~AtlasTest() override { engine.textures().releaseDeviceTextures(); }

    // Writes an opaque w x h picture whose pixels tell their column, row and picture apart.
    void patterned(const std::string& name, int w, int h, uint8_t id) {
        gg::Image image;
        image.width = w;
        image.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.pixels.insert(image.pixels.end(), {uint8_t(x * 7 + 1), uint8_t(y * 5 + 1), id, 255});
        ASSERT_TRUE(image.savePng(assets.file(name)));
    }
    // A picture as its first draw leaves it: decoded and packed.
    gg::Texture* load(const std::string& name) {
        gg::Texture* t = engine.textures().addImage(name);
        EXPECT_NE(t, nullptr) << name;
        if (t) {
            EXPECT_TRUE(t->prepareToDraw()) << name;
        }
        return t;
    }
    // A texture's picture as decoded from its file (a packed texture keeps no pixels of its own).
    gg::Image pixelsOf(const gg::Texture& t) {
        if (!t.image().pixels.empty()) return t.image();
        std::optional<gg::Image> image = gg::Image::loadPng(assets.file(t.file()));
        EXPECT_TRUE(image.has_value()) << t.file();
        return image.value_or(gg::Image{});
    }
    // Where a packed picture lies on its page, in page pixels.
    static Box placeOf(const gg::Texture& t) {
        const gg::Rect uv = t.uvRect();
        const auto h = float(t.atlasPage()->height());
        const auto px = [](float v) { return int(std::lround(v)); };
        return {px(uv.minX() * kPage), px(uv.minY() * h), px(uv.size.width * kPage), px(uv.size.height * h)};
    }
    gg::Sprite* sprite(const std::string& file, float x, float y) {
        gg::Sprite* s = gg::Sprite::create(file);
        scene->addChild(s);
        s->setPosition(x, y);
        return s;
    }
    void render() { engine.director().render(device); }

    gg::Scene* scene = runScene();
    AtlasDevice device;
};

TEST_F(AtlasTest, PicturesOfDifferentSizesPackWithinThePageWithoutOverlapEachWithItsBorder) {
    constexpr int k = gg::AtlasPage::kMaxPicture;
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {7, 3}, {3, 7}, {64, 64}, {100, 30}, {30, 100}, {k, k}, {k - 1, k / 2}, {2, k}};
    std::vector<gg::Texture*> textures = {engine.textures().whiteTexture()};
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        patterned(name, sizes[i].first, sizes[i].second, uint8_t(10 + i));
        textures.push_back(load(name));
    }
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    const gg::AtlasPage* page = engine.textures().atlasPages()[0].get();
    std::vector<Box> blocks;  // each picture with its border
    for (gg::Texture* t : textures) {
        ASSERT_EQ(t->atlasPage(), page) << t->file();
        const Box at = placeOf(*t);
        EXPECT_EQ((gg::Size{float(at.w), float(at.h)}), t->size()) << t->file();
        const gg::Image picture = pixelsOf(*t);
        expectPixels(page->image(), at, picture, {0, 0, picture.width, picture.height}, kBorder);
        blocks.push_back({at.x - kBorder, at.y - kBorder, at.w + 2 * kBorder, at.h + 2 * kBorder});
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            const Box &a = blocks[i], &b = blocks[j];
            EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                << textures[i]->file() << " " << a << " overlaps " << textures[j]->file() << " " << b;
        }
}

TEST_F(AtlasTest, APictureThatFitsNoPageOpensANewOneAndLaterPicturesFillTheFirstPageWithRoom) {
    // The largest pictures a page takes, with their borders, fill it: one more does not fit.
    constexpr int k = gg::AtlasPage::kMaxPicture;
    constexpr int fit = (kPage / (k + 2 * kBorder)) * (kPage / (k + 2 * kBorder));
    std::vector<gg::Texture*> big;
    for (int i = 0; i <= fit; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        picture(name, k, k);
        big.push_back(load(name));
    }
    const auto& pages = engine.textures().atlasPages();
    ASSERT_EQ(pages.size(), 2u);
    for (int i = 0; i < fit; ++i) EXPECT_EQ(big[size_t(i)]->atlasPage(), pages[0].get()) << i;
    EXPECT_EQ(big[fit]->atlasPage(), pages[1].get());
    picture("small.png", 100, 100);
    EXPECT_EQ(load("small.png")->atlasPage(), pages[0].get());
}

TEST_F(AtlasTest, PicturesLargerThanAPageTakesKeepTheirOwnTexture) {
    picture("small.png", 10, 10);
    const struct {
        int w, h;
    } cases[] = {{513, 1}, {1, 513}, {768, 1024}};
    for (const auto& c : cases) {
        const std::string name = "large" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        picture(name, c.w, c.h);
        gg::Texture* t = load(name);
        EXPECT_EQ(t->atlasPage(), nullptr) << name;
        EXPECT_EQ(t->uvRect(), (gg::Rect{0, 0, 1, 1})) << name;
        sprite("small.png", 100, 100);
        sprite(name, 384, 512);
        render();
        ASSERT_EQ(device.batches.size(), 2u) << name;
        EXPECT_EQ(device.images[device.batches[1].texture].width, c.w) << name;  // its own picture, not a page
        const auto& v = device.batches[1].vertices;  // the whole of it
        EXPECT_EQ((std::vector<float>{v[0].u, v[0].v, v[2].u, v[2].v}), (std::vector<float>{0, 1, 1, 0})) << name;
        scene->removeAllChildren();
    }
    EXPECT_EQ(engine.textures().atlasPages().size(), 1u);
}

TEST_F(AtlasTest, ASpritesUvLandsOnItsOwnPixelsOfThePageTheDeviceHas) {
    patterned("first.png", 30, 20, 1);
    patterned("p.png", 9, 6, 2);
    (void)load("first.png");  // so that p.png is not at the page's corner
    gg::Sprite* s = sprite("p.png", 200, 300);
    const gg::Image picture = pixelsOf(*s->texture());
    const struct {
        gg::Rect rect;
        Box shown;  // in the picture's pixels
    } cases[] = {
        {{0, 0, 9, 6}, {0, 0, 9, 6}},     // the whole picture
        {{2, 1, 4, 3}, {2, 1, 4, 3}},     // a part of it
        {{-3, -2, 20, 20}, {0, 0, 9, 6}},  // beyond it: clamped to its own pixels
        {{5, 4, 10, 10}, {5, 4, 4, 2}},
    };
    for (const auto& c : cases) {
        s->setTextureRect(c.rect);
        render();
        ASSERT_EQ(device.batches.size(), 1u);
        const gg::Image& page = device.images[device.batches[0].texture];
        ASSERT_EQ(page.width, kPage);
        expectPixels(page, pixelsUnder(device.batches[0], 0, page), picture, c.shown);
    }
}

TEST_F(AtlasTest, TwentySpritesOfTwentyPicturesAndAColourLayerDrawInOneBatch) {
    for (int i = 0; i < 20; ++i) {
        const std::string name = "thumb" + std::to_string(i) + ".png";
        picture(name, 40 + i * 7, 60 - i * 2);
        sprite(name, float(60 + (i % 5) * 150), float(100 + (i / 5) * 200));
        if (i == 10) scene->addChild(gg::LayerColor::create({0, 0, 0, 128}));
    }
    render();
    ASSERT_EQ(device.batches.size(), 1u);
    EXPECT_EQ(device.batches[0].vertices.size(), 21u * 4);
    EXPECT_EQ(engine.director().lastDrawCalls(), 1u);
}

// A page cannot take freed room back: once the pictures of a left screen are let go, the page
// they shared with the white pixel goes too, and colours then draw from the next screen's page.
TEST_F(AtlasTest, TheWhitePixelDoesNotKeepAPageOfLetGoPicturesAlive) {
    patterned("left.png", 250, 250, 1);
    patterned("next.png", 20, 20, 2);
    scene->addChild(gg::LayerColor::create({0, 0, 0, 128}));
    gg::Sprite* left = sprite("left.png", 300, 300);
    render();
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    const gg::AtlasPage* first = engine.textures().atlasPages()[0].get();
    EXPECT_EQ(first->height(), rowsFor(250));

    engine.textures().releaseUnused();  // the picture is still shown: nothing goes
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    EXPECT_EQ(engine.textures().atlasPages()[0].get(), first);

    left->removeFromParent();
    engine.director().tick(0);  // the frame lets the sprite go
    engine.textures().releaseUnused();
    EXPECT_TRUE(engine.textures().atlasPages().empty());

    sprite("next.png", 100, 100);
    render();
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    EXPECT_EQ(engine.textures().atlasPages()[0]->height(), gg::AtlasPage::kMinHeight);
    EXPECT_EQ(engine.textures().whiteTexture()->atlasPage(), engine.textures().atlasPages()[0].get());
    EXPECT_EQ(engine.director().lastDrawCalls(), 1u);  // colour and picture still batch
}

TEST_F(AtlasTest, AQuadWhollyBeyondOneEdgeOfTheFrameIsSkippedAndDoesNotBreakABatch) {
    picture("a.png", 10, 10);
    picture("wide.png", 600, 100);  // a texture of its own: drawn between two a's it splits their batch
    const struct {
        const char* what;
        gg::Vec2 position;
        float scale;
        bool drawn;
    } cases[] = {
        {"left", {-301, 500}, 1, false},
        {"right", {1069, 500}, 1, false},
        {"below", {384, -51}, 1, false},
        {"above", {384, 1075}, 1, false},
        {"parked at x 1500", {1500, 500}, 1, false},
        {"across the right edge", {1000, 500}, 1, true},
        {"touching the left edge", {-300, 500}, 1, true},
        // Every corner outside, but on different sides: it covers the frame.
        {"around the frame", {384, 512}, 20, true},
    };
    for (const auto& c : cases) {
        sprite("a.png", 100, 100);
        gg::Sprite* middle = sprite("wide.png", c.position.x, c.position.y);
        middle->setScale(c.scale);
        middle->setRotation(c.scale > 1 ? 30.0f : 0.0f);
        sprite("a.png", 200, 100);
        render();
        if (c.drawn) {
            EXPECT_EQ(device.batches.size(), 3u) << c.what;
        } else {
            ASSERT_EQ(device.batches.size(), 1u) << c.what;
            EXPECT_EQ(device.batches[0].vertices.size(), 8u) << c.what;
            EXPECT_EQ(engine.director().lastQuads(), 2u) << c.what;
        }
        scene->removeAllChildren();
    }
}

TEST_F(AtlasTest, SetTextureToAnotherPackedPictureShowsItAtTheOldSize) {
    patterned("old.png", 16, 16, 1);
    const struct {
        int w, h;
        Box shown;  // of the new picture: the old texture rectangle, clamped to the new picture
    } cases[] = {{16, 16, {0, 0, 16, 16}}, {32, 24, {0, 0, 16, 16}}, {8, 12, {0, 0, 8, 12}}};
    for (const auto& c : cases) {
        const std::string name = "new" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        patterned(name, c.w, c.h, 2);
        gg::Sprite* s = sprite("old.png", 300, 300);
        ASSERT_TRUE(s->setTexture(name));
        EXPECT_EQ(s->contentSize(), (gg::Size{16, 16})) << name;
        render();
        ASSERT_EQ(device.batches.size(), 1u);
        const gg::Image& page = device.images[device.batches[0].texture];
        expectPixels(page, pixelsUnder(device.batches[0], 0, page), pixelsOf(*s->texture()), c.shown);
        EXPECT_EQ(device.batches[0].vertices[2].x - device.batches[0].vertices[0].x, 16.0f) << name;
        scene->removeAllChildren();
    }
}

TEST_F(AtlasTest, PagesUploadLazilyAgainAfterTheyChangeAndAreGivenBack) {
    picture("a.png", 4, 4);
    picture("b.png", 5, 5);
    picture("c.png", 6, 6);
    gg::RefPtr<gg::Texture> a = load("a.png"), b = load("b.png");
    const uint32_t h = a->deviceHandle(device);
    EXPECT_EQ(b->deviceHandle(device), h);  // one upload for the page
    EXPECT_EQ(device.log, (std::vector<std::string>{"create 1 2048"}));

    // A picture added to an uploaded page: the page goes up again, the old handle is destroyed.
    gg::RefPtr<gg::Texture> c = load("c.png");
    EXPECT_EQ(device.log, (std::vector<std::string>{"create 1 2048"}));  // nothing goes up before it is drawn
    const uint32_t h2 = c->deviceHandle(device);
    EXPECT_EQ(a->deviceHandle(device), h2);
    EXPECT_EQ(device.log, (std::vector<std::string>{"create 1 2048", "destroy 1", "create 2 2048"}));

    // Another device: uploaded there, the first device's texture is forgotten, not destroyed.
    AtlasDevice second;
    (void)a->deviceHandle(second);
    EXPECT_EQ(second.log, (std::vector<std::string>{"create 1 2048"}));
    engine.textures().releaseDeviceTextures();
    (void)b->deviceHandle(second);
    EXPECT_EQ(second.log, (std::vector<std::string>{"create 1 2048", "create 2 2048"}));
    EXPECT_EQ(device.log.size(), 3u);

    // The page's device texture goes with the last picture on it.
    engine.textures().clear();
    a = b = nullptr;
    EXPECT_EQ(second.log.size(), 2u);
    c = nullptr;
    EXPECT_EQ(second.log.back(), "destroy 2");
}

// A picture first drawn in the middle of a batch of its page joins it; the batch goes up once
// with it, and the quads queued before it still show their own pixels although the page grew.
// A page that takes a picture after its batch was sent goes up again only for the next batch.
TEST_F(AtlasTest, APictureFirstDrawnMidBatchJoinsItAndThePageGoesUpWhenTheBatchIsSent) {
    patterned("a.png", 4, 4, 1);
    patterned("tall.png", 250, 200, 2);
    patterned("late.png", 5, 5, 3);
    gg::Texture* a = engine.textures().addImage("a.png");
    gg::Texture* tall = engine.textures().addImage("tall.png");
    gg::RenderQueue queue(device);
    const gg::Vec2 corners[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    queue.addQuad(a, gg::BlendMode::Alpha, corners, {0, 0, 4, 4}, {255, 255, 255, 255});
    EXPECT_EQ(a->atlasPage()->height(), gg::AtlasPage::kMinHeight);
    queue.addQuad(tall, gg::BlendMode::Alpha, corners, {0, 0, 250, 200}, {255, 255, 255, 255});
    queue.addQuad(a, gg::BlendMode::Alpha, corners, {0, 0, 4, 4}, {255, 255, 255, 255});
    ASSERT_EQ(tall->atlasPage(), a->atlasPage());
    EXPECT_EQ(a->atlasPage()->height(), rowsFor(200));
    EXPECT_TRUE(device.log.empty());  // nothing goes up before the batch is sent
    queue.flush();
    EXPECT_EQ(device.log, (std::vector<std::string>{"create 1 2048", "draw 1 x3"}));
    const gg::Image& page = device.images[1];
    ASSERT_EQ(page.height, 256);
    const AtlasDevice::Batch batch{1, device.batches.empty() ? std::vector<gg::Vertex>{} : device.batches[0].vertices};
    ASSERT_EQ(batch.vertices.size(), 12u);
    expectPixels(page, pixelsUnder(batch, 0, page), pixelsOf(*a), {0, 0, 4, 4});
    expectPixels(page, pixelsUnder(batch, 1, page), pixelsOf(*tall), {0, 0, 250, 200});
    expectPixels(page, pixelsUnder(batch, 2, page), pixelsOf(*a), {0, 0, 4, 4});

    gg::Texture* late = engine.textures().addImage("late.png");
    queue.addQuad(late, gg::BlendMode::Alpha, corners, {0, 0, 5, 5}, {255, 255, 255, 255});
    queue.flush();
    EXPECT_EQ(device.log, (std::vector<std::string>{"create 1 2048", "draw 1 x3", "destroy 1", "create 2 2048",
                                                    "draw 2 x1"}));
}

}  // namespace

namespace {

// A device that can update part of a texture: it records the blocks it is sent.
class UpdatingDevice : public AtlasDevice {
public:
    bool updateTexture(uint32_t handle, int x, int y, const gg::Image& part) override {
        log.push_back("update " + std::to_string(handle) + " at " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(part.width) + "x" + std::to_string(part.height));
        parts.push_back(part);
        return true;
    }
    std::vector<gg::Image> parts;
};

TEST_F(AtlasTest, APictureAddedToAnUploadedPageGoesUpAsItsOwnBlockWhereTheDeviceCanUpdate) {
    picture("a.png", 4, 4);
    patterned("late.png", 6, 3, 9);
    UpdatingDevice updating;
    gg::Texture* a = load("a.png");
    const uint32_t h = a->deviceHandle(updating);
    gg::Texture* late = load("late.png");
    ASSERT_EQ(late->atlasPage(), a->atlasPage());

    // The handle stays; the device gets the picture with its border, where the page has it.
    EXPECT_EQ(late->deviceHandle(updating), h);
    const Box at = placeOf(*late);
    ASSERT_EQ(updating.log.size(), 2u);
    EXPECT_EQ(updating.log[1], "update " + std::to_string(h) + " at " + std::to_string(at.x - kBorder) + "," +
                                   std::to_string(at.y - kBorder) + " " + std::to_string(6 + 2 * kBorder) + "x" +
                                   std::to_string(3 + 2 * kBorder));
    const std::optional<gg::Image> picture = gg::Image::loadPng(assets.file("late.png"));
    ASSERT_TRUE(picture);
    expectPixels(updating.parts[0], {kBorder, kBorder, 6, 3}, *picture, {0, 0, 6, 3}, kBorder);

    // Nothing more goes up until something else joins the page.
    EXPECT_EQ(a->deviceHandle(updating), h);
    EXPECT_EQ(updating.log.size(), 2u);
}

// Pictures are kept once: a packed picture's pixels live on its page, the page's on a device
// that takes blocks, a large picture's in its own device texture. Whatever must go up whole
// again (another device, textures lost) is drawn anew from the files, pixel for pixel.
TEST_F(AtlasTest, PixelsAreKeptOnceAndDrawnAnewFromTheFilesWhenTheyMustGoUpAgain) {
    patterned("a.png", 30, 20, 1);
    patterned("b.png", 9, 6, 2);
    patterned("big.png", 600, 40, 3);
    UpdatingDevice updating;
    gg::RefPtr<gg::Texture> a = load("a.png"), big = load("big.png");
    EXPECT_TRUE(a->image().pixels.empty());
    EXPECT_EQ(a->size(), (gg::Size{30, 20}));
    EXPECT_FALSE(big->image().pixels.empty());  // not on a page: kept until it is uploaded
    const gg::AtlasPage* page = a->atlasPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->holdsPixels());
    const gg::Image packed = page->image();

    // Uploaded to a device that takes blocks: only the device keeps them; later pictures go up
    // as blocks of their own.
    const uint32_t pageHandle = a->deviceHandle(updating);
    const uint32_t bigHandle = big->deviceHandle(updating);
    EXPECT_FALSE(page->holdsPixels());
    EXPECT_TRUE(big->image().pixels.empty());
    EXPECT_EQ(big->size(), (gg::Size{600, 40}));
    gg::RefPtr<gg::Texture> b = load("b.png");
    ASSERT_EQ(b->atlasPage(), page);
    EXPECT_EQ(b->deviceHandle(updating), pageHandle);
    const Box at = placeOf(*b);
    ASSERT_EQ(updating.parts.size(), 1u);
    expectPixels(updating.parts[0], {kBorder, kBorder, 9, 6}, pixelsOf(*b), {0, 0, 9, 6}, kBorder);
    EXPECT_FALSE(page->holdsPixels());

    // The device's textures are lost: the page and the large picture go up again as they were.
    engine.textures().releaseDeviceTextures();
    const uint32_t pageAgain = a->deviceHandle(updating), bigAgain = big->deviceHandle(updating);
    const gg::Image& redrawn = updating.images[pageAgain];
    expectPixels(redrawn, placeOf(*a), packed, placeOf(*a), kBorder);
    expectPixels(redrawn, at, pixelsOf(*b), {0, 0, 9, 6}, kBorder);
    EXPECT_EQ(updating.images[bigAgain].pixels, updating.images[bigHandle].pixels);
    EXPECT_EQ(updating.images[bigAgain].pixels, pixelsOf(*big).pixels);

    // A device that cannot take blocks: the page is drawn anew once and then stays in memory.
    AtlasDevice whole;
    (void)a->deviceHandle(whole);
    gg::RefPtr<gg::Texture> c = (patterned("c.png", 5, 5, 4), load("c.png"));
    const uint32_t wholeHandle = c->deviceHandle(whole);
    EXPECT_TRUE(page->holdsPixels());
    expectPixels(whole.images[wholeHandle], placeOf(*c), pixelsOf(*c), {0, 0, 5, 5}, kBorder);
    expectPixels(whole.images[wholeHandle], at, pixelsOf(*b), {0, 0, 9, 6}, kBorder);
    engine.textures().releaseDeviceTextures();
}

// A device that can also grow a texture keeping its pixels: it records the calls and keeps
// its textures' pixels as a GPU would.
class GrowingDevice : public UpdatingDevice {
public:
    bool updateTexture(uint32_t handle, int x, int y, const gg::Image& part) override {
        (void)UpdatingDevice::updateTexture(handle, x, y, part);
        gg::Image& target = images[handle];
        for (int row = 0; row < part.height; ++row)
            std::memcpy(&target.pixels[(size_t(y + row) * size_t(target.width) + size_t(x)) * 4],
                        &part.pixels[size_t(row) * size_t(part.width) * 4], size_t(part.width) * 4);
        return true;
    }
    bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) override {
        gg::Image grown;
        grown.width = newWidth;
        grown.height = newHeight;
        grown.pixels.assign(size_t(newWidth) * size_t(newHeight) * 4, 0);
        const gg::Image& old = images[handle];
        for (int y = 0; y < height; ++y)
            std::memcpy(&grown.pixels[size_t(y) * size_t(newWidth) * 4], &old.pixels[size_t(y) * size_t(old.width) * 4],
                        size_t(width) * 4);
        images[++last] = std::move(grown);
        log.push_back("grow " + std::to_string(handle) + " to " + std::to_string(last) + " " + std::to_string(newWidth) +
                      "x" + std::to_string(newHeight));
        handle = last;
        return true;
    }
};

// A page is only as high as its pictures reach. When it grows after its upload, a device that
// can grow a texture keeps what it holds and takes the new picture as a block; one that cannot
// gets the page whole at its new height. Either way sprites of its earlier pictures still show
// their own pixels.
TEST_F(AtlasTest, APageIsAsHighAsItsPicturesReachAndKeepsItsPixelsWhenItGrows) {
    patterned("small.png", 10, 10, 1);
    patterned("tall.png", 250, 200, 2);  // several steps of rows with its border
    for (const bool grows : {true, false}) {
        SCOPED_TRACE(grows ? "growing device" : "device that only updates");
        GrowingDevice growing;
        UpdatingDevice updating;
        UpdatingDevice& device = grows ? growing : updating;
        gg::Sprite* small = sprite("small.png", 100, 100);
        EXPECT_EQ(small->texture()->atlasPage(), nullptr);  // not drawn yet
        engine.director().render(device);
        const gg::AtlasPage* page = small->texture()->atlasPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->height(), gg::AtlasPage::kMinHeight);
        ASSERT_EQ(device.batches.size(), 1u);
        const uint32_t first = device.batches[0].texture;
        EXPECT_EQ(device.images[first].height, gg::AtlasPage::kMinHeight);

        gg::Sprite* tall = sprite("tall.png", 400, 400);
        engine.director().render(device);
        ASSERT_EQ(tall->texture()->atlasPage(), page);
        EXPECT_EQ(page->height(), rowsFor(200));
        ASSERT_EQ(device.batches.size(), 1u);
        const uint32_t shownHandle = device.batches[0].texture;
        if (grows) {
            // Only the new picture went up, as a block of the grown texture.
            const std::string grow = "grow " + std::to_string(first) + " to " + std::to_string(shownHandle) + " 2048x" + std::to_string(rowsFor(200));
            EXPECT_EQ(std::count(device.log.begin(), device.log.end(), grow), 1);
            ASSERT_EQ(device.parts.size(), 1u);
            EXPECT_EQ(device.parts[0].width, 250 + 2 * kBorder);
        } else {
            EXPECT_TRUE(device.parts.empty());  // a taller texture, not a block
        }
        const gg::Image& shown = device.images[shownHandle];
        EXPECT_EQ(shown.width, kPage);
        EXPECT_EQ(shown.height, rowsFor(200));
        expectPixels(shown, pixelsUnder(device.batches[0], 0, shown), pixelsOf(*small->texture()), {0, 0, 10, 10});
        expectPixels(shown, pixelsUnder(device.batches[0], 1, shown), pixelsOf(*tall->texture()), {0, 0, 250, 200});
        engine.textures().releaseDeviceTextures();
        scene->removeAllChildren();
        engine.textures().clear();
    }
}

// Growing a texture on the device holds the old and the new one at once, so a page on a device
// grows no further than kGrowLimit rows; what does not fit opens another page.
TEST_F(AtlasTest, APageOnTheDeviceStopsGrowingAtTheLimitAndLaterPicturesOpenAnotherPage) {
    // Pictures of the largest size a page takes, each drawn in a frame of its own: rows of them
    // fill the page down to the limit, and the next row does not fit.
    constexpr int k = gg::AtlasPage::kMaxPicture, block = k + 2 * kBorder;
    constexpr int perRow = (kPage - 14) / block;  // beside the small picture in the first row
    constexpr int rows = gg::AtlasPage::kGrowLimit / block;
    static_assert(rows >= 1 && (rows + 1) * block > gg::AtlasPage::kGrowLimit);
    constexpr int onFirst = rows * perRow;
    patterned("small.png", 10, 10, 1);
    for (int i = 0; i < onFirst + 2; ++i) patterned("big" + std::to_string(i) + ".png", k, k, uint8_t(2 + i));
    GrowingDevice device;
    gg::Sprite* small = sprite("small.png", 100, 100);
    engine.director().render(device);  // on the device at its least height
    const gg::AtlasPage* first = small->texture()->atlasPage();
    ASSERT_NE(first, nullptr);

    std::vector<gg::Sprite*> big;
    for (int i = 0; i < onFirst + 2; ++i) {
        big.push_back(sprite("big" + std::to_string(i) + ".png", 300, 300));
        engine.director().render(device);
    }
    EXPECT_LE(first->height(), gg::AtlasPage::kGrowLimit);
    for (int i = 0; i < onFirst; ++i) EXPECT_EQ(big[size_t(i)]->texture()->atlasPage(), first) << i;
    const gg::AtlasPage* second = big[size_t(onFirst)]->texture()->atlasPage();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(big[size_t(onFirst + 1)]->texture()->atlasPage(), second);
    for (const std::string& call : device.log) {
        if (call.rfind("grow ", 0) != 0) continue;
        EXPECT_LE(std::stoi(call.substr(call.rfind('x') + 1)), gg::AtlasPage::kGrowLimit) << call;
    }
    engine.textures().releaseDeviceTextures();
}

// A picture of one colour throughout (a screen-sized dimming layer) is kept as one pixel on a
// page: every corner of its quad samples that pixel's centre, so it draws exactly its colour at
// its own size; the page keeps the pixel for a later upload, as the file would give the whole.
TEST_F(AtlasTest, APictureOfOneColourIsKeptAsOnePixelAndDrawsThatColourAtItsSize) {
    ggtest::writeSolidPng(assets.file("dim.png"), 768, 1024, {25, 9, 25, 166});
    gg::Sprite* dim = sprite("dim.png", 384, 512);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "uploaded again" : "first upload");
        if (again) engine.textures().releaseDeviceTextures();
        render();
        const gg::Texture* t = dim->texture();
        EXPECT_TRUE(t->oneColour());
        EXPECT_EQ(t->size(), (gg::Size{768, 1024}));
        ASSERT_NE(t->atlasPage(), nullptr);
        EXPECT_EQ(t->atlasPage()->height(), gg::AtlasPage::kMinHeight);
        ASSERT_EQ(device.batches.size(), 1u);
        const auto& v = device.batches[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        for (const gg::Vertex& corner : v) EXPECT_TRUE(corner.u == v[0].u && corner.v == v[0].v);
        EXPECT_FLOAT_EQ(v[1].x - v[0].x, 768);
        EXPECT_FLOAT_EQ(v[3].y - v[0].y, 1024);
        const gg::Image& page = device.images[device.batches[0].texture];
        const auto x = size_t(v[0].u * float(page.width)), y = size_t(v[0].v * float(page.height));
        const uint8_t* texel = &page.pixels[(y * size_t(page.width) + x) * 4];
        const auto pm = [](unsigned c) { return uint8_t((c * 166 + 127) / 255); };
        EXPECT_EQ((std::vector<uint8_t>(texel, texel + 4)), (std::vector<uint8_t>{pm(25), pm(9), pm(25), 166}));
    }
    engine.textures().releaseDeviceTextures();
}

// A picture let go gives its room back to the page: the next picture that fits goes there, and
// the page keeps its height.
TEST_F(AtlasTest, APictureLetGoGivesItsRoomToTheNextPicture) {
    patterned("keep.png", 200, 200, 1);
    patterned("gone.png", 200, 200, 2);
    patterned("next.png", 180, 190, 3);
    const gg::RefPtr<gg::Texture> keep = load("keep.png");  // held, as a node would
    gg::RefPtr<gg::Texture> gone = load("gone.png");
    const Box was = placeOf(*gone);
    const gg::AtlasPage* page = keep->atlasPage();
    const int height = page->height();
    gone = nullptr;
    engine.textures().releaseUnused();
    gg::Texture* next = load("next.png");
    EXPECT_EQ(next->atlasPage(), page);
    EXPECT_EQ(placeOf(*next).x, was.x);
    EXPECT_EQ(placeOf(*next).y, was.y);
    EXPECT_EQ(page->height(), height);
    EXPECT_EQ(engine.textures().atlasPages().size(), 1u);
}

// A screen change that leaves a page holding only the few pictures the next screen shares lets
// the page go: those pictures are read again and packed with the next screen's, on a page only
// as high as they need, and the white pixel moves along.
TEST_F(AtlasTest, APageLeftHoldingLittleGoesAndItsPicturesArePackedAnew) {
    patterned("shared.png", 20, 20, 1);
    for (int i = 0; i < 3; ++i) patterned("old" + std::to_string(i) + ".png", 250, 250, uint8_t(2 + i));
    scene->addChild(gg::LayerColor::create({0, 0, 0, 128}));
    gg::Sprite* shared = sprite("shared.png", 100, 100);
    std::vector<gg::Sprite*> old;
    for (int i = 0; i < 3; ++i) old.push_back(sprite("old" + std::to_string(i) + ".png", 300, 300));
    render();
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    const gg::AtlasPage* before = shared->texture()->atlasPage();
    EXPECT_EQ(before->height(), rowsFor(250));

    for (gg::Sprite* s : old) s->removeFromParent();
    engine.director().tick(0);  // the frame lets the sprites go
    engine.textures().releaseUnused();
    EXPECT_TRUE(shared->texture()->waitsForDecoding());
    render();
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    const gg::AtlasPage* after = shared->texture()->atlasPage();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->height(), gg::AtlasPage::kMinHeight);
    EXPECT_EQ(engine.textures().whiteTexture()->atlasPage(), after);
    EXPECT_EQ(engine.director().lastDrawCalls(), 1u);  // colour and picture still batch
    const gg::Image& shown = device.images[device.batches[0].texture];
    expectPixels(shown, pixelsUnder(device.batches[0], 1, shown), pixelsOf(*shared->texture()), {0, 0, 20, 20});
    engine.textures().releaseDeviceTextures();
}

}  // namespace
