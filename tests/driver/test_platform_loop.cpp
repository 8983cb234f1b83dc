// The start sequence every platform shares (the surface is made with the attributes the
// application hands over, before it launches) and the headless loop's virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/PlatformLoop.h"
#include "gg/Session.h"
#include "gg/View.h"
#include "gg/headless/HeadlessLoop.h"

namespace {

std::vector<std::string> story;

/// A platform that records when its surface is made and with which attributes.
class RecordingLoop : public gg::PlatformLoop {
public:
    bool surfaceWorks = true;
    gg::SurfaceAttributes madeWith;

    std::unique_ptr<gg::AudioDevice> createAudioDevice() override { return nullptr; }
    gg::PlatformNotices& notices() override { return notices_; }
    bool createSurface(std::string* error) override {
        story.push_back("surface");
        // Reading the defaults here, not at construction, is what shows the order: madeWith holds
        // 5, 6, 5, 0, 16, 0 only if the application set them first.
        madeWith = gg::View::defaultSurfaceAttributes();
        if (!surfaceWorks && error) *error = "no context";
        return surfaceWorks;
    }
    [[nodiscard]] gg::Size surfaceSize() const override { return {1080, 1920}; }
    bool runFrame(gg::Session&) override { return true; }
    void requestQuit() override {}

private:
    gg::SilentNotices notices_;
};

class RecordingApp : public gg::Application {
public:
    bool didFinishLaunching() override {
        story.push_back("launch");
        gg::Engine& engine = gg::Engine::get();
        // The view copies the engine's frame size at launch, so a test can later tell from the
        // view whether the surface size had already reached the engine.
        engine.director().setView(std::make_unique<gg::View>("test", engine.frameSize()));
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
    void initSurfaceAttributes() override {
        story.push_back("attributes");
        gg::View::setDefaultSurfaceAttributes({5, 6, 5, 0, 16, 0});
    }
};

class StartSequence : public ::testing::Test {
protected:
    void SetUp() override { story.clear(); }
    void TearDown() override {
        // Deleting null does nothing, so this also serves the tests that made no application or
        // whose stop hook freed it. It runs before the fixture's members are destroyed, while
        // engine_ still exists.
        delete gg::Application::instance();
        gg::View::setDefaultSurfaceAttributes({});
    }
    static void nativeStart() {
        story.push_back("native start");
        // The pointer is dropped on purpose: the application is found again through
        // Application::instance(), which is how it gets deleted.
        new RecordingApp;
    }
    gg::Engine engine_{gg::EngineConfig{}};
    RecordingLoop loop_;
};

TEST_F(StartSequence, TheSurfaceIsMadeWithTheApplicationsAttributesBeforeItLaunches) {
    std::string error;
    EXPECT_EQ(gg::startApplication(loop_, engine_, nativeStart, &error), gg::StartResult::Launched);
    // Comparing the whole list also catches a step that is repeated or added.
    EXPECT_EQ(story, (std::vector<std::string>{"native start", "attributes", "surface", "launch"}));
    EXPECT_EQ(loop_.madeWith, (gg::SurfaceAttributes{5, 6, 5, 0, 16, 0}));
    // The launch sees the surface's size as the device frame.
    EXPECT_EQ(engine_.frameSize(), (gg::Size{1080, 1920}));
    EXPECT_EQ(engine_.director().view()->frameSize(), (gg::Size{1080, 1920}));
}

TEST_F(StartSequence, NoSurfaceMeansNoLaunch) {
    loop_.surfaceWorks = false;
    std::string error;
    EXPECT_EQ(gg::startApplication(loop_, engine_, nativeStart, &error), gg::StartResult::NoSurface);
    EXPECT_EQ(error, "no context");
    EXPECT_EQ(story, (std::vector<std::string>{"native start", "attributes", "surface"}));
    EXPECT_NE(gg::Application::instance(), nullptr) << "the application stays for the stop hook to free";
}

TEST_F(StartSequence, AStartHookThatMakesNoApplicationStopsBeforeTheSurface) {
    EXPECT_EQ(gg::startApplication(loop_, engine_, [] {}, nullptr), gg::StartResult::NoApplication);
    EXPECT_TRUE(story.empty());
    // Nothing to stop: the stop hook is not called.
    gg::stopApplication(engine_, [] { story.push_back("native stop"); });
    EXPECT_TRUE(story.empty());
}

TEST_F(StartSequence, StopCallsTheStopHookOnceTheApplicationRan) {
    ASSERT_EQ(gg::startApplication(loop_, engine_, nativeStart, nullptr), gg::StartResult::Launched);
    gg::stopApplication(engine_, [] {
        story.push_back("native stop");
        delete gg::Application::instance();
    });
    EXPECT_EQ(story.back(), "native stop");
    EXPECT_EQ(gg::Application::instance(), nullptr);
}

// The virtual clock runs whole frames whether or not the game animates; the director ticks,
// and frame numbers count, only while it does.
TEST(HeadlessLoop, ClockRunsEveryFrameTheDirectorOnlyWhileAnimating) {
    gg::Engine engine{gg::EngineConfig{}};
    gg::Session session(engine, gg::FrameClock::Kind::Virtual);
    gg::headless::HeadlessLoop loop({768, 1024});
    // A local, unlike in the tests above, so it must not be deleted. Being declared after the
    // engine, it is destroyed before it.
    RecordingApp app;
    EXPECT_EQ(loop.surfaceSize(), (gg::Size{768, 1024}));
    EXPECT_TRUE(loop.createSurface(nullptr));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.runFrame(session));
    engine.director().stopAnimation();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(loop.runFrame(session));
    // Three animated and two stopped frames of 1/60 s give 5/60 s on the clock, while both frame
    // counts below stay at 3.
    EXPECT_DOUBLE_EQ(session.seconds(), 5.0 / 60.0);
    EXPECT_EQ(session.frameNumber(), 3u);
    EXPECT_EQ(engine.director().frames(), 3u);
    loop.requestQuit();
    EXPECT_FALSE(loop.runFrame(session));
}

}  // namespace
