// The language popup: its three phases, a language choice, closing and reopening, the backdrop
// swallowing taps, the back key beneath it, and its double squeeze under a banner.

#include <gtest/gtest.h>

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

// The menu runs from frame 600; a tap on its language button (down in frame 601) adds the popup,
// whose actions step from frame 602: the language buttons show in frame 661 (1 s), the close
// button in frame 721 (2 s).
constexpr const char* kOpenPopup = "wait 10\ntap 680 560\n";  // leaves the clock at frame 602

/// The language popups on the menu layer.
std::vector<json> popupsOf(const json& dump) { return menuChildrenNamed(dump, "LanguageSelection"); }

/// "tap X Y" at the centre of a node's window box.
std::string tapCentre(const json& node) {
    const json& b = node.at("world_box");
    const double x = (b[0].get<double>() + b[2].get<double>()) / 2;
    const double y = (b[1].get<double>() + b[3].get<double>()) / 2;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

bool worldBoxHolds(const json& node, double x, double y) {
    const json& b = node.at("world_box");
    return x >= b[0].get<double>() && x <= b[2].get<double>() && y >= b[1].get<double>() && y <= b[3].get<double>();
}

}  // namespace

TEST(LanguagePopup, ButtonsShowAtOneSecondAndCloseAtTwo) {
    ggtest::Run run = runGame({}, std::string(kOpenPopup) + "frames 58\ndump\nframes 1\ndump\nframes 59\ndump\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    struct Phase {
        bool languages, close;
    };
    const Phase phases[] = {{false, false}, {true, false}, {true, false}, {true, true}};  // 660, 661, 720, 721
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i));
        for (int b = 0; b < 11; ++b) {
            const json button = findNode(dumps[i], "language_buttons[" + std::to_string(b) + "]");
            ASSERT_FALSE(button.is_null());
            EXPECT_EQ(button["visible"], phases[i].languages);
            EXPECT_EQ(button["tag"], b);
        }
        const json close = findNode(dumps[i], "close_menu");
        ASSERT_FALSE(close.is_null());
        EXPECT_EQ(close["visible"], phases[i].close);
    }
    // The grid, filled row by row from the top left; the close button has slid in by 1 s.
    const double grid[11][2] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                                {180, 400}, {380, 400}, {580, 400}, {180, 235}, {380, 235}};
    for (int b = 0; b < 11; ++b) {
        const json menu = findNode(dumps[1], "language_menus[" + std::to_string(b) + "]");
        EXPECT_EQ(menu["x"], grid[b][0]);
        EXPECT_EQ(menu["y"], grid[b][1]);
    }
    EXPECT_EQ(findNode(dumps[1], "close_menu")["x"], 670.0);
    EXPECT_EQ(findNode(dumps[1], "close_menu")["y"], 860.0);
    EXPECT_EQ(findNode(dumps[0], "close_button")["tag"], 420);
    EXPECT_EQ(findNode(dumps[0], "backdrop_button")["tag"], 1000);
}

TEST(LanguagePopup, SeventhButtonStoresTheLanguageAndRebuildsTheMenu) {
    // Button 7 stands at (180, 400); a tap there while it is hidden meets only the backdrop.
    ggtest::Run run = runGame({}, std::string(kOpenPopup) + "frames 20\ntap 180 400\nframes 40\ntap 180 400\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::string> writes;
    for (const json& e : run.events("store_set"))
        if (e["key"] == "set_language") writes.push_back(std::to_string(e["value"].get<int>()));
    EXPECT_EQ(writes, std::vector<std::string>{"7"}) << "only the tap after 1 s chooses";
    EXPECT_EQ(run.countLog("lang_id6"), 1u);
    EXPECT_EQ(sounds(run), std::vector<std::string>{"click.mp3"}) << "a choice plays no sound";

    // store_set, then its flush, then the new menu.
    long set = -1, flush = -1, scene = -1;
    for (size_t i = 0; i < run.trace.size(); ++i) {
        const json& e = run.trace[i];
        if (e["ev"] == "store_set" && e["key"] == "set_language") set = long(i);
        if (e["ev"] == "store_flush" && set >= 0 && flush < 0) flush = long(i);
        if (e["ev"] == "scene" && set >= 0) scene = long(i);
    }
    EXPECT_LT(set, flush);
    EXPECT_LT(flush, scene);

    const json dump = run.lastDump();
    EXPECT_EQ(dump["screen"], "HelloWorld");
    EXPECT_EQ(dump["globals"]["LanguageID"], 6);
    EXPECT_EQ(dump["store"]["set_language"], 7);
    EXPECT_EQ(findNode(dump, "title")["picture"], "Language_title_7_starbloom.png");
    EXPECT_TRUE(popupsOf(dump).empty());
    EXPECT_EQ(run.countLog("lockopen"), 1u);
    EXPECT_EQ(run.countLog("ID6"), 1u);
}

TEST(LanguagePopup, CloseParksThePopupAndReopeningAddsAnother) {
    const std::string toClose = std::string(kOpenPopup) + "frames 130\n";
    ggtest::Run probe = runGame({}, toClose + "dump\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const json close = findNode(probe.lastDump(), "close_button");
    ASSERT_FALSE(close.is_null());

    // A tap on the close button before 2 s meets only the backdrop.
    ggtest::Run early = runGame({}, std::string(kOpenPopup) + "frames 70\n" + tapCentre(close) + "dump\n");
    ASSERT_EQ(early.exitCode, 0) << early.err;
    ASSERT_EQ(popupsOf(early.lastDump()).size(), 1u);
    EXPECT_EQ(popupsOf(early.lastDump())[0]["x"], 0.0);

    ggtest::Run run = runGame({}, toClose + tapCentre(close) + "dump\ntap 680 560\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sounds(run), (std::vector<std::string>{"click.mp3", "click.mp3", "click.mp3"}));
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const auto closed = popupsOf(dumps[0]);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["x"], 564654592.0);
    EXPECT_EQ(closed[0]["y"], 56456456.0);
    const auto reopened = popupsOf(dumps[1]);
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0]["x"], 564654592.0) << "the first stays parked";
    EXPECT_EQ(reopened[1]["x"], 0.0);
    EXPECT_EQ(dumps[1]["screen"], "HelloWorld");
}

TEST(LanguagePopup, ParkedPopupsNoLongerAskTheHost) {
    const std::string toClose = std::string(kOpenPopup) + "frames 130\n";
    ggtest::Run probe = runGame({}, toClose + "dump\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const json close = findNode(probe.lastDump(), "close_button");
    ASSERT_FALSE(close.is_null());
    // Three popups opened and closed, then a fourth left open; 60 frames with each.
    const std::string closeOne = tapCentre(close) + "tap 680 560\nframes 130\n";
    ggtest::Run run = runGame({}, toClose + closeOne + closeOne + closeOne + "frames 60\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(popupsOf(run.lastDump()).size(), 4u);
    const long last = run.lastDump()["f"].get<long>();
    size_t lastSecond = 0;
    for (const json& e : run.events("host"))
        if (e["method"] == "getScaleLevel" && e["f"].get<long>() > last - 60) ++lastSecond;
    EXPECT_EQ(lastSecond, 2u * 60) << "the menu and the open popup ask once a frame; the three parked ones not at all";
}

TEST(LanguagePopup, BackdropSwallowsTapsMeantForTheMenuBeneath) {
    // The play button (680, 380) and the settings gear (700, 150) lie under the backdrop.
    const std::string open = std::string(kOpenPopup) + "frames 130\n";
    ggtest::Run run = runGame({}, open + "dump\ntap 680 380\ntap 700 150\nframes 90\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (int b = 0; b < 11; ++b) {
        const json button = findNode(run.dumps()[0], "language_buttons[" + std::to_string(b) + "]");
        EXPECT_FALSE(worldBoxHolds(button, 680, 380) || worldBoxHolds(button, 700, 150)) << "no language button there";
    }
    EXPECT_EQ(sounds(run), std::vector<std::string>{"click.mp3"}) << "only the tap that opened the popup";
    EXPECT_EQ(run.lastDump()["screen"], "HelloWorld");
    const json panel = findNode(run.lastDump(), "Baby_setting_panel");
    ASSERT_FALSE(panel.is_null());
    EXPECT_EQ(panel["state"]["is_open"], false);
    for (const json& touch : run.events("touch"))
        if (touch["phase"] == "began" && touch["f"].get<int>() > 700) {
            EXPECT_EQ(touch["delivered"], true);
        }
}

TEST(LanguagePopup, BackKeyWithThePopupOpenAsksForTheExitDialog) {
    ggtest::Run run = runGame({}, std::string(kOpenPopup) + "frames 70\nkey back\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hostCalls(run, "extiDialog"), 1u);
    EXPECT_EQ(popupsOf(run.lastDump()).size(), 1u);
}

TEST(LanguagePopup, IsSqueezedOnTopOfTheSqueezedMenu) {
    ggtest::Run run = runGame({"--host-scale", "0.9"}, std::string(kOpenPopup) + "frames 10\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json menu = findNode(run.lastDump(), "HelloWorld");
    const auto popups = popupsOf(run.lastDump());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FLOAT_EQ(menu["sy"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(popups[0]["sy"].get<float>(), 0.9f);
    EXPECT_NEAR(popups[0]["world_box"][3].get<double>(), 1024.0, 1e-3);
    EXPECT_NEAR(popups[0]["world_box"][1].get<double>(), 1024.0 * (1 - 0.81), 1e-2);
    // Only the loading screen asked the host; the menu and the popup scaled at their first look.
    EXPECT_EQ(run.countLog("continues call= 0.900000"), 1u);
    EXPECT_EQ(run.countLog("zorvik_VIEW_SCALE= 0.900000"), 3u);
}

TEST(LanguagePopup, ChoiceSurvivesARestart) {
    struct Case {
        int button;  // 1-based, as numbered on the grid
        const char* tap;
    };
    const Case cases[] = {{3, "tap 580 740\n"}, {11, "tap 380 235\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        const std::string store = ggtest::tempPath("store" + std::to_string(c.button));
        ggtest::Run choose = runGame({"--store", store, "--language", "de"}, std::string(kOpenPopup) + "frames 70\n" + c.tap);
        ASSERT_EQ(choose.exitCode, 0) << choose.err;
        EXPECT_EQ(choose.countLog("lang_id" + std::to_string(c.button - 1)), 1u);

        ggtest::Run next = runGame({"--store", store, "--language", "de"}, "wait 10\ndump\n");
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(findNode(next.lastDump(), "title")["picture"],
                  "Language_title_" + std::to_string(c.button) + "_starbloom.png");
        EXPECT_EQ(next.countLog("ID0"), 1u) << "LanguageID starts at 0 in every process";
    }
}

TEST(LanguagePopup, MissingPicturesLeaveTheirButtonsOut) {
    // Without the backdrop (and so without the panel on it) and without button 7's picture.
    const std::string pack = partialPack("pack", {"black_bg_starbloom.png", "Language_7_starbloom.png"});
    ggtest::Run run = runGame({"--assets", pack}, std::string(kOpenPopup) + "frames 70\ndump\ntap 180 400\ntap 180 740\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json open = run.dumps()[0];
    EXPECT_TRUE(findNode(open, "backdrop_menu").is_null());
    EXPECT_TRUE(findNode(open, "panel").is_null());
    EXPECT_TRUE(findNode(open, "language_buttons[6]").is_null());
    EXPECT_TRUE(findNode(open, "language_menus[6]").is_null());
    EXPECT_FALSE(findNode(open, "language_menus[7]").is_null());
    EXPECT_EQ(findNode(open, "language_menus[7]")["x"], 380.0) << "the others keep their grid points";
    // The empty place of button 7 takes nothing; button 1 still chooses.
    EXPECT_EQ(run.countLog("lang_id6"), 0u);
    EXPECT_EQ(run.countLog("lang_id0"), 1u);
    EXPECT_EQ(findNode(run.lastDump(), "title")["picture"], "Language_title_1_starbloom.png");
}
