// The loading screen: its fixed ten-second show, the hand-over to the main menu, the back key,
// the banner squeeze and missing pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::hostCalls;
using ggtest::findNode;
using ggtest::runGame;
using nlohmann::json;

/// The frame count of the first dump that shows `screen`, or -1.
long firstDumpFrameOf(const ggtest::Run& run, const std::string& screen) {
    // Dumps come in script order, so the first match is the earliest dumped sighting, not
    // necessarily the frame the screen appeared in. A caller has to dump just before the expected
    // frame as well to pin the change down.
    for (const json& d : run.dumps())
        if (d["screen"] == screen) return d["f"].get<long>();
    return -1;
}

}  // namespace

TEST(LoadingScreen, HandsOverAtFrame600WhateverThePlayerAndTheHostDo) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string actions;  // runs exactly the first 599 frames
    };
    // Input takes frames too: a tap uses 2 and the ten-step drag 12, so the second row runs 30 + 2
    // + 12 + 300 + 2 + 253 = 599. Any edit to a row must keep that sum, or the two dumps no longer
    // straddle the hand-over.
    const Case cases[] = {
        {"idle", {}, "frames 599\n"},
        {"taps and drags", {}, "frames 30\ntap 384 512\ndrag 100 100 600 900 10\nframes 300\ntap 10 10\nframes 253\n"},
        {"host answers the banner poll", {"--host-scale", "0.9"}, "frames 599\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ggtest::Run run = runGame(c.args, c.actions + "dump\nframes 1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0]["f"], 599);
        EXPECT_EQ(dumps[0]["screen"], "Loading_Screen");
        EXPECT_EQ(dumps[1]["screen"], "HelloWorld");
        // One scene event for the loading screen and one for the menu; a third would mean a screen
        // was entered twice.
        EXPECT_EQ(run.events("scene").size(), 2u);
    }
}

TEST(LoadingScreen, BackKeyAsksForTheExitDialogEachTimeAndTheShowGoesOn) {
    // Each key press takes one frame: 10 + 100 + 300 + 185 plus 4 presses is 599, so the dumps
    // fall on frames 599 and 600.
    ggtest::Run run = runGame({}, "frames 10\nkey back\nframes 100\nkey back\nkey back\nframes 300\nkey back\nframes 185\ndump\n"
                          "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hostCalls(run, "extiDialog"), 4u);
    EXPECT_EQ(run.countLog("You pressed back button"), 4u);
    // Also proves the menu was not there at 599, since that dump would then have been the first
    // match.
    EXPECT_EQ(firstDumpFrameOf(run, "HelloWorld"), 600);
}

TEST(LoadingScreen, TimelineOfTitleAndLoadingPicture) {
    struct Step {
        int frame;            // frames run when dumped
        double titleY;        // exact design y of the title (< 0: sliding)
        double pictureScale;  // loading picture's scale (< 0: growing)
        const char* picture;  // the loading picture's current frame
    };
    // The picture changes every 30 frames and cycles through four: frame 119 is in slot 3
    // (Loading-4), frame 200 in slot 6, which wraps to 2 (Loading-3), and frame 400 in slot 13,
    // which wraps to 1 (Loading-2).
    const Step steps[] = {
        {1, 1500, 0.0, "Loading-1.png"},
        {119, 1500, 0.0, "Loading-4.png"},  // the title waits 2 s; frames change every 0.5 s
        {200, -1, -1, "Loading-3.png"},     // sliding and growing
        {241, 800, -1, "Loading-1.png"},    // the slide lands exactly at 4 s
        {361, 800, 1.0, "Loading-1.png"},   // full size from 6 s on
        {400, 800, 1.0, "Loading-2.png"},
    };
    std::string script;
    int at = 0;
    for (const Step& s : steps) {
        // Steps hold absolute frames while the script command advances by a count, so only the
        // difference is written: 1, 118, 81, 41, 120, 39. The steps must stay in ascending order.
        script += "frames " + std::to_string(s.frame - at) + "\ndump\n";
        at = s.frame;
    }
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(steps));
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(steps[i].frame));
        const json title = findNode(dumps[i], "title");
        const json picture = findNode(dumps[i], "loading_picture");
        ASSERT_FALSE(title.is_null());
        ASSERT_FALSE(picture.is_null());
        EXPECT_EQ(title["x"], 384.0);
        if (steps[i].titleY >= 0) {
            EXPECT_EQ(title["y"], steps[i].titleY);
        }
        EXPECT_LE(std::abs(title["rot"].get<double>()), 5.0);
        // A scale of 0.0 is an exact expectation too; only negative values skip the check.
        if (steps[i].pictureScale >= 0) {
            EXPECT_EQ(picture["sx"], steps[i].pictureScale);
            EXPECT_EQ(picture["sy"], steps[i].pictureScale);
        }
        EXPECT_EQ(picture["picture"], steps[i].picture);
    }
    EXPECT_GT(findNode(dumps[0], "title")["rot"].get<double>(), 0.0) << "rocks from the start";
}

TEST(LoadingScreen, BannerSqueezeFromFiveSecondsOnAboutTheTopEdge) {
    ggtest::Run run = runGame({"--host-scale", "0.9"}, "frames 300\ndump\nframes 10\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The trace is in order, so stopping at the first dump limits this check to the first 300
    // frames.
    for (const json& e : run.trace) {
        if (e["ev"] == "dump") break;
        EXPECT_FALSE(e["ev"] == "host" && e["method"] == "getScaleLevel") << "no poll in the first 5 s";
    }
    EXPECT_EQ(hostCalls(run, "getScaleLevel"), 1u) << "polling stops once the host has a factor";
    EXPECT_EQ(run.countLog("continues call= 0.900000"), 1u);
    EXPECT_EQ(run.countLog("not zero call= 0.900000"), 1u);
    EXPECT_EQ(run.countLog("zorvik_VIEW_SCALE= 0.900000"), 1u);

    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json before = findNode(dumps[0], "Loading_Screen");
    const json after = findNode(dumps[1], "Loading_Screen");
    EXPECT_EQ(before["sy"], 1.0);
    EXPECT_EQ(after["sx"], 1.0);
    EXPECT_FLOAT_EQ(after["sy"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(after["world_box"][3].get<float>(), 1024.0f) << "the top edge stays in place";
    // Squeezing about the top maps y to 1024 - 0.9 * (1024 - y), which lifts the bottom edge from
    // 0 to 102.4.
    EXPECT_NEAR(after["world_box"][1].get<double>(), 1024.0 * 0.1, 1e-3);
    const json title = findNode(dumps[1], "title");
    ASSERT_FALSE(title.is_null());
    // The same mapping applied to the title's top edge: box holds the unsqueezed value, world_box
    // the one in the window.
    EXPECT_NEAR(title["world_box"][3].get<double>(), 1024 - 0.9 * (1024 - title["box"][3].get<double>()), 1e-2)
        << "the title's slide is squeezed with the screen";
}

TEST(LoadingScreen, WithoutPicturesTheShowStillHandsOver) {
    const std::string empty = ggtest::tempPath("no-assets");
    std::filesystem::create_directories(empty);
    // 1 frame, 1 for the key and 598 more make 600, the hand-over frame.
    ggtest::Run run = runGame({"--assets", empty}, "frames 1\ndump\nkey back\nframes 598\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json screen = findNode(dumps[0], "Loading_Screen");
    ASSERT_FALSE(screen.is_null());
    // The default array lets a node dumped without a children entry count as having none.
    EXPECT_TRUE(screen.value("children", json::array()).empty()) << "missing pictures leave their nodes out";
    EXPECT_EQ(hostCalls(run, "extiDialog"), 1u);
    EXPECT_EQ(dumps[1]["screen"], "HelloWorld");
    EXPECT_EQ(dumps[1]["f"], 600);
}
