// The texture cache: each picture is decoded once; a missing or broken one gives null and is
// logged once; device textures are uploaded lazily and given back.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "gg/PictureHold.h"
#include "gg/Render.h"
#include "gg/Sprite.h"
#include "gg/Texture.h"
#include "gg/View.h"
#include "scene_test_support.h"

namespace {

// Counts texture uploads and deletions.
class CountingDevice : public gg::RenderDevice {
public:
    uint32_t createTexture(const gg::Image& image) override {
        lastUploadWidth = image.width;
        lastUpload = image;
        ++created;
        return nextHandle++;
    }
    void destroyTexture(uint32_t handle) override { destroyed.push_back(handle); }
    void beginFrame(gg::Size) override {}
    void drawQuads(uint32_t, gg::BlendMode, const gg::Vertex*, size_t) override {}
    void endFrame() override { ++ended; }
    int ended = 0;
    int created = 0;
    int lastUploadWidth = 0;
    gg::Image lastUpload;
    uint32_t nextHandle = 1;
    std::vector<uint32_t> destroyed;
};

class TextureCacheTest : public ggtest::SceneTest {};

TEST_F(TextureCacheTest, DecodesEachPictureOnce) {
    picture("a.png", 12, 7);
    gg::Texture* a = engine.textures().addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->size(), (gg::Size{12, 7}));
    EXPECT_EQ(a->file(), "a.png");
    std::filesystem::remove(assets.file("a.png"));  // the cache does not look again
    EXPECT_EQ(engine.textures().addImage("a.png"), a);
    EXPECT_TRUE(sink.ofKind("log").empty());
}

TEST_F(TextureCacheTest, BrokenPicturesGiveNullAndAreLoggedOnceEach) {
    picture("good.png", 4, 4);
    const std::string good = ggtest::readFile(assets.file("good.png"));
    ggtest::writeFile(assets.file("empty.png"), "");
    ggtest::writeFile(assets.file("text.png"), "not a picture");
    ggtest::writeFile(assets.file("cut.png"), good.substr(0, good.size() / 2));
    const std::vector<std::string> broken = {"missing.png", "empty.png", "text.png", "cut.png", ""};
    for (int round = 0; round < 3; ++round)
        for (const auto& file : broken) EXPECT_EQ(engine.textures().addImage(file), nullptr) << file;

    const auto logs = sink.ofKind("log");
    ASSERT_EQ(logs.size(), broken.size());
    for (size_t i = 0; i < broken.size(); ++i) {
        EXPECT_EQ(ggtest::text(logs[i], "tag"), "engine");
        EXPECT_EQ(ggtest::text(logs[i], "text").rfind("cannot load picture '" + broken[i] + "': ", 0), 0u)
            << ggtest::text(logs[i], "text");
    }
    // A broken picture does not spoil a good one.
    EXPECT_NE(engine.textures().addImage("good.png"), nullptr);
}

TEST_F(TextureCacheTest, AssetEventsReportEachPictureOnce) {
    engine.trace().setAssetEvents(true);
    picture("here.png", 2, 2);
    for (int i = 0; i < 2; ++i) {
        (void)engine.textures().addImage("here.png");
        (void)engine.textures().addImage("gone.png");
    }
    const auto assets = sink.ofKind("asset");
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(ggtest::describe(assets[0]), "asset kind=picture file=here.png found=true");
    EXPECT_EQ(ggtest::describe(assets[1]), "asset kind=picture file=gone.png found=false");
}

TEST_F(TextureCacheTest, DeviceTexturesAreUploadedLazilyAndGivenBack) {
    picture("a.png", 600, 3);  // too wide for an atlas page: a texture of its own
    gg::RefPtr<gg::Texture> a = engine.textures().addImage("a.png");
    CountingDevice first, second;
    const uint32_t h = a->deviceHandle(first);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(a->deviceHandle(first), h);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(first.lastUploadWidth, 600);

    (void)a->deviceHandle(second);  // another device: uploaded there, the first one is not touched
    EXPECT_EQ(second.created, 1);
    EXPECT_TRUE(first.destroyed.empty());

    engine.textures().releaseDeviceTextures();  // the device goes away: nothing is destroyed on it
    EXPECT_TRUE(second.destroyed.empty());
    const uint32_t again = a->deviceHandle(second);
    EXPECT_EQ(second.created, 2);

    engine.textures().clear();
    a = nullptr;  // the last owner lets go: its device texture is destroyed
    EXPECT_EQ(second.destroyed, (std::vector<uint32_t>{again}));
}

// A picture too large for a page keeps, on a texture of its own, the block around its pixels
// that are not clear and a clear rim of one pixel; its texture coordinates reach past the
// texture where the margin was cut. A small one goes on a page whole, and a picture of one
// colour stays one pixel.
TEST_F(TextureCacheTest, ATextureOfItsOwnHoldsOnlyThePicturesVisibleBlock) {
    const auto write = [&](const std::string& name, int w, int h, int x0, int y0, int x1, int y1) {
        gg::Image image;
        image.width = w, image.height = h;
        image.pixels.assign(size_t(w) * size_t(h) * 4, 0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) image.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = uint8_t(100 + x % 50);
        ASSERT_TRUE(image.savePng(assets.file(name)));
    };
    write("margin.png", 300, 280, 50, 40, 100, 80);   // visible [50, 100) x [40, 80)
    write("edge.png", 300, 280, 0, 100, 300, 200);    // visible right across: cut above and below only
    write("small.png", 100, 100, 20, 20, 30, 30);     // on a page: not cut
    CountingDevice device;
    gg::RefPtr<gg::Texture> margin = engine.textures().addImage("margin.png");
    ASSERT_TRUE(margin->prepareToDraw());
    EXPECT_EQ(margin->textureOrigin(), (gg::AtlasSpot{49, 39}));
    (void)margin->deviceHandle(device);
    EXPECT_EQ(device.lastUpload.width, 52);
    EXPECT_EQ(device.lastUpload.height, 42);
    EXPECT_EQ(device.lastUpload.pixels[3], 0);  // the rim
    EXPECT_EQ(device.lastUpload.pixels[(size_t(1) * 52 + 1) * 4 + 3], 100);  // the picture's pixel (50, 40)
    EXPECT_EQ(margin->size(), (gg::Size{300, 280}));  // nodes still see the whole picture
    const gg::Rect whole = margin->uvRect();
    EXPECT_FLOAT_EQ(whole.minX(), -49.0f / 52);
    EXPECT_FLOAT_EQ(whole.maxX(), 251.0f / 52);
    EXPECT_FLOAT_EQ(whole.minY(), -39.0f / 42);
    EXPECT_FLOAT_EQ(whole.maxY(), 241.0f / 42);
    const gg::Rect part = margin->uvRect({50, 40, 10, 10});
    EXPECT_FLOAT_EQ(part.minX(), 1.0f / 52);
    EXPECT_FLOAT_EQ(part.maxX(), 11.0f / 52);

    // Uploaded again on another device: decoded from its file and cut the same way.
    engine.textures().releaseDeviceTextures();
    CountingDevice other;
    EXPECT_NE(margin->deviceHandle(other), 0u);
    EXPECT_EQ(other.lastUpload.width, 52);
    EXPECT_EQ(other.lastUpload.height, 42);

    gg::RefPtr<gg::Texture> edge = engine.textures().addImage("edge.png");
    ASSERT_TRUE(edge->prepareToDraw());
    EXPECT_EQ(edge->textureOrigin(), (gg::AtlasSpot{0, 99}));
    EXPECT_EQ(edge->image().width, 300);
    EXPECT_EQ(edge->image().height, 102);
    EXPECT_EQ(edge->atlasPage(), nullptr);

    gg::RefPtr<gg::Texture> small = engine.textures().addImage("small.png");
    ASSERT_TRUE(small->prepareToDraw());
    EXPECT_NE(small->atlasPage(), nullptr);
    EXPECT_EQ(small->textureOrigin(), (gg::AtlasSpot{}));
    engine.textures().releaseDeviceTextures();
}

TEST_F(TextureCacheTest, WhiteTextureIsOneOpaqueWhitePixel) {
    gg::Texture* white = engine.textures().whiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->size(), (gg::Size{1, 1}));
    EXPECT_EQ(white->image().pixels, (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(engine.textures().whiteTexture(), white);
}

// A replaced screen's pictures go with it once it is freed, unless the next screen shows them
// too. A picture let go is decoded anew when
// asked for again; a failure stays remembered.
TEST_F(TextureCacheTest, AReplacedScreensPicturesGoWithItUnlessTheNextScreenShowsThem) {
    picture("old.png", 8, 8);
    picture("shared.png", 6, 6);
    picture("big.png", 700, 10);
    gg::Scene* first = runScene();
    for (const char* file : {"old.png", "shared.png", "big.png", "missing.png"})
        if (gg::Sprite* s = gg::Sprite::create(file)) first->addChild(s);
    frames(1);
    gg::Texture* shared = engine.textures().addImage("shared.png");
    ASSERT_NE(shared, nullptr);
    const size_t pages = engine.textures().atlasPages().size();

    gg::Scene* next = runScene();
    next->addChild(gg::Sprite::create("shared.png"));
    EXPECT_NE(engine.textures().addImage("old.png"), nullptr);  // the first scene is not freed yet
    frames(1);  // now it is
    EXPECT_EQ(engine.textures().addImage("shared.png"), shared);
    EXPECT_EQ(engine.textures().atlasPages().size(), pages);  // the shared picture keeps its page

    std::filesystem::remove(assets.file("old.png"));
    std::filesystem::remove(assets.file("big.png"));
    sink.events.clear();
    frames(1);
    runScene();
    frames(1);
    EXPECT_EQ(engine.textures().addImage("old.png"), nullptr);  // decoded anew: gone from the folder
    EXPECT_EQ(engine.textures().addImage("big.png"), nullptr);
    EXPECT_EQ(engine.textures().addImage("missing.png"), nullptr);
    EXPECT_EQ(sink.ofKind("log").size(), 2u);  // the new failures only
}

// A picture is read and checked when it is asked for, but decoded and packed only when first
// drawn: one never drawn holds no pixels and takes no room on a page.
TEST_F(TextureCacheTest, APictureNeverDrawnHoldsNoPixelsAndTakesNoPageRoom) {
    picture("shown.png", 10, 10);
    picture("hidden.png", 500, 500);  // would make a page 512 rows high
    gg::Scene* scene = runScene();
    gg::Sprite* shown = gg::Sprite::create("shown.png");
    gg::Sprite* hidden = gg::Sprite::create("hidden.png");
    ASSERT_TRUE(shown && hidden);
    scene->addChild(shown);
    scene->addChild(hidden);
    hidden->setVisible(false);
    EXPECT_EQ(hidden->contentSize(), (gg::Size{500, 500}));  // known from the header
    EXPECT_TRUE(engine.textures().atlasPages().empty());
    EXPECT_TRUE(shown->texture()->waitsForDecoding());

    CountingDevice device;
    for (int i = 0; i < 2; ++i) engine.director().render(device);
    EXPECT_FALSE(shown->texture()->waitsForDecoding());
    EXPECT_TRUE(hidden->texture()->waitsForDecoding());
    EXPECT_TRUE(hidden->texture()->image().pixels.empty());
    EXPECT_EQ(hidden->texture()->atlasPage(), nullptr);
    ASSERT_EQ(engine.textures().atlasPages().size(), 1u);
    EXPECT_EQ(engine.textures().atlasPages()[0]->height(), gg::AtlasPage::kMinHeight);
    EXPECT_EQ(device.created, 1);
    engine.textures().releaseDeviceTextures();
}

// A picture whose structure is sound but whose pixel data does not inflate passes the check;
// drawn, it shows nothing, is logged once, and the rest of the frame draws.
TEST_F(TextureCacheTest, APictureThatDoesNotInflateDrawsNothingAndIsLoggedOnce) {
    picture("good.png", 8, 8);
    const std::string good = ggtest::readFile(assets.file("good.png"));
    ggtest::writeFile(assets.file("bad.png"), ggtest::withChunk(good, "IDAT", std::string("\x78\x9c") + std::string(16, '\xff')));
    gg::Scene* scene = runScene();
    gg::Sprite* bad = gg::Sprite::create("bad.png");
    ASSERT_NE(bad, nullptr);  // it passed the check
    scene->addChild(bad);
    scene->addChild(gg::Sprite::create("good.png"));
    EXPECT_TRUE(sink.ofKind("log").empty());

    CountingDevice device;
    for (int i = 0; i < 3; ++i) {
        engine.director().render(device);
        EXPECT_EQ(engine.director().lastQuads(), 1u);  // the good picture only
    }
    EXPECT_FALSE(bad->texture()->prepareToDraw());
    EXPECT_EQ(bad->texture()->deviceHandle(device), 0u);
    const auto logs = sink.ofKind("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ggtest::text(logs[0], "text").rfind("cannot load picture 'bad.png': ", 0), 0u) << ggtest::text(logs[0], "text");
    engine.textures().releaseDeviceTextures();
}

// Decoding in the background: a frame that draws a picture still on the worker is not
// complete and leaves it out; once received, the picture draws. A texture dropped while its
// decode is in flight just loses the result; stopping decodes what is in flight on the spot.
class BackgroundDecodingTest : public TextureCacheTest {
protected:
    ~BackgroundDecodingTest() override { engine.textures().releaseDeviceTextures(); }
    // Takes what the worker finished until nothing is in flight (the worker always finishes).
    void receiveAll() {
        while (engine.textures().decodesInFlight() > 0) {
            engine.textures().receiveDecoded(1.0);
            std::this_thread::yield();
        }
    }
    CountingDevice device;
};

TEST_F(BackgroundDecodingTest, AFrameMissingAPictureOnTheWorkerIsIncompleteUntilItArrives) {
    picture("a.png", 8, 8);
    picture("b.png", 6, 6);
    picture("good.png", 4, 4);
    const std::string good = ggtest::readFile(assets.file("good.png"));
    ggtest::writeFile(assets.file("bad.png"), ggtest::withChunk(good, "IDAT", std::string("\x78\x9c") + std::string(16, '\xff')));
    engine.textures().decodeInBackground(true);
    gg::Scene* scene = runScene();
    for (const char* file : {"a.png", "b.png", "bad.png"}) scene->addChild(gg::Sprite::create(file));

    EXPECT_FALSE(engine.director().render(device));  // not complete: a window keeps its last frame
    EXPECT_EQ(engine.director().lastQuads(), 0u);
    EXPECT_EQ(engine.textures().decodesInFlight(), 3u);
    EXPECT_EQ(device.ended, 1);  // the frame is ended all the same
    receiveAll();
    EXPECT_TRUE(engine.director().render(device));
    EXPECT_EQ(device.ended, 2);
    EXPECT_EQ(engine.director().lastQuads(), 2u);  // the bad picture draws nothing, and is said once
    engine.director().render(device);
    EXPECT_EQ(sink.ofKind("log").size(), 1u);

    // Dropped in flight: the result is let go when it arrives.
    picture("gone.png", 5, 5);
    gg::RefPtr<gg::Texture> gone = engine.textures().addImage("gone.png");
    EXPECT_FALSE(gone->prepareToDraw());
    EXPECT_TRUE(gone->decoding());
    gone = nullptr;
    engine.textures().releaseUnused();
    receiveAll();
    EXPECT_EQ(engine.textures().addImage("gone.png")->waitsForDecoding(), true);  // loaded anew

    // Stopped with a decode in flight: decoded there and then.
    picture("late.png", 7, 7);
    gg::Texture* late = engine.textures().addImage("late.png");
    EXPECT_FALSE(late->prepareToDraw());
    engine.textures().decodeInBackground(false);
    EXPECT_EQ(engine.textures().decodesInFlight(), 0u);
    EXPECT_TRUE(late->prepareToDraw());
    EXPECT_NE(late->atlasPage(), nullptr);
}

// A frame that would rather wait for its pictures than miss them: awaiting packs every picture
// on the worker, the one let go while in flight included (its result is dropped), so that the
// frame drawn next is complete.
TEST_F(BackgroundDecodingTest, AwaitingPacksEveryPictureOnTheWorker) {
    picture("a.png", 8, 8);
    picture("b.png", 6, 6);
    picture("gone.png", 5, 5);
    engine.textures().decodeInBackground(true);
    engine.textures().awaitDecoded();  // nothing in flight: returns at once
    gg::Scene* scene = runScene();
    for (const char* file : {"a.png", "b.png"}) scene->addChild(gg::Sprite::create(file));
    gg::RefPtr<gg::Texture> gone = engine.textures().addImage("gone.png");
    EXPECT_FALSE(gone->prepareToDraw());
    EXPECT_FALSE(engine.director().render(device));
    EXPECT_EQ(engine.textures().decodesInFlight(), 3u);
    gone = nullptr;
    engine.textures().releaseUnused();

    engine.textures().awaitDecoded();
    EXPECT_EQ(engine.textures().decodesInFlight(), 0u);
    EXPECT_TRUE(engine.director().render(device));
    EXPECT_EQ(engine.director().lastQuads(), 2u);
}

}  // namespace

// Pictures loaded ahead of their use are not reported until they are asked for: the trace
// and the log read as if they had been loaded then, once each.
TEST_F(TextureCacheTest, PicturesLoadedAheadAreReportedAtTheirFirstUse) {
    engine.trace().setAssetEvents(true);
    picture("here.png", 2, 2);
    gg::PictureHold hold;
    for (const char* file : {"here.png", "gone.png"}) hold.picture(file);
    EXPECT_EQ(hold.held().size(), 1u);  // the missing one is passed over
    EXPECT_TRUE(sink.ofKind("asset").empty());
    EXPECT_TRUE(sink.ofKind("log").empty());

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine.textures().addImage("here.png"), hold.held()[0].get());
        EXPECT_EQ(engine.textures().addImage("gone.png"), nullptr);
    }
    const auto assets = sink.ofKind("asset");
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(ggtest::describe(assets[0]), "asset kind=picture file=here.png found=true");
    EXPECT_EQ(ggtest::describe(assets[1]), "asset kind=picture file=gone.png found=false");
    const auto logs = sink.ofKind("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ggtest::text(logs[0], "text").rfind("cannot load picture 'gone.png': ", 0), 0u);

    // Held ahead and let go unused: a later load is a first load, reported then.
    picture("later.png", 3, 3);
    {
        gg::PictureHold gone;
        gone.picture("later.png");
    }
    engine.textures().releaseUnused();
    (void)engine.textures().addImage("later.png");
    EXPECT_EQ(sink.ofKind("asset").size(), 3u);
}

// Preparing ahead sends what a screen holds and no frame has drawn (a hidden node, one parked
// outside the frame, a picture held ahead) to the device, a picture at least per call within
// the budget, in the order they were loaded; the frames after it upload nothing.
TEST_F(TextureCacheTest, PreparingAheadSendsTheScreensUndrawnPicturesToTheDevice) {
    engine.director().setView(std::make_unique<gg::View>("test", gg::Size{100, 100}));
    for (const char* file : {"shown.png", "hidden.png", "parked.png"}) picture(file, 8, 8);
    picture("big.png", 300, 4);  // a texture of its own
    gg::Scene* scene = runScene();
    scene->addChild(gg::Sprite::create("shown.png"));
    gg::Sprite* hidden = gg::Sprite::create("hidden.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    gg::Sprite* parked = gg::Sprite::create("parked.png");
    parked->setPosition(-5000, 50);
    scene->addChild(parked);
    gg::PictureHold hold;
    hold.picture("big.png");

    CountingDevice device;
    engine.director().render(device);
    const int drawn = device.created;
    // No time to spare: one picture decoded a call, and what is decoded goes up.
    for (size_t left : {2u, 1u, 0u}) {
        engine.textures().prepareAhead(device, 0.0);
        EXPECT_EQ(engine.textures().waitingForDevice(), left);
    }
    EXPECT_GT(device.created, drawn);
    EXPECT_EQ(device.lastUploadWidth, 300);  // loaded last, sent last
    const int prepared = device.created;
    hidden->setVisible(true);
    parked->setPosition(50, 50);
    engine.director().render(device);
    (void)hold.held()[0]->deviceHandle(device);
    EXPECT_EQ(device.created, prepared);  // all of it was on the device already
    engine.textures().releaseDeviceTextures();
}

// A picture let go before its turn is not decoded for nothing; one whose data does not
// inflate leaves the list, said once when it is first drawn.
TEST_F(TextureCacheTest, PreparingAheadPassesOverWhatWasLetGoOrIsBroken) {
    picture("dropped.png", 8, 8);
    picture("good.png", 4, 4);
    const std::string good = ggtest::readFile(assets.file("good.png"));
    ggtest::writeFile(assets.file("bad.png"), ggtest::withChunk(good, "IDAT", std::string("\x78\x9c") + std::string(16, '\xff')));
    gg::PictureHold kept;
    kept.picture("bad.png");
    {
        gg::PictureHold dropped;
        dropped.picture("dropped.png");
    }
    engine.textures().releaseUnused();
    CountingDevice device;
    engine.textures().prepareAhead(device, 1.0);
    EXPECT_EQ(engine.textures().waitingForDevice(), 0u);
    EXPECT_EQ(device.created, 0);
    EXPECT_EQ(sink.ofKind("log").size(), 1u);
    engine.textures().releaseDeviceTextures();
}

// Decoding in the background, preparing ahead hands the pictures to the worker; they go up
// once received, and a device made afresh gets every held picture ahead again.
TEST_F(BackgroundDecodingTest, PicturesPreparedAheadGoToTheWorkerThenUp) {
    picture("a.png", 8, 8);
    picture("b.png", 300, 4);
    engine.textures().decodeInBackground(true);
    gg::PictureHold hold;
    hold.picture("a.png");
    hold.picture("b.png");
    engine.textures().prepareAhead(device, 0.0);
    EXPECT_EQ(engine.textures().decodesInFlight(), 2u);  // both handed over, whatever the budget
    EXPECT_EQ(device.created, 0);
    receiveAll();
    engine.textures().prepareAhead(device, 0.0);
    EXPECT_EQ(engine.textures().waitingForDevice(), 0u);
    EXPECT_EQ(device.created, 2);  // a's page and b's own texture

    engine.textures().releaseDeviceTextures();
    EXPECT_EQ(engine.textures().waitingForDevice(), 2u);
    CountingDevice fresh;
    engine.textures().prepareAhead(fresh, 0.0);
    EXPECT_EQ(fresh.created, 2);
}
