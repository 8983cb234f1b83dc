// The frame loop: the fixed order of one tick, stopping the animation, scene replacement that
// releases the old screen, the window size, and particle systems leaving the update list.

#include <gtest/gtest.h>

#include "gg/Actions.h"
#include "gg/ParticleSystem.h"
#include "scene_test_support.h"

namespace {

using Log = std::vector<std::string>;

// An action that logs each step and never ends.
class LoggingAction : public gg::Action {
public:
    explicit LoggingAction(Log* log) : log_(log) {}
    [[nodiscard]] double duration() const override { return -1; }
    double step(double) override {
        log_->push_back("action");
        return -1;
    }

private:
    Log* log_;
};

// A screen layer that counts its destruction and logs touches.
class Screen : public gg::Layer {
public:
    Screen(Log* log, int* destroyed) : log_(log), destroyed_(destroyed) {}
    ~Screen() override { ++*destroyed_; }
    bool init() override {
        if (!Layer::init()) return false;
        setName("Screen");
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(gg::Touch*, gg::Event*) override {
        log_->push_back("input");
        return true;
    }

private:
    Log* log_;
    int* destroyed_;
};

// A ref-counted object that logs when it is freed.
class Freed : public gg::Ref {
public:
    explicit Freed(Log* log) : log_(log) {}
    ~Freed() override { log_->push_back("freed"); }

private:
    Log* log_;
};

class DirectorTest : public ggtest::SceneTest {
protected:
    gg::Scene* screenScene() {
        gg::Scene* s = gg::Scene::create();
        s->addChild(gg::create<Screen>(&log, &destroyed));
        return s;
    }
    Log log;
    int destroyed = 0;
};

TEST_F(DirectorTest, OneTickRunsInputThenCallbacksThenActionsThenFrees) {
    gg::Scene* s = screenScene();
    engine.director().runWithScene(s);
    gg::Node* screen = s->children().front().get();
    screen->runAction(std::make_unique<LoggingAction>(&log));
    screen->schedule([this](float) { log.push_back("timer"); }, 0, "t");
    frames(1);
    log.clear();

    gg::InputEvent e;
    e.point = {10, 10};
    e.onDelivered = [this](bool delivered) { log.push_back(delivered ? "delivered" : "lost"); };
    engine.director().queueInput(std::move(e));
    gg::autorelease(new Freed(&log));
    frames(1);
    EXPECT_EQ(log, (Log{"input", "delivered", "timer", "action", "freed"}));
    EXPECT_EQ(engine.director().frames(), 2u);
}

TEST_F(DirectorTest, AStoppedAnimationRunsNothing) {
    gg::Scene* s = screenScene();
    engine.director().runWithScene(s);
    s->schedule([this](float) { log.push_back("timer"); }, 0, "t");
    engine.director().stopAnimation();
    engine.director().stopAnimation();
    frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.director().frames(), 0u);
    engine.director().startAnimation();
    frames(1);
    EXPECT_EQ(log, Log{"timer"});
    const auto events = sink.ofKind("animation");
    ASSERT_EQ(events.size(), 2u);  // only changes are reported
    EXPECT_EQ(std::get<bool>(*events[0].get("running")), false);
    EXPECT_EQ(std::get<bool>(*events[1].get("running")), true);
}

TEST_F(DirectorTest, ReplacingTheSceneReleasesTheOldScreenAtTheEndOfTheFrame) {
    engine.director().runWithScene(screenScene());
    frames(1);
    // Replaced from the old screen's own call-back, which then still touches its node.
    gg::Node* old = engine.director().runningScene()->children().front().get();
    // Something still holds the old scene: it must be left with nothing pending.
    gg::RefPtr<gg::Scene> held(engine.director().runningScene());
    old->scheduleOnce([this](float) { log.push_back("late"); }, 5, "late");
    old->runAction(gg::act::moveBy(5, {1, 1}));
    old->scheduleOnce(
        [this, old](float) {
            engine.director().replaceScene(screenScene());
            old->setVisible(false);
            log.push_back(old->isRunning() ? "still running" : "left the stage");
        },
        0, "leave");
    frames(1);
    EXPECT_FALSE(old->isScheduled("late"));
    EXPECT_EQ(old->numberOfRunningActions(), 0u);
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(log, Log{"left the stage"});
    // The old screen's listener is gone with it; the new one takes the touch.
    tap({5, 5});
    EXPECT_EQ(log.back(), "input");

    const auto scenes = sink.ofKind("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(ggtest::text(scenes[1], "screen"), "Screen");

    // A scene that failed to build leaves the running one on stage.
    gg::Scene* running = engine.director().runningScene();
    engine.director().replaceScene(nullptr);
    EXPECT_EQ(engine.director().runningScene(), running);
}

TEST_F(DirectorTest, TheWindowIsTheDesignFrame) {
    EXPECT_EQ(engine.director().winSize(), (gg::Size{768, 1024}));  // no view yet: the frame
    auto view = std::make_unique<gg::View>("glimmerglow", gg::Size{1080, 1920});
    view->setDesignResolutionSize(768, 1024, gg::ResolutionPolicy::ExactFit);
    engine.director().setView(std::move(view));
    EXPECT_EQ(engine.director().winSize(), (gg::Size{768, 1024}));
    const gg::View& v = *engine.director().view();
    EXPECT_NEAR(v.scale().x, 1080.0f / 768, 1e-6);
    EXPECT_NEAR(v.scale().y, 1920.0f / 1024, 1e-6);
    // Pixels have their origin top-left, design points bottom-left.
    const struct {
        gg::Vec2 pixel, design;
    } cases[] = {{{540, 960}, {384, 512}}, {{0, 0}, {0, 1024}}, {{1080, 1920}, {768, 0}}};
    for (const auto& c : cases) {
        const gg::Vec2 d = v.pixelToDesign(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
        const gg::Vec2 p = v.designToPixel(c.design);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
    }
    // Layers and scenes made now span the design frame.
    EXPECT_EQ(gg::Scene::create()->contentSize(), (gg::Size{768, 1024}));
}

TEST_F(DirectorTest, FinishedParticleSystemsLeaveTheUpdateList) {
    picture("dot.png", 4, 4);
    ggtest::writeFile(assets.file("puff.plist"), R"(<?xml version="1.0"?><plist version="1.0"><dict>
      <key>texture</key><string>dot.png</string>
      <key>maxParticles</key><integer>10</integer>
      <key>duration</key><real>0.1</real>
      <key>life</key><real>0.2</real>
    </dict></plist>)");
    gg::Scene* s = screenScene();
    engine.director().runWithScene(s);
    gg::ParticleSystem* ps = gg::ParticleSystem::create("puff.plist");
    ASSERT_NE(ps, nullptr);
    s->addChild(ps);
    EXPECT_EQ(engine.director().activeParticleSystems(), 1u);
    frames(60);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(engine.director().activeParticleSystems(), 0u);
    // One removed while still active leaves the list too, and frames go on safely.
    gg::ParticleSystem* endless = gg::ParticleSystem::create("puff.plist");
    s->addChild(endless);
    frames(2);
    endless->removeFromParent();
    frames(2);
    EXPECT_EQ(engine.director().activeParticleSystems(), 0u);
}

}  // namespace
