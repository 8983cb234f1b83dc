// Application start and lifecycle: launch order, first-run keys, background and foreground,
// the shared globals' initial values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::screens;
using ggtest::runGame;
using nlohmann::json;

/// The store writes of a run as "key=value" texts, in order.
std::vector<std::string> storeWrites(const ggtest::Run& run) {
    // The values are read as integers, so a write of 5 under temp2 comes out as "temp2=5", the
    // same form that --set takes. The order of the trace is kept, which lets callers compare the
    // whole vector and catch a swapped, extra or missing write at once.
    std::vector<std::string> out;
    for (const json& e : run.events("store_set"))
        out.push_back(e.at("key").get<std::string>() + "=" + std::to_string(e.at("value").get<int>()));
    return out;
}

/// Index in the trace of the first event matching pred, or -1.
template <class Pred>
long firstIndex(const ggtest::Run& run, Pred pred) {
    // Positions in the whole trace are comparable across event kinds, even for events written in
    // the same frame, where the frame number could not tell which came first.
    for (size_t i = 0; i < run.trace.size(); ++i)
        if (pred(run.trace[i])) return static_cast<long>(i);
    return -1;
}

}  // namespace

TEST(GameApp, LaunchRunsItsStepsInOrder) {
    ggtest::Run run = runGame({}, "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Each predicate tests the event kind before it reads the fields that belong to that kind.
    const long startLine = firstIndex(run, [](const json& e) { return e["ev"] == "log" && e["tag"] == "main"; });
    const long music = firstIndex(run, [](const json& e) {
        return e["ev"] == "music" && e["file"] == "gala_mainsound.mp3" && e["loop"] == true;
    });
    const long musicVolume = firstIndex(run, [](const json& e) {
        return e["ev"] == "volume" && e["which"] == "music" && e["v"].get<double>() == 0.5;
    });
    const long sfxVolume = firstIndex(run, [](const json& e) {
        return e["ev"] == "volume" && e["which"] == "sfx" && e["v"].get<double>() == 1.0;
    });
    const long firstStore = firstIndex(run, [](const json& e) { return e["ev"] == "store_set"; });
    const long scene = firstIndex(run, [](const json& e) { return e["ev"] == "scene"; });
    // Only the first index needs its own check for being found. From there the chain of strict
    // comparisons does it: a step that never happened has index -1, which cannot be greater than
    // the non-negative index before it.
    ASSERT_GE(startLine, 0);
    EXPECT_LT(startLine, music);
    EXPECT_LT(music, musicVolume);
    EXPECT_LT(musicVolume, sfxVolume);
    EXPECT_LT(sfxVolume, firstStore);
    EXPECT_LT(firstStore, scene);
    EXPECT_EQ(screens(run), std::vector<std::string>{"Loading_Screen"});

    const json dump = run.lastDump();
    // The globals are compared as one object, so a global that is added, dropped or renamed fails
    // here just as a changed initial value does.
    EXPECT_EQ(dump["globals"],
              (json{{"scale_view", 1.0}, {"is_music_on", true}, {"FullScreen_ad", 0},
                    {"setting_panel_open_mode", 0}, {"LanguageID", 0}}));
}

TEST(GameApp, FirstRunMarkersAreWrittenOnlyWhenNotAlreadyOne) {
    struct Case {
        std::vector<std::string> stored;   // --set values before the start
        std::vector<std::string> written;  // store writes of the start
    };
    // Only the exact value 1 counts as already marked. With temp2=5 and temp=1 stored, temp2 is
    // rewritten to 1 and temp is left alone; a negative value such as -3 is replaced in the same
    // way. With an empty store both are written, temp2 first.
    const Case cases[] = {
        {{}, {"temp2=1", "temp=1"}},
        {{"temp2=1", "temp=1"}, {}},
        {{"temp2=5", "temp=1"}, {"temp2=1"}},
        {{"temp2=1", "temp=-3"}, {"temp=1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        // Each stored pair becomes two arguments, the switch and its "key=value" text.
        for (const std::string& kv : c.stored) args.insert(args.end(), {"--set", kv});
        ggtest::Run run = runGame(args, "frames 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        EXPECT_EQ(storeWrites(run), c.written);
        EXPECT_EQ(run.events("store_flush").size(), c.written.size()) << "one flush per write";
    }
}

TEST(GameApp, SecondStartOnTheSameStoreWritesNothing) {
    // Both runs get the same path, so what the first start writes is what the second one finds.
    // The first run must therefore finish before the second begins.
    const std::string store = ggtest::tempPath("store");
    ggtest::Run first = runGame({"--store", store}, "frames 1\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(storeWrites(first), (std::vector<std::string>{"temp2=1", "temp=1"}));

    ggtest::Run second = runGame({"--store", store}, "frames 1\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(storeWrites(second).empty());
    EXPECT_EQ(second.lastDump()["store"], (json{{"temp", 1}, {"temp2", 1}}));
}

TEST(GameApp, BackgroundStopsTheClockOfTheScreenAndForegroundResumesIt) {
    // 3 s of the loading screen, 20 s in the background, then the rest of its 10 s show.
    ggtest::Run run = runGame({}, "wait 3\nbackground\nwait 20\nforeground\nframes 419\ndump\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto animation = run.events("animation");
    ASSERT_EQ(animation.size(), 2u);
    EXPECT_EQ(animation[0]["running"], false);
    EXPECT_EQ(animation[1]["running"], true);

    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // At 60 frames a second the 3 s before the background are 180 frames, and 180 + 419 = 599, one
    // short of the 600 that make up 10 s. The single frame that follows completes the show.
    EXPECT_EQ(dumps[0]["screen"], "Loading_Screen") << "599 frames of show, whatever the wall time";
    EXPECT_EQ(dumps[1]["screen"], "HelloWorld");
    // The wall time includes the 20 s in the background, 10 + 20 = 30, while the frame counter
    // stood still for them and reads 600.
    EXPECT_GE(dumps[1]["t"].get<double>(), 30.0);
    EXPECT_EQ(dumps[1]["f"], 600);
}

TEST(GameApp, ExactFitReportsTheDesignFrameOnAnyDevice) {
    // This window is 9:16 while the design is 3:4, so the two axes are stretched differently: 1080
    // / 768 is about 1.41 and 1920 / 1024 is 1.875. The screen itself must still see 768 by 1024
    // at scale 1.
    ggtest::Run run = runGame({"--window", "1080x1920"}, "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json screen = ggtest::findNode(run.lastDump(), "Loading_Screen");
    ASSERT_FALSE(screen.is_null());
    EXPECT_EQ(screen["state"]["win_size.width"], 768.0);
    EXPECT_EQ(screen["state"]["win_size.height"], 1024.0);
    EXPECT_EQ(screen["state"]["scale_x"], 1.0);
    EXPECT_EQ(screen["state"]["scale_y"], 1.0);
    EXPECT_EQ(run.lastDump()["view"]["frame"], (json{1080, 1920}));
    EXPECT_EQ(run.lastDump()["view"]["design"], (json{768, 1024}));
    // The background at design point (384, 512) is centred on the frame.
    const json background = ggtest::findNode(screen, "background");
    ASSERT_FALSE(background.is_null());
    // Opposite edges of a box add up to twice its centre, 2 * 384 = 768 and 2 * 512 = 1024, so the
    // check holds for a background picture of any size.
    EXPECT_EQ(background["world_box"][0].get<double>() + background["world_box"][2].get<double>(), 768.0);
    EXPECT_EQ(background["world_box"][1].get<double>() + background["world_box"][3].get<double>(), 1024.0);
}
