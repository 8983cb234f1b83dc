#pragma once
// A fixture for scene-graph tests: an engine over a temporary asset folder with a trace
// recorder, a running scene, and helpers to tick frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gg/Engine.h"
#include "gg/Layer.h"
#include "service_test_support.h"

namespace ggtest {

inline constexpr double kFrame = 1.0 / 60.0;

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : engine(config()) {}

    /// Runs a fresh scene and returns it.
    gg::Scene* runScene() {
        gg::Scene* s = gg::Scene::create();
        engine.director().replaceScene(s);
        return s;
    }
    /// Ticks n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.director().tick(kFrame);
    }
    /// Queues one touch phase and runs the frame that delivers it.
    void touch(gg::TouchPhase phase, gg::Vec2 p) {
        gg::InputEvent e;
        e.kind = gg::InputEvent::Kind::Touch;
        e.phase = phase;
        e.point = p;
        engine.director().queueInput(std::move(e));
        frames(1);
    }
    void tap(gg::Vec2 p) {
        touch(gg::TouchPhase::Began, p);
        touch(gg::TouchPhase::Ended, p);
    }
    /// The frame being run (1 for the first tick), as seen from inside a tick.
    [[nodiscard]] uint64_t currentFrame() { return engine.director().frames() + 1; }
    /// Writes a white picture of w x h pixels into the asset folder. One of more than one pixel has
    /// a transparent last pixel, so that it is not of one colour (which the cache keeps as one pixel).
    void picture(const std::string& name, int w, int h) {
        gg::Image image;
        image.width = w;
        image.height = h;
        image.pixels.assign(size_t(w) * size_t(h) * 4, 255);
        if (w * h > 1) std::fill(image.pixels.end() - 4, image.pixels.end(), uint8_t(0));
        if (!image.savePng(assets.file(name))) std::abort();
    }

    TempDir assets;
    RecordingSink sink;
    gg::Engine engine;

private:
    gg::EngineConfig config() {
        gg::EngineConfig c;
        c.assetDir = assets.path();
        c.traceSink = &sink;
        c.seed = 1;
        return c;
    }
};

}  // namespace ggtest
