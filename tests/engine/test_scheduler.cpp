// The scheduler as the screens meet it: one-shots on exact frames, re-scheduling, cancelling
// from inside call-backs, pausing off stage, and nothing of a replaced scene ever running.

#include <gtest/gtest.h>

#include <cmath>

#include "gg/Actions.h"
#include "scene_test_support.h"

namespace {

using ggtest::SceneTest;

// A node that records on which frame its member call-backs run.
class Probe : public gg::Node {
public:
    Probe(SceneTest* test, std::vector<std::string>* log) : test_(test), log_(log) {}
    ~Probe() override { ++destroyed; }
    void once(float dt) {
        lastDt = dt;
        record("once");
    }
    void other(float) { record("other"); }
    void everyFrame(float dt) {
        lastDt = dt;
        record("every");
        if (++everyCalls == stopAfter) unschedule(&Probe::everyFrame);
    }
    void record(const std::string& what) { log_->push_back(what + "@" + std::to_string(frameNow())); }
    uint64_t frameNow();

    static inline int destroyed = 0;
    float lastDt = -1;
    int everyCalls = 0;
    int stopAfter = -1;

private:
    SceneTest* test_;
    std::vector<std::string>* log_;
};

class SchedulerTest : public SceneTest {
public:
    uint64_t frameNow() { return currentFrame(); }

protected:
    SchedulerTest() {
        Probe::destroyed = 0;
        scene = runScene();
        probe = gg::create<Probe>(this, &log);
        scene->addChild(probe);
    }
    gg::Scene* scene = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> log;
};

uint64_t Probe::frameNow() { return static_cast<SchedulerTest*>(test_)->frameNow(); }

TEST_F(SchedulerTest, OneShotFiresOnTheFrameItsDelayIsReached) {
    // Scheduled before the first tick: delay d fires on frame round(d * 60); 0 on the next one.
    const struct {
        float delay;
        uint64_t frame;
    } cases[] = {{0.0f, 1}, {0.5f, 30}, {0.7f, 42}, {0.8f, 48}, {1.0f, 60}, {10.0f, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        log.clear();
        const uint64_t start = engine.director().frames();
        probe->scheduleOnce(&Probe::once, c.delay);
        frames(int(c.frame) + 5);
        ASSERT_EQ(log, std::vector<std::string>{"once@" + std::to_string(start + c.frame)});
        EXPECT_NEAR(probe->lastDt, std::max(c.delay, 1.0f / 60.0f), 1e-4);  // the time since scheduling
        EXPECT_FALSE(probe->isScheduled(&Probe::once));
    }
}

TEST_F(SchedulerTest, SchedulingDuringAFrameFirstCountsTheNextFrame) {
    // From another call-back (inside the scheduler's update) and from a touch handler (input
    // delivery, earlier in the same tick): a delay of 0 fires on the following frame.
    frames(2);
    probe->scheduleOnce([this](float) { probe->scheduleOnce(&Probe::once, 0.0f); }, 0.0f, "from-timer");
    frames(1);  // frame 3 runs "from-timer"
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"once@4"});

    struct Touchy : gg::Layer {
        Probe* p = nullptr;
        bool onTouchBegan(gg::Touch*, gg::Event*) override {
            p->scheduleOnce(&Probe::other, 0.0f);
            return true;
        }
    };
    auto* touchy = gg::create<Touchy>();
    touchy->p = probe;
    touchy->setTouchEnabled(true);
    scene->addChild(touchy);
    touch(gg::TouchPhase::Began, {10, 10});  // frame 5
    frames(1);
    EXPECT_EQ(log.back(), "other@6");
}

TEST_F(SchedulerTest, ReschedulingAPendingCallbackLeavesItAsItIs) {
    probe->scheduleOnce(&Probe::once, 1.0f);
    frames(30);
    probe->scheduleOnce(&Probe::once, 1.0f);  // pending: its time keeps running
    probe->scheduleOnce(&Probe::once, 0.0f);
    frames(60);
    EXPECT_EQ(log, std::vector<std::string>{"once@60"});
}

TEST_F(SchedulerTest, CancellingFromInsideCallbacks) {
    // An every-frame call-back that cancels itself on its third run.
    probe->stopAfter = 3;
    probe->schedule(&Probe::everyFrame);
    frames(10);
    EXPECT_EQ(probe->everyCalls, 3);
    EXPECT_NEAR(probe->lastDt, 1.0f / 60.0f, 1e-6);  // an every-frame call-back gets the frame's dt
    EXPECT_FALSE(probe->isScheduled(&Probe::everyFrame));

    // Both due on the same frame: the first cancels the second, which then never runs.
    log.clear();
    probe->scheduleOnce([this](float) { probe->unschedule(&Probe::other); }, 0.5f, "canceller");
    probe->scheduleOnce(&Probe::other, 0.5f);
    // A one-shot that cancels itself while running is harmless.
    probe->scheduleOnce([this](float) { probe->unschedule("self"); }, 0.5f, "self");
    frames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(SchedulerTest, OneShotMayScheduleItselfAgain) {
    probe->scheduleOnce(
        [this](float) {
            probe->record("tick");
            if (log.size() < 3) probe->scheduleOnce([this](float) { probe->record("tick"); }, 0.5f, "again");
        },
        0.5f, "again");
    frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@30", "tick@60"}));
}

TEST_F(SchedulerTest, CallbacksOfANodeOffStageWaitUntilItEnters) {
    auto* offstage = gg::create<Probe>(this, &log);
    gg::RefPtr<Probe> keep(offstage);
    offstage->scheduleOnce(&Probe::once, 0.5f);
    frames(60);
    EXPECT_TRUE(log.empty());
    scene->addChild(offstage);  // enters at frame 60
    frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"once@90"});

    // Taken off stage mid-way (without cleanup), its time stands still; back on, it runs on.
    log.clear();
    offstage->scheduleOnce(&Probe::other, 0.5f);
    frames(15);
    offstage->removeFromParent(false);
    frames(100);
    EXPECT_TRUE(log.empty());
    scene->addChild(offstage);
    frames(15);
    EXPECT_EQ(log, std::vector<std::string>{"other@220"});
}

TEST_F(SchedulerTest, NothingOfAReplacedSceneEverRuns) {
    probe->scheduleOnce(&Probe::once, 0.5f);
    probe->schedule(&Probe::everyFrame);
    probe->runAction(gg::act::moveBy(1.0f, {100, 0}));
    // The old screen's own call-back replaces the scene and then still uses its node: it is
    // alive until the end of the frame.
    probe->scheduleOnce(
        [this](float) {
            runScene();
            probe->record("after-replace");
        },
        0.1f, "leave");
    frames(6);
    EXPECT_EQ(log.back(), "after-replace@6");
    EXPECT_EQ(Probe::destroyed, 1);  // released at the end of that frame
    const size_t runs = log.size();
    frames(120);
    EXPECT_EQ(log.size(), runs);
    EXPECT_EQ(engine.scheduler().size(), 0u);
    EXPECT_EQ(engine.actions().size(), 0u);
}

TEST_F(SchedulerTest, ANodeFreedWithPendingCallbacksLeavesNoneBehind) {
    {
        auto* loose = gg::create<Probe>(this, &log);
        loose->scheduleOnce(&Probe::once, 0.0f);
        loose->runAction(gg::act::delay(1.0f));
    }  // nothing retains it: the pool frees it at the end of the next frame
    frames(1);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(engine.scheduler().size(), 0u);
    EXPECT_EQ(engine.actions().size(), 0u);
    frames(5);
    EXPECT_TRUE(log.empty());
}

}  // namespace
