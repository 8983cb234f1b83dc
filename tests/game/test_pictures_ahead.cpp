// A screen's pictures go to the render device while it enters: played on a device that counts
// what it is sent, with the pictures prepared ahead after each frame as the window, the page
// and the phone do, the popup, the bursts and every item a salon can put on upload nothing
// once the screen has entered.

#include <gtest/gtest.h>

#include "app/Navigation.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/Render.h"
#include "gg/Session.h"
#include "gg/Texture.h"
#include "screens/dressup/Dressup_playarea.h"
#include "screens/makeup/Makeup_screen_playarea.h"
#include "screens/salon/CatalogueSalon.h"

namespace {

/// Counts every texture upload: whole ones, blocks and grown pages.
class UploadCounter : public gg::RenderDevice {
public:
    uint32_t createTexture(const gg::Image&) override {
        ++uploads;
        return next++;
    }
    void destroyTexture(uint32_t) override {}
    bool updateTexture(uint32_t, int, int, const gg::Image&) override {
        ++uploads;
        return true;
    }
    bool growTexture(uint32_t& handle, int, int, int, int) override {
        ++uploads;
        handle = next++;
        return true;
    }
    void beginFrame(gg::Size) override {}
    void drawQuads(uint32_t, gg::BlendMode, const gg::Vertex*, size_t) override {}
    void endFrame() override {}
    int uploads = 0;
    uint32_t next = 1;
};

class PicturesAhead : public ::testing::Test {
protected:
    PicturesAhead() : engine(config()) {}
    ~PicturesAhead() override { engine.textures().releaseDeviceTextures(); }

    /// Frames as a platform with a lasting device runs them: tick, draw, prepare ahead.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.director().tick(1.0 / 60.0);
            engine.director().render(device);
            engine.textures().prepareAhead(device, gg::Session::kAheadBudgetSeconds);
        }
    }
    void tap(gg::Vec2 p) {
        for (gg::TouchPhase phase : {gg::TouchPhase::Began, gg::TouchPhase::Ended}) {
            gg::InputEvent e;
            e.kind = gg::InputEvent::Kind::Touch;
            e.phase = phase;
            e.point = p;
            engine.director().queueInput(std::move(e));
            frames(1);
        }
    }
    /// Runs a screen of `kind` through its entry (the first second and a half).
    template <class T = gg::Node>
    T* enter(app::ScreenKind kind) {
        engine.director().replaceScene(app::createScene(kind));
        frames(90);
        EXPECT_EQ(engine.textures().waitingForDevice(), 0u);
        return dynamic_cast<T*>(engine.director().runningScene()->children().front().get());
    }
    /// Puts on every item of every catalogue of a salon, one by one, as taps do.
    template <class S>
    void wearEverything(S& screen) {
        salon::CatalogueSalon<S> salon(screen, S::kCatalogueSalon);
        for (size_t i = 0; i < S::kCatalogueSalon.rows.size(); ++i) {
            salon.open(int(i));
            frames(30);
            for (int n = 1; n <= salon::kItems; ++n) {
                salon.apply(int(i), n);
                frames(70);  // the celebration's burst, and input back
            }
        }
    }

    gg::Engine engine;
    UploadCounter device;

private:
    static gg::EngineConfig config() {
        gg::EngineConfig c;
        c.assetDir = GG_ASSET_DIR;
        c.seed = 1;
        return c;
    }
};

}  // namespace

TEST_F(PicturesAhead, TheLanguagePopupOverTheTitleUploadsNothing) {
    gg::Node* title = enter(app::ScreenKind::MainMenu);
    ASSERT_NE(title, nullptr);
    const int entered = device.uploads;
    title->addChild(app::createScreen(app::ScreenKind::LanguagePopup), 5000);
    frames(180);  // the panel slides in, the buttons show
    EXPECT_EQ(device.uploads, entered);
}

TEST_F(PicturesAhead, AnActivitysBurstUploadsNothing) {
    enter(app::ScreenKind::ActivitySelect);
    const int entered = device.uploads;
    tap({219.27016f, 780.558899f});  // the spa's picture
    frames(20);                      // its burst, before the spa comes
    EXPECT_NE(engine.director().activeParticleSystems(), 0u);
    EXPECT_EQ(device.uploads, entered);
}

TEST_F(PicturesAhead, EveryItemASalonPutsOnUploadsNothing) {
    for (app::ScreenKind kind : {app::ScreenKind::Makeup, app::ScreenKind::Dressup}) {
        SCOPED_TRACE(int(kind));
        const int before = device.uploads;
        gg::Node* screen = enter(kind);
        ASSERT_NE(screen, nullptr);
        const int entered = device.uploads;
        EXPECT_GT(entered, before);
        if (auto* makeup = dynamic_cast<Makeup_screen_playarea*>(screen)) wearEverything(*makeup);
        if (auto* dressup = dynamic_cast<Dressup_playarea*>(screen)) wearEverything(*dressup);
        EXPECT_EQ(device.uploads, entered);
    }
}
