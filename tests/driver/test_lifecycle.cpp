// Background and foreground through the driver: no frame runs in the background while the
// clock runs on, and coming back continues the same scene, call-backs and shared state.

#include <gtest/gtest.h>

#include "ggtest/Driver.h"

namespace {

/// A dump without its clock fields, to compare the game's state at the same frame.
nlohmann::json withoutClock(nlohmann::json dump) {
    dump.erase("t");
    dump.erase("f");
    return dump;
}

nlohmann::json firstSceneChange(const ggtest::Run& run) {
    std::vector<nlohmann::json> scenes = run.events("scene");
    return scenes.size() >= 2 ? scenes[1] : nlohmann::json();
}

TEST(Lifecycle, BackgroundStopsFramesAndForegroundContinuesWhereItWas) {
    // The loading screen hands over to the title menu from a scheduled call-back; a 20 s
    // break in the background must delay it by exactly that break, in time but not in frames.
    ggtest::Run paused = ggtest::runGame({},
                                         "wait 1\ndump\nbackground\nwait 20\ntap 384 512\nkey back\ndump\n"
                                         "foreground\nwait 29\ndump\n");
    ggtest::Run straight = ggtest::runGame({}, "wait 1\ndump\nwait 29\ndump\n");
    ASSERT_EQ(paused.exitCode, 0) << paused.err;
    ASSERT_EQ(straight.exitCode, 0) << straight.err;

    std::vector<nlohmann::json> p = paused.dumps(), s = straight.dumps();
    ASSERT_EQ(p.size(), 3u);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(p[1]["f"], 60) << "no frame runs in the background";
    EXPECT_NEAR(p[1]["t"].get<double>(), 21.0 + 3.0 / 60.0, 1e-9) << "the clock runs on, also for the inputs";
    EXPECT_EQ(withoutClock(p[1]), withoutClock(p[0])) << "nothing changes in the background";

    std::vector<nlohmann::json> inputs = paused.events("touch");
    ASSERT_EQ(inputs.size(), 2u);
    inputs.push_back(paused.events("key").at(0));
    for (const nlohmann::json& line : inputs) {
        EXPECT_EQ(line["delivered"], false) << line << ": a backgrounded app gets no input";
        EXPECT_EQ(line["f"], 60) << line;
    }
    std::vector<nlohmann::json> animation = paused.events("animation");
    ASSERT_EQ(animation.size(), 2u);
    EXPECT_EQ(animation[0]["running"], false);
    EXPECT_EQ(animation[1]["running"], true);

    // Same frames, same state, same scene change; only the clock is 20 s (and three input frames) later.
    EXPECT_EQ(p[2]["f"], s[1]["f"]);
    EXPECT_EQ(withoutClock(p[2]), withoutClock(s[1]));
    nlohmann::json pausedChange = firstSceneChange(paused), straightChange = firstSceneChange(straight);
    ASSERT_FALSE(straightChange.is_null()) << "the loading screen hands over within 30 s";
    EXPECT_EQ(pausedChange["screen"], straightChange["screen"]);
    EXPECT_EQ(pausedChange["f"], straightChange["f"]);
    EXPECT_NEAR(pausedChange["t"].get<double>() - straightChange["t"].get<double>(), 20.0 + 3.0 / 60.0, 1e-9);
}

TEST(Lifecycle, RepeatedBackgroundOrForegroundIsIgnored) {
    ggtest::Run run = ggtest::runGame({}, "foreground\nbackground\nbackground\nwait 1\nforeground\nforeground\nwait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.events("animation").size(), 2u);
    EXPECT_EQ(run.lastDump()["f"], 60);
}

}  // namespace
