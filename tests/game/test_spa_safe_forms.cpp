// Two safe forms of the spa, checked inside one process where the game's globals can be seen:
// the global reference to the spa's settings panel goes with the spa, and a lock that starts
// while a tool's loop sounds under the finger (a second finger on the video button, say)
// ends the loop instead of leaving it playing until some later touch end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "app/Navigation.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/Trace.h"

namespace {

class Sounds : public gg::TraceSink {
public:
    void onEvent(const gg::TraceEvent& e) override {
        if (e.ev == "sfx_stop_all") log.push_back("|");
        if (e.ev == "sfx")
            if (const gg::TraceValue* file = e.get("file"))
                if (const auto* s = std::get_if<std::string>(file)) log.push_back(*s);
    }
    std::vector<std::string> log;
};

class SpaInProcess : public ::testing::Test {
protected:
    SpaInProcess() : engine(config()) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.director().tick(1.0 / 60.0);
    }
    void touch(gg::TouchPhase phase, gg::Vec2 p) {
        gg::InputEvent e;
        e.kind = gg::InputEvent::Kind::Touch;
        e.phase = phase;
        e.point = p;
        engine.director().queueInput(std::move(e));
        frames(1);
    }
    void openSpa() {
        engine.director().runWithScene(app::createScene(app::ScreenKind::Spa));
        frames(2);
    }

    Sounds sounds;
    gg::Engine engine;

private:
    gg::EngineConfig config() {
        gg::EngineConfig c;
        c.assetDir = GG_ASSET_DIR;
        c.traceSink = &sounds;
        c.seed = 1;
        return c;
    }
};

}  // namespace

TEST_F(SpaInProcess, ThePanelReferenceGoesWithTheSpa) {
    openSpa();
    EXPECT_NE(Setting_Playarea, nullptr);
    engine.director().replaceScene(gg::Scene::create());
    frames(2);
    EXPECT_EQ(Setting_Playarea, nullptr);
}

TEST_F(SpaInProcess, ALockUnderTheFingerEndsTheToolsLoop) {
    openSpa();
    touch(gg::TouchPhase::Began, {140.376724f, 230.416504f});  // the cream
    for (int i = 0; i < 3; ++i) touch(gg::TouchPhase::Moved, {380, 650});
    ASSERT_FALSE(sounds.log.empty());
    EXPECT_EQ(sounds.log.back(), "Cream_playing.mp3");
    sounds.log.clear();

    engine.events().setEnabled(false);  // a lock from elsewhere while the cream works
    frames(1);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"|"});
    frames(10);
    EXPECT_EQ(sounds.log.size(), 1u);  // once

    // Back under the finger once input returns, the loop starts again.
    engine.events().setEnabled(true);
    touch(gg::TouchPhase::Moved, {380, 650});
    EXPECT_EQ(sounds.log.back(), "Cream_playing.mp3");
}
