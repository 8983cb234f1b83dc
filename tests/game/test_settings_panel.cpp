// The settings panels: the row unfolding in its direction and folding back, the one-second
// lock after every tap, the sound switch and its carry-over to the next host, the buttons'
// host calls and pulses. The Menu button is tested with the activity screens that host it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

// The slide table is checked directly where the game library is linked in: the hosts only ever
// use directions 3 and 4.
#if __has_include("screens/salon/SettingsPanel.h")
#include "screens/salon/SettingsPanel.h"
#define GG_HAVE_GAME_LIBRARY 1
#endif

namespace {

using gametest::hostCalls;
using gametest::num;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

// The loading screen hands over to the main menu in frame 600.
constexpr const char* kToMenu = "wait 10\n";
// Taps on the centres of the activity pictures, then the hand-over.
constexpr const char* kToSpa = "wait 10\ntap 680 380\nwait 0.5\ntap 219.27 780.56\nwait 1.2\n";
constexpr const char* kToMakeup = "wait 10\ntap 680 380\nwait 0.5\ntap 570.69 560.92\nwait 1.2\n";
constexpr const char* kToDressup = "wait 10\ntap 680 380\nwait 0.5\ntap 212.28 200.51\nwait 1.2\n";

/// Index in the trace of the n-th (0-based) touch event of the phase at (x, y). A touch's line
/// follows what its delivery caused, so what a tap does lies between its "down" and "up" lines.
long touchIndex(const Run& run, const char* phase, double x, double y, int n = 0) {
    for (size_t i = 0; i < run.trace.size(); ++i) {
        const json& e = run.trace[i];
        if (e["ev"] == "touch" && e["phase"] == phase && std::abs(e["x"].get<double>() - x) < 0.01 &&
            std::abs(e["y"].get<double>() - y) < 0.01 && n-- == 0)
            return static_cast<long>(i);
    }
    return -1;
}

/// The trace lines of kind ev in [from, to).
std::vector<json> between(const Run& run, const char* ev, long from, long to) {
    std::vector<json> out;
    for (long i = from; i < to && i < static_cast<long>(run.trace.size()); ++i)
        if (run.trace[i]["ev"] == ev) out.push_back(run.trace[i]);
    return out;
}

/// Volume events as (which, v) pairs.
std::vector<std::pair<std::string, double>> volumes(const std::vector<json>& events) {
    std::vector<std::pair<std::string, double>> out;
    for (const json& e : events) out.emplace_back(e["which"].get<std::string>(), e["v"].get<double>());
    return out;
}

size_t count(const std::vector<json>& events, const char* key, const char* value) {
    size_t n = 0;
    for (const json& e : events)
        if (e[key] == value) ++n;
    return n;
}

/// Host calls in [from, to) other than the screens' banner polling.
std::vector<json> hostCallsBetween(const Run& run, long from, long to) {
    std::vector<json> out;
    for (const json& e : between(run, "host", from, to))
        if (e["method"] != "getScaleLevel") out.push_back(e);
    return out;
}

/// The panel layer of a dump.
json panelOf(const json& dump, const char* panelClass) { return findNode(dump, panelClass); }

/// Checks that button_menus[1..5] of the panel stand at start + (i - 1) * step, exactly or
/// within a tolerance.
void expectRow(const json& panel, double startX, double startY, double stepX, double stepY, double tolerance = 0) {
    for (int i = 1; i <= 5; ++i) {
        const json menu = findNode(panel, "button_menus[" + std::to_string(i) + "]");
        ASSERT_FALSE(menu.is_null()) << "button_menus[" << i << "]";
        const float x = static_cast<float>(startX + stepX * (i - 1)), y = static_cast<float>(startY + stepY * (i - 1));
        if (tolerance == 0) {
            EXPECT_EQ(num(menu["x"]), x) << "button_menus[" << i << "]";
            EXPECT_EQ(num(menu["y"]), y) << "button_menus[" << i << "]";
        } else {
            EXPECT_NEAR(num(menu["x"]), x, tolerance) << "button_menus[" << i << "]";
            EXPECT_NEAR(num(menu["y"]), y, tolerance) << "button_menus[" << i << "]";
        }
    }
}

/// The panels' hosts with their slide directions.
struct Host {
    const char* name;
    const char* script;     // reaches the host screen
    const char* panel;      // panel class
    double gearX, gearY;    // window point of the gear
    double startX, startY;  // the menus' point in the panel layer
    double stepX, stepY;    // displacement from one open menu to the next
    bool gearTurns;
};

// clang-format off
const Host kHosts[] = {
    {"main menu", kToMenu,    "Baby_setting_panel", 700, 150, 700, 150, -120, 0, false},  // 4, left
    {"spa",       kToSpa,     "Setting_Playarea",    60, 960,  60, 960,  120, 0, true},   // 3, right
    {"makeup",    kToMakeup,  "Setting_Playarea",    60, 960,  60, 960,  120, 0, true},   // 3, right
    {"dress-up",  kToDressup, "Setting_Playarea",   710, 960,  60, 960, -120, 0, true},   // 4, left
};
// clang-format on

}  // namespace

TEST(SettingsPanel, UnfoldsInItsDirectionAndFoldsBackExactly) {
    for (const Host& h : kHosts) {
        SCOPED_TRACE(h.name);
        // Closed; open (the last menu slides for 1.3 s); closed again.
        const std::string gear = tap(h.gearX, h.gearY);
        ggtest::Run run = runGame({}, std::string(h.script) + "dump\n" + gear + "wait 1.5\ndump\n" + gear + "wait 1.5\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 3u);

        const json closed = panelOf(dumps[0], h.panel);
        ASSERT_FALSE(closed.is_null());
        EXPECT_EQ(closed["state"]["item_count"], 5);
        EXPECT_EQ(closed["state"]["is_open"], false);
        expectRow(closed, h.startX, h.startY, 0, 0);
        // All five at one point, the gear on top.
        const json& children = closed["children"];
        ASSERT_EQ(children.size(), 5u);
        EXPECT_EQ(children.back()["name"], "button_menus[1]");
        for (const json& menu : children) EXPECT_EQ(menu["z"], 100);

        const json open = panelOf(dumps[1], h.panel);
        EXPECT_EQ(open["state"]["is_open"], true);
        expectRow(open, h.startX, h.startY, h.stepX, h.stepY);
        EXPECT_EQ(findNode(open, "setting_button")["rot"].get<double>(), h.gearTurns ? 180.0 : 0.0);

        const json folded = panelOf(dumps[2], h.panel);
        EXPECT_EQ(folded["state"]["is_open"], false);
        expectRow(folded, h.startX, h.startY, 0, 0);
        EXPECT_EQ(findNode(folded, "setting_button")["rot"].get<double>(), 0.0);
    }
}

TEST(SettingsPanel, EveryTapLocksAllButtonsForOneSecond) {
    // Main menu; gear tap down in frame a, the gear fires on its up in a + 1 and the buttons
    // come back in frame a + 61, after that frame's input. A gear tap in a + 59 / a + 60 is
    // lost; one in a + 62 / a + 63 folds the row while the last menu is still sliding out, and
    // every menu still comes back to its start.
    const std::string script = std::string(kToMenu) + tap(700, 150) + "dump\nframes 57\n" + tap(700, 150) +
                               "frames 1\ndump\n" + tap(700, 150) + "wait 2\ndump\n";
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);

    const json locked = panelOf(dumps[0], "Baby_setting_panel");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(findNode(locked, "button_menus[" + std::to_string(i) + "]")["enabled"], false);
    const json afterLostTap = panelOf(dumps[1], "Baby_setting_panel");
    EXPECT_EQ(afterLostTap["state"]["is_open"], true);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(findNode(afterLostTap, "button_menus[" + std::to_string(i) + "]")["enabled"], true);
    EXPECT_NE(findNode(afterLostTap, "button_menus[5]")["x"].get<double>(), 700.0 - 480.0) << "still sliding";

    // Two moves overlap on the last menus, so their float steps add up in another order: the
    // row comes back to its start within rounding.
    const json folded = panelOf(dumps[2], "Baby_setting_panel");
    EXPECT_EQ(folded["state"]["is_open"], false);
    expectRow(folded, 700, 150, 0, 0, 1e-3);
    EXPECT_EQ(count(run.events("sfx"), "file", "tap_sound.mp3"), 2u);
}

TEST(SettingsPanel, ASecondButtonWithinTheSecondDoesNothing) {
    // Main menu, row open to the left: more games at x 220, share at 340. Share 0.3 s after
    // more games is lost; 1.1 s after, it works.
    const std::string script = std::string(kToMenu) + tap(700, 150) + "wait 1.5\n" + tap(220, 150) + "wait 0.3\n" +
                               tap(340, 150) + "wait 1.1\n" + tap(340, 150);
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hostCalls(run, "moreGames"), 1u);
    EXPECT_EQ(hostCalls(run, "shareApp"), 1u);
    const long lostShare = touchIndex(run, "down", 340, 150, 0);
    const long share = touchIndex(run, "down", 340, 150, 1);
    ASSERT_GT(lostShare, 0);
    EXPECT_TRUE(hostCallsBetween(run, lostShare, share).empty());
}

TEST(SettingsPanel, ButtonsCallTheHostAndPulse) {
    struct Case {
        const char* name;
        const char* script;  // host with its row open
        const char* panel;
        double x, y;          // window point of the button
        const char* button;   // field name of the button
        const char* method;   // host call
        const char* log;      // debug line, or ""
        size_t tapSounds;
        double scaleAt36;     // button scale 0.6 s after the click
    };
    const std::string menuOpen = std::string(kToMenu) + tap(700, 150) + "wait 1.5\n";
    const std::string spaOpen = std::string(kToSpa) + tap(60, 960) + "wait 1.5\n";
    const Case cases[] = {
        {"rate us", menuOpen.c_str(), "Baby_setting_panel", 580, 150, "rate_button", "rateUs", "RATE US", 1, 1.2},
        {"menu share", menuOpen.c_str(), "Baby_setting_panel", 340, 150, "share_button", "shareApp", "", 2, 1.0},
        {"menu more games", menuOpen.c_str(), "Baby_setting_panel", 220, 150, "more_button", "moreGames", "More_games", 1, 1.2},
        {"spa share", spaOpen.c_str(), "Setting_Playarea", 420, 960, "share_button", "shareApp", "", 1, 1.0},
        {"spa more games", spaOpen.c_str(), "Setting_Playarea", 540, 960, "more_button", "moreGames", "More_games", 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ggtest::Run run = runGame({}, std::string(c.script) + tap(c.x, c.y) + "frames 36\ndump\nwait 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const long down = touchIndex(run, "down", c.x, c.y);
        ASSERT_GT(down, 0);
        const auto calls = hostCallsBetween(run, down, static_cast<long>(run.trace.size()));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["method"], c.method);
        if (*c.log) {
            EXPECT_EQ(run.countLog(c.log), 1u);
        }
        EXPECT_EQ(count(between(run, "sfx", down, static_cast<long>(run.trace.size())), "file", "tap_sound.mp3"), c.tapSounds);

        // The tap's up is the frame of the click; the pulse steps from the next frame, so its
        // second step lands 36 frames after the click.
        const json panel = panelOf(run.lastDump(), c.panel);
        const json pressed = findNode(panel, c.button);
        ASSERT_FALSE(pressed.is_null());
        EXPECT_NEAR(pressed["sx"].get<double>(), c.scaleAt36, 1e-5);
    }
}

TEST(SettingsPanel, SoundSwitchSetsBothVolumesAndThePicture) {
    // Main menu, row open to the left: sound at x 460.
    const std::string script =
        std::string(kToMenu) + tap(700, 150) + "wait 1.5\n" + tap(460, 150) + "wait 1.1\ndump\n" + tap(460, 150) + "wait 1.1\ndump\n";
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const long off = touchIndex(run, "down", 460, 150, 0);
    const long on = touchIndex(run, "down", 460, 150, 1);
    ASSERT_GT(off, 0);
    ASSERT_GT(on, off);
    const long end = static_cast<long>(run.trace.size());

    using V = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(volumes(between(run, "volume", off, on)), (V{{"sfx", 0.0}, {"music", 0.0}}));
    EXPECT_EQ(volumes(between(run, "volume", on, end)), (V{{"sfx", 1.0}, {"music", 0.5}}));
    // Switching on plays the tap sound again, after the volumes are back.
    long lastVolume = -1, lastTap = -1;
    for (long i = on; i < end; ++i) {
        if (run.trace[i]["ev"] == "volume") lastVolume = i;
        if (run.trace[i]["ev"] == "sfx" && run.trace[i]["file"] == "tap_sound.mp3") lastTap = i;
    }
    EXPECT_GT(lastTap, lastVolume);
    EXPECT_EQ(count(between(run, "sfx", on, end), "file", "tap_sound.mp3"), 2u);
    // The music is neither stopped nor restarted: it goes silent through its volume.
    EXPECT_TRUE(between(run, "music", off, end).empty());
    EXPECT_TRUE(between(run, "music_resume", off, end).empty());

    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["globals"]["is_music_on"], false);
    EXPECT_EQ(findNode(dumps[0], "sound_button")["picture"], "Sound-Off.png");
    EXPECT_EQ(dumps[1]["globals"]["is_music_on"], true);
    EXPECT_EQ(findNode(dumps[1], "sound_button")["picture"], "Sound-On.png");
}

TEST(SettingsPanel, ANewHostAppliesTheSoundState) {
    // With sound on a host's panel restores 0.5 / 1.0 and resumes the music; with sound off
    // (switched off on the main menu) the next host's panel starts silent.
    struct Case {
        const char* name;
        bool switchOff;
        std::vector<std::pair<std::string, double>> volumes;
        const char* picture;
    };
    const Case cases[] = {
        {"sound on", false, {{"music", 0.5}, {"sfx", 1.0}}, "Sound-On.png"},
        {"sound off", true, {{"sfx", 0.0}, {"music", 0.0}}, "Sound-Off.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = kToMenu;
        if (c.switchOff) script += tap(700, 150) + "wait 1.5\n" + tap(460, 150) + "wait 1.1\n";
        script += "tap 680 380\nwait 0.5\ntap 570.69 560.92\nwait 1.2\ndump\n";
        ggtest::Run run = runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;

        long makeup = -1;
        for (size_t i = 0; i < run.trace.size(); ++i)
            if (run.trace[i]["ev"] == "scene" && run.trace[i]["screen"] == "Makeup_screen_playarea") makeup = static_cast<long>(i);
        ASSERT_GT(makeup, 0);
        const int frame = run.trace[makeup]["f"];
        std::vector<json> sameFrame;
        for (const json& e : run.trace)
            if (e["f"] == frame && (e["ev"] == "volume" || e["ev"] == "music_resume")) sameFrame.push_back(e);
        std::vector<json> volumeEvents;
        for (const json& e : sameFrame)
            if (e["ev"] == "volume") volumeEvents.push_back(e);
        EXPECT_EQ(volumes(volumeEvents), c.volumes);
        EXPECT_EQ(count(sameFrame, "ev", "music_resume"), c.switchOff ? 0u : 1u);
        EXPECT_EQ(findNode(findNode(run.lastDump(), "Setting_Playarea"), "sound_button")["picture"], c.picture);
    }
}

TEST(SettingsPanel, SlideOffsetOfEveryDirection) {
#ifdef GG_HAVE_GAME_LIBRARY
    struct Case {
        int32_t direction;
        float dx, dy;  // displacement for k = 240
    };
    const Case cases[] = {{1, 0, -240}, {2, 0, 240}, {3, 240, 0}, {4, -240, 0}, {0, 0, 0}, {5, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const gg::Vec2 d = panel::slide_offset(c.direction, 240.0f);
        EXPECT_EQ(d.x, c.dx);
        EXPECT_EQ(d.y, c.dy);
        // Folding runs the same table with -k, which turns every displacement round.
        const gg::Vec2 back = panel::slide_offset(c.direction, -240.0f);
        EXPECT_EQ(d.x + back.x, 0.0f);
        EXPECT_EQ(d.y + back.y, 0.0f);
    }
#else
    GTEST_SKIP() << "game_tests does not link glimmerglow_game";
#endif
}
