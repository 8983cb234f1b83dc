// The frame of the three activity screens: opened from the activity select with their
// background, settings panel and rewarded-video button; the panel's Menu button and the back
// key lead back; the spa ends an input lock left by the select; missing pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::num;
using gametest::partialPack;
using gametest::screens;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

// The main menu runs from frame 600; its play button opens the activity select at once.
constexpr const char* kToSelect = "wait 10\ntap 680 380\nwait 0.5\n";

/// One activity screen's frame.
struct Activity {
    const char* screen;
    double pickX, pickY;        // centre of its picture on the activity select
    const char* background;
    int mode;                   // setting_panel_open_mode once it is set up
    float panelX;               // the panel layer's x (its y is 0)
    int panelZ;
    float videoX, videoY;       // the video button's menu
    double menuX, menuY;        // window point of the Menu button in the open row
};

// clang-format off
const Activity kActivities[] = {
    {"spa_screen_playarea",    219.27016, 780.558899, "spa_I Pad Size.png",     3,   0,   5, 700.430603f, 948.25061f, 180, 960},
    {"Makeup_screen_playarea", 570.69293, 560.919678, "makeup_I-Pad-Size.png",  3,   0,   5, 60.430603f,  850.25061f, 180, 960},
    {"Dressup_playarea",       212.28162, 200.511627, "Dress_I Pad Size.png",   4, 650, 550, 200,         820,        590, 960},
};
// clang-format on

std::string open(const Activity& a) { return std::string(kToSelect) + tap(a.pickX, a.pickY) + "wait 1.2\n"; }

}  // namespace

TEST(ActivityFrame, OpensWithBackgroundPanelAndVideoButton) {
    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.screen);
        ggtest::Run run = runGame({}, open(a) + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(screens(run).back(), a.screen);
        const json dump = run.lastDump();
        EXPECT_EQ(dump["globals"]["setting_panel_open_mode"], a.mode);

        const json screen = findNode(dump, a.screen);
        ASSERT_FALSE(screen.is_null());
        EXPECT_EQ(screen["state"]["scale_x"], 1.0);
        EXPECT_EQ(screen["state"]["scale_y"], 1.0);

        const json background = findNode(screen, "background");
        ASSERT_FALSE(background.is_null());
        EXPECT_EQ(background["picture"], a.background);
        EXPECT_EQ(num(background["x"]), 384.0f);
        EXPECT_EQ(num(background["y"]), 512.0f);

        const json panel = findNode(screen, "Setting_Playarea");
        ASSERT_FALSE(panel.is_null());
        EXPECT_EQ(num(panel["x"]), a.panelX);
        EXPECT_EQ(num(panel["y"]), 0.0f);
        EXPECT_EQ(panel["z"], a.panelZ);
        EXPECT_EQ(panel["state"]["is_open"], false);

        const json menu = findNode(screen, "video_menu");
        ASSERT_FALSE(menu.is_null());
        EXPECT_EQ(num(menu["x"]), a.videoX);
        EXPECT_EQ(num(menu["y"]), a.videoY);
        EXPECT_EQ(menu["z"], 100);
        const json button = findNode(menu, "video_button");
        EXPECT_EQ(button["tag"], 1);
        EXPECT_EQ(button["picture"], "video_ads_button.png");
        EXPECT_EQ(button["actions"], 1) << "pulsing";
    }
}

TEST(ActivityFrame, MenuButtonAndBackKeyReturnToTheActivitySelect) {
    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.screen);
        // The gear stands 120 units from the Menu button, on the side the row opens away from.
        const double gearX = a.menuX + (a.mode == 3 ? -120 : 120);
        ggtest::Run menu = runGame({}, open(a) + tap(gearX, a.menuY) + "wait 1.5\n" + tap(a.menuX, a.menuY) + "wait 1\n");
        ASSERT_EQ(menu.exitCode, 0) << menu.err;
        const auto scenes = menu.events("scene");
        ASSERT_GE(scenes.size(), 2u);
        EXPECT_EQ(scenes.back()["screen"], "level_screen");
        EXPECT_EQ(scenes[scenes.size() - 2]["screen"], a.screen);
        // The change comes 0.5 s after the click (the tap's up).
        int up = -1;
        for (const json& e : menu.events("touch"))
            if (e["phase"] == "up" && std::abs(e["x"].get<double>() - a.menuX) < 0.01) up = e["f"];
        EXPECT_EQ(scenes.back()["f"].get<int>() - up, 30);

        ggtest::Run back = runGame({}, open(a) + "key back\nframes 1\n");
        ASSERT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(screens(back).back(), "level_screen");
        EXPECT_TRUE(back.hasLog("You pressed back button"));
    }
}

TEST(ActivityFrame, SpaEndsAnInputLockLeftByTheSelect) {
    // The video button 0.5 s after the pick switches input off for 0.8 s; the spa comes at 1 s,
    // before the select's re-enable, and switches input on at its set-up.
    const Activity& spa = kActivities[0];
    ggtest::Run run = runGame({}, std::string(kToSelect) + tap(spa.pickX, spa.pickY) + "wait 0.5\n" +
                              tap(700.430603, 958.25061) + "wait 0.7\nkey back\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int spaFrame = -1;
    for (const json& e : run.events("scene"))
        if (e["screen"] == spa.screen) spaFrame = e["f"];
    ASSERT_GT(spaFrame, 0);
    bool off = false, onAtSetUp = false;
    for (const json& e : run.events("input")) {
        if (e["enabled"] == false && e["f"] < spaFrame) off = true;
        if (e["enabled"] == true && e["f"] == spaFrame) onAtSetUp = true;
    }
    EXPECT_TRUE(off);
    EXPECT_TRUE(onAtSetUp);
    EXPECT_EQ(run.events("key").back()["delivered"], true);
    EXPECT_EQ(screens(run).back(), "level_screen");
}

TEST(ActivityFrame, MissingPicturesLeaveTheirNodesOutAndTheScreenWorking) {
    const std::string pack = partialPack("activity-pack", {"spa_I Pad Size.png", "makeup_I-Pad-Size.png",
                                                           "Dress_I Pad Size.png", "Setting-Button.png",
                                                           "video_ads_button.png"});
    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.screen);
        // A tap where the gear would be does nothing; the back key still leads back.
        const double gearX = a.menuX + (a.mode == 3 ? -120 : 120);
        ggtest::Run run = runGame({"--assets", pack}, open(a) + "dump\n" + tap(gearX, a.menuY) + "wait 1.5\ndump\nkey back\nframes 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        const json screen = findNode(dumps[0], a.screen);
        ASSERT_FALSE(screen.is_null());
        EXPECT_TRUE(findNode(screen, "background").is_null());
        EXPECT_TRUE(findNode(screen, "video_button").is_null());
        const json panel = findNode(screen, "Setting_Playarea");
        ASSERT_FALSE(panel.is_null());
        EXPECT_TRUE(findNode(panel, "setting_button").is_null());
        EXPECT_FALSE(findNode(panel, "menu_button").is_null());
        EXPECT_EQ(findNode(dumps[1], "Setting_Playarea")["state"]["is_open"], false);
        EXPECT_EQ(screens(run).back(), "level_screen");
    }
}
