// The session layer every platform feeds (the finger rule, the back key, background and
// foreground, the trace of input) and the one clock rule (virtual frames, or the wall clock's
// bounded ticks of at most 60 a second).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gg/Application.h"
#include "gg/FrameClock.h"
#include "gg/Session.h"
#include "scene_test_support.h"

namespace {

using gg::FrameClock;
using gg::TouchPhase;

// --- the clock rule ---

struct Ticks {
    int count = 0;
    double sum = 0, longest = 0;
};

/// Runs the wall clock over frames at the given times (seconds) and sums its ticks.
Ticks runWall(const std::vector<double>& times) {
    FrameClock clock(FrameClock::Kind::Wall);
    Ticks t;
    for (double now : times) {
        if (const auto dt = clock.frame(now)) {
            ++t.count;
            t.sum += *dt;
            t.longest = std::max(t.longest, *dt);
        }
    }
    return t;
}

/// Frame times of a display at hz for `seconds`, starting at a large steady-clock time.
std::vector<double> display(double hz, double seconds, double start = 12345.678) {
    std::vector<double> times;
    for (int i = 0; i <= int(std::lround(hz * seconds)); ++i) times.push_back(start + i / hz);
    return times;
}

TEST(FrameClock, VirtualFramesAreExactlyOneSixtiethAndCountInTheBackgroundToo) {
    FrameClock clock(FrameClock::Kind::Virtual);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(clock.frame(999.0 * i), FrameClock::kFrameSeconds);
    EXPECT_DOUBLE_EQ(clock.seconds(), 10.0);
}

// On every display the game time follows the time shown, and the game ticks at most 60 times a
// second (one more for the first frame).
TEST(FrameClock, WallClockRunsTheGameAtTheSameSpeedOnEveryDisplay) {
    struct Case {
        double hz;
        int ticksInTenSeconds;  // at most
    };
    const Case cases[] = {{60, 601}, {75, 601}, {90, 601}, {120, 601}, {144, 601}, {240, 601}, {30, 301}, {50, 501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const Ticks t = runWall(display(c.hz, 10));
        EXPECT_LE(t.count, c.ticksInTenSeconds);
        EXPECT_GE(t.count, c.ticksInTenSeconds * 9 / 10) << "the game keeps up with the display";
        // The first tick is one frame long; the others sum to the time up to the last tick
        // (the last frame may come before its turn).
        EXPECT_NEAR(t.sum, 10.0 + FrameClock::kFrameSeconds, FrameClock::kFrameSeconds);
    }
}

TEST(FrameClock, WallClockSkipsAheadAtMostATenthAfterAStallAndStartsAfreshAfterARestart) {
    FrameClock clock(FrameClock::Kind::Wall);
    EXPECT_EQ(clock.frame(100.0), FrameClock::kFrameSeconds);
    EXPECT_NEAR(clock.seconds(), FrameClock::kFrameSeconds, 1e-9) << "the first frame is at one frame, as on the virtual clock";
    EXPECT_EQ(clock.frame(102.0), FrameClock::kMaxTickSeconds) << "a two-second stall";
    EXPECT_NEAR(*clock.frame(102.0 + 1.0 / 60), 1.0 / 60, 1e-9) << "the next turn counts from the late frame";
    EXPECT_EQ(clock.frame(101.0), std::nullopt) << "a frame time that steps back is not due";
    clock.restart();
    EXPECT_EQ(clock.frame(500.0), FrameClock::kFrameSeconds) << "the time away is not one long frame";
    EXPECT_NEAR(clock.seconds(), 500.0 - 100.0 + FrameClock::kFrameSeconds, 1e-9) << "the clock ran on";
}

TEST(FrameClock, WallClockOnUnevenFramesLosesNoTime) {
    std::vector<double> times;
    const double steps[] = {0.004, 0.0167, 0.009, 0.033, 0.0111, 0.05, 0.0083, 0.02, 0.015};
    double now = 50.0;
    for (int i = 0; i < 700; ++i) times.push_back(now += steps[i % std::size(steps)]);
    const Ticks t = runWall(times);
    EXPECT_NEAR(t.sum, times.back() - times.front() + FrameClock::kFrameSeconds, FrameClock::kFrameSeconds);
    EXPECT_LE(t.count, int((times.back() - times.front()) * 60) + 1);
    EXPECT_LE(t.longest, 0.05 + 1e-9);
}

// --- the session ---

/// A screen layer that takes every touch and key and records what reached it.
class Recorder : public gg::Layer {
public:
    std::vector<std::string> seen;
    bool onTouchBegan(gg::Touch*, gg::Event*) override { return note("down"), true; }
    void onTouchMoved(gg::Touch*, gg::Event*) override { note("move"); }
    void onTouchEnded(gg::Touch*, gg::Event*) override { note("up"); }
    void onTouchCancelled(gg::Touch*, gg::Event*) override { note("cancel"); }
    void onKeyReleased(gg::KeyCode key, gg::Event*) override { note("key " + std::to_string(int(key))); }

private:
    void note(const std::string& what) { seen.push_back(what); }
};

class App : public gg::Application {
public:
    std::vector<std::string> calls;
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {
        calls.push_back("background");
        gg::Engine::get().director().stopAnimation();
    }
    void willEnterForeground() override {
        calls.push_back("foreground");
        gg::Engine::get().director().startAnimation();
    }
};

class SessionTest : public ggtest::SceneTest {
protected:
    SessionTest() {
        gg::Scene* scene = runScene();
        layer = gg::create<Recorder>();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
    }
    /// The input trace lines so far as "phase delivered" / "key CODE delivered".
    std::vector<std::string> inputLines() const {
        std::vector<std::string> out;
        for (const gg::TraceEvent& e : sink.events) {
            const gg::TraceValue* delivered = e.get("delivered");
            const std::string d = delivered && std::get<bool>(*delivered) ? "true" : "false";
            if (e.ev == "touch") out.push_back(ggtest::text(e, "phase") + " " + d);
            if (e.ev == "key") out.push_back("key " + std::to_string(std::get<int64_t>(*e.get("code"))) + " " + d);
        }
        return out;
    }

    App app;
    gg::Session session{engine, FrameClock::Kind::Virtual};
    Recorder* layer = nullptr;
};

TEST_F(SessionTest, TheFirstPointerDownIsTheFingerUntilItLiftsOthersAreIgnored) {
    session.pointer(TouchPhase::Began, 4, {10, 10});
    session.pointer(TouchPhase::Began, 7, {20, 20});  // a second finger: ignored
    session.frame();
    session.pointer(TouchPhase::Moved, 7, {21, 21});
    session.pointer(TouchPhase::Moved, 4, {11, 11});
    session.pointer(TouchPhase::Ended, 7, {21, 21});
    session.frame();
    session.pointer(TouchPhase::Ended, 4, {12, 12});
    session.frame();
    session.pointer(TouchPhase::Began, 7, {30, 30});  // the finger lifted: the next one down is it
    session.pointer(TouchPhase::Cancelled, 7, {30, 30});
    session.frame();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"down", "move", "up", "down", "cancel"}));
    EXPECT_EQ(inputLines(), (std::vector<std::string>{"down true", "move true", "up true", "down true", "cancel true"}));
    const std::vector<gg::TraceEvent> touches = sink.ofKind("touch");
    EXPECT_EQ(std::get<double>(*touches[1].get("x")), 11.0) << "the trace has the design point";
}

// The trace words are the driver's, in the order the engine delivers them, and an input that no
// frame can take (the background) is written as not delivered after the next frame.
TEST_F(SessionTest, AHeldFingerIsCancelledOnBackgroundAndInputThereReachesNobody) {
    session.pointer(TouchPhase::Began, 0, {50, 50});
    session.frame();
    session.background();
    session.background();  // once only
    session.pointer(TouchPhase::Ended, 0, {50, 50});  // the cancelled finger's lift: ignored
    session.backKey();
    for (int i = 0; i < 3; ++i) session.frame();
    EXPECT_EQ(inputLines(), (std::vector<std::string>{"down true", "key 6 false"}))
        << "the cancel waits for the frame that runs";
    session.foreground();
    session.frame();
    session.key(gg::KeyCode::Back);
    session.frame();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"down", "cancel", "key 6"}));
    EXPECT_EQ(inputLines(), (std::vector<std::string>{"down true", "key 6 false", "cancel true", "key 6 true"}));
    EXPECT_EQ(session.frameNumber(), 3u) << "no frame ticks in the background";
    EXPECT_DOUBLE_EQ(session.seconds(), 6.0 / 60.0) << "the clock runs on";
}

// The driver's script is the finger and says itself when it lifts.
TEST_F(SessionTest, AScriptedFingerGoesAsItComesAlsoOverTheBackground) {
    session.finger(TouchPhase::Began, {50, 50});
    session.frame();
    session.background();
    session.frame();
    session.foreground();
    session.finger(TouchPhase::Moved, {60, 60});
    session.frame();
    session.finger(TouchPhase::Ended, {60, 60});
    session.frame();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_EQ(inputLines(), (std::vector<std::string>{"down true", "move true", "up true"}));
}

// On the wall clock a frame before the game's turn ticks nothing; its input waits for the tick.
TEST_F(SessionTest, InputWaitsForTheFrameThatTicks) {
    gg::Session wall(engine, FrameClock::Kind::Wall);
    EXPECT_TRUE(wall.frame(10.0));
    wall.pointer(TouchPhase::Began, 0, {5, 5});
    EXPECT_FALSE(wall.frame(10.0 + 1.0 / 120));
    EXPECT_TRUE(inputLines().empty());
    EXPECT_TRUE(wall.frame(10.0 + 2.0 / 120));
    EXPECT_EQ(inputLines(), (std::vector<std::string>{"down true"}));
    EXPECT_EQ(wall.frameNumber(), 2u);
}

/// A picture target that records the size asked for and draws nothing.
class SizeTarget : public gg::PictureTarget {
public:
    int width = 0, height = 0;
    gg::Image draw(int w, int h, const std::function<void(gg::RenderDevice&)>&, std::string*) override {
        width = w, height = h;
        gg::Image image;
        image.width = w, image.height = h;
        return image;
    }
};

TEST_F(SessionTest, TheScreenshotIsOfTheDesignFrame) {
    engine.director().setView(std::make_unique<gg::View>("test", gg::Size{1080, 1920}));
    engine.director().view()->setDesignResolutionSize(768, 1024, gg::ResolutionPolicy::ExactFit);
    SizeTarget target;
    const gg::Image shot = session.screenshot(target);
    EXPECT_EQ(target.width, 768);
    EXPECT_EQ(target.height, 1024);
    EXPECT_EQ(shot.width, 768);
}

}  // namespace
