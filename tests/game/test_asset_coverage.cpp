// Every picture, sound and particle file the game asks for while a session visits every screen
// is in the generated pack.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ggtest/Driver.h"

namespace {

using nlohmann::json;

// Loading screen, title menu, language popup (opened and closed), the title menu's settings
// panel with its sound switch, the activity select, and each activity with its own panel.
constexpr const char* kEveryScreen =
    "wait 10.5\n"
    "tap 680 560\nwait 2.5\ntap 670 830\nwait 1.2\n"     // language popup, closed again
    "tap 700 150\nwait 1.5\ntap 460 150\nwait 1.2\n"     // gear, then sound off
    "tap 460 150\nwait 1.2\n"                            // sound on
    "tap 680 380\nwait 2\n"                              // play: the activity select
    "tap 219 780\nwait 1.5\n"                            // the spa
    "tap 60 960\nwait 1.5\ntap 180 960\nwait 1.5\n"      // its gear, then Menu
    "tap 570 560\nwait 1.5\nkey back\nwait 1\n"          // makeup and back
    "tap 212 200\nwait 1.5\nkey back\nwait 1\n";         // dress-up and back

TEST(AssetPack, EveryAssetTheGameLoadsIsInThePack) {
    const ggtest::Run run = ggtest::runGame({"--trace-assets"}, kEveryScreen);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::set<std::string> missing, kinds, looked;
    for (const json& e : run.events("asset")) {
        looked.insert(e["file"].get<std::string>());
        kinds.insert(e["kind"].get<std::string>());
        if (!e["found"].get<bool>()) missing.insert(e["file"].get<std::string>());
    }
    EXPECT_TRUE(missing.empty()) << "not in the pack: " << json(missing).dump();
    EXPECT_EQ(kinds, (std::set<std::string>{"particles", "picture", "sound"}));
    // A few files that only the later steps of the session ask for.
    for (const char* file : {"Language_11_starbloom.png", "PopUp_Close_starbloom.png", "Sound-Off.png", "Rate-Us.png",
                             "Menu-Button.png", "tap_sound.mp3", "level_viewtap.mp3", "ExplodingRing.plist",
                             "dress.plist", "Complete_Star_Blue_Particle.plist", "makeup_I-Pad-Size.png",
                             "Dress_I Pad Size.png"})
        EXPECT_TRUE(looked.count(file)) << file << " was never asked for";

    // The session did reach every screen.
    std::set<std::string> screens;
    for (const json& e : run.events("scene")) screens.insert(e["screen"].get<std::string>());
    EXPECT_EQ(screens, (std::set<std::string>{"Loading_Screen", "HelloWorld", "level_screen", "spa_screen_playarea",
                                              "Makeup_screen_playarea", "Dressup_playarea"}));
}

}  // namespace
