// The title menu: the title by stored or device language, the late back key, the play and
// language buttons, and missing pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::hostCalls;
using gametest::menuChildrenNamed;
using gametest::partialPack;
using gametest::sounds;
using ggtest::findNode;
using ggtest::runGame;
using nlohmann::json;

// The loading screen hands over in frame 600, so after "wait 10" the menu is running.
constexpr const char* kToMenu = "wait 10\n";

}  // namespace

// Each row starts its own game run, so a stored value cannot carry over to the next row. The
// device language alone decides when the stored number is absent or outside 1 to 11.
TEST(MainMenu, TitleFollowsTheStoredLanguageOrElseTheDeviceLanguage) {
    struct Case {
        const char* device;
        std::optional<int> stored;  // "set_language" before the start
        int title;                  // number in the title picture's name
    };
    const Case cases[] = {
        {"ar", {}, 1}, {"zh", {}, 2},  {"en", {}, 3}, {"fr", {}, 4},  {"de", {}, 5},   {"ja", {}, 8},
        {"ko", {}, 9}, {"ru", {}, 10}, {"es", {}, 11}, {"it", {}, 3}, {"pt", {}, 3},   // others: 3
        {"de", 7, 7},  {"it", 1, 1},   {"ja", 11, 11},                                 // stored 1..11 wins
        {"de", 12, 5}, {"ru", -1, 10}, {"fr", 0, 4},                                   // out of range: device
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--language", c.device};
        // The setting is passed just for rows that hold a number, which keeps "nothing stored"
        // apart from a stored 0, as in the "fr" row that still expects title 4.
        if (c.stored) args.insert(args.end(), {"--set", "set_language=" + std::to_string(*c.stored)});
        SCOPED_TRACE(std::string(c.device) + " stored " + (c.stored ? std::to_string(*c.stored) : "none"));
        ggtest::Run run = runGame(args, std::string(kToMenu) + "dump\n");
        // A failed start ends the whole test here, because without a dump the checks below have
        // nothing to read.
        ASSERT_EQ(run.exitCode, 0) << run.err;

        const json title = findNode(run.lastDump(), "title");
        ASSERT_FALSE(title.is_null());
        EXPECT_EQ(title["picture"], "Language_title_" + std::to_string(c.title) + "_starbloom.png");
        // Both ends of the range count as chosen: "it" with 1 shows title 1 and "ja" with 11 shows
        // title 11, while "de" with 12 falls back to the device's 5.
        const bool chosen = c.stored && *c.stored >= 1 && *c.stored <= 11;
        EXPECT_EQ(run.countLog("lockopen"), chosen ? 1u : 0u);
        EXPECT_EQ(run.countLog("ID0"), chosen ? 1u : 0u);
        // Showing the title must not write the setting back, not even to replace an out-of-range
        // number.
        for (const json& e : run.events("store_set")) EXPECT_NE(e["key"], "set_language");
    }
}

TEST(MainMenu, BackKeyDoesNothingInTheFirstSecondThenAsksForTheExitDialog) {
    // The menu is set up in frame 600; its key handling comes on in frame 660, after that
    // frame's input was delivered.
    ggtest::Run run = runGame({}, std::string(kToMenu) + "key back\nframes 58\nkey back\nkey back\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto keys = run.events("key");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]["delivered"], false);
    // This press falls in the very frame that switches key handling on, but input comes earlier in
    // that frame, so it is still lost. The press after it is the first to arrive.
    EXPECT_EQ(keys[1]["delivered"], false);
    EXPECT_EQ(keys[2]["delivered"], true);
    // One call for three presses: the two early ones are dropped, not kept and replayed later.
    EXPECT_EQ(hostCalls(run, "extiDialog"), 1u);
    EXPECT_EQ(run.countLog("You pressed back button"), 1u);
    EXPECT_EQ(run.events("scene").size(), 2u) << "the menu stays";
}

TEST(MainMenu, LayoutPulsesAndRocking) {
    // Set up in frame 600, its actions step from frame 601: dumps after 1 step and after 1.4 s.
    ggtest::Run run = runGame({}, std::string(kToMenu) + "frames 1\ndump\nframes 41\ndump\nframes 42\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    // The dumps stand after 1, 42 and 84 steps. At 60 frames a second, 42 steps are 0.7 s, so the
    // last two catch the pulses at their turning points, where the scale is exact.
    ASSERT_EQ(dumps.size(), 3u);
    struct Row {
        const char* name;
        float x, y;
    };
    const Row rows[] = {{"background", 384, 512},
                        {"princess", 439.907776f, 394.193542f},
                        {"title", 382.810974f, 900.319458f},
                        {"play_button", 680, 380},
                        {"language_button", 680, 560}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const json node = findNode(dumps[0], r.name);
        ASSERT_FALSE(node.is_null());
        EXPECT_FLOAT_EQ(node["x"].get<float>(), r.x);
        EXPECT_FLOAT_EQ(node["y"].get<float>(), r.y);
        EXPECT_EQ(node["z"], 0);
    }
    // Pulses of 0.7 s each way: play 1.0 -> 0.9 -> 1.0, language m = 1.0 -> 1.1 (m * 1.1).
    EXPECT_FLOAT_EQ(findNode(dumps[1], "play_button")["sx"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(findNode(dumps[1], "language_button")["sx"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(findNode(dumps[2], "play_button")["sx"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(findNode(dumps[2], "language_button")["sx"].get<float>(), 1.1f);
    // The title rocks between -3 and 3 degrees, starting towards -3.
    EXPECT_LT(findNode(dumps[0], "title")["rot"].get<double>(), 0.0);
    for (const json& d : dumps) EXPECT_LE(std::abs(findNode(d, "title")["rot"].get<double>()), 3.0);

    const auto panels = menuChildrenNamed(dumps[0], "Baby_setting_panel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]["z"], 5);
}

TEST(MainMenu, PlayButtonLeadsToTheActivitySelect) {
    // The tap point is the play button's place from the layout test; if the button moves, both
    // must change.
    ggtest::Run run = runGame({}, std::string(kToMenu) + "tap 680 380\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The full list is compared, so an extra sound fails the test as well as a missing one.
    EXPECT_EQ(sounds(run), std::vector<std::string>{"play_btn.mp3"});
    EXPECT_EQ(run.lastDump()["screen"], "level_screen");
}

TEST(MainMenu, LanguageButtonOpensThePopupOverEverything) {
    ggtest::Run run = runGame({}, std::string(kToMenu) + "tap 680 560\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sounds(run), std::vector<std::string>{"click.mp3"});
    const auto popups = menuChildrenNamed(run.lastDump(), "LanguageSelection");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["z"], 5000);
    // The popup is a child of the menu, not a scene of its own, so the screen name stays the same.
    EXPECT_EQ(run.lastDump()["screen"], "HelloWorld");
    EXPECT_EQ(run.countLog("x= 680.000000  y = 560.000000"), 1u) << "the menu still ends its own touch";
}

TEST(MainMenu, MissingPicturesLeaveTheirNodesOutAndTheMenuWorking) {
    // The title picture left out is number 3, the one for "en", so the run below has to set that
    // language for the gap to matter.
    const std::string pack =
        partialPack("pack", {"Language_title_3_starbloom.png", "Play-Button.png", "Character-1.png"});
    ggtest::Run run = runGame({"--assets", pack, "--language", "en"},
                      std::string(kToMenu) + "dump\ntap 680 380\nframes 60\ntap 680 560\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(findNode(dumps[0], "title").is_null());
    EXPECT_TRUE(findNode(dumps[0], "play_button").is_null());
    EXPECT_TRUE(findNode(dumps[0], "princess").is_null());
    EXPECT_FALSE(findNode(dumps[0], "language_button").is_null());
    // Had the play tap worked, its sound would be listed first and the later language tap would
    // have met another screen.
    EXPECT_EQ(sounds(run), std::vector<std::string>{"click.mp3"}) << "the play tap finds nothing";
    EXPECT_EQ(menuChildrenNamed(dumps[1], "LanguageSelection").size(), 1u);

    const std::string none = ggtest::tempPath("none");
    std::filesystem::create_directories(none);
    // The one-second wait comes before the back key because the menu ignores that key during its
    // first second.
    ggtest::Run bare = runGame({"--assets", none}, std::string(kToMenu) + "tap 680 380\ntap 680 560\nwait 1\nkey back\ndump\n");
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.lastDump()["screen"], "HelloWorld");
    // The exit dialog depends on no picture, so it must still be asked for with an empty asset
    // folder.
    EXPECT_EQ(hostCalls(bare, "extiDialog"), 1u);
}
