// The activity select: its set-up lines and advertisement request, the hopping pictures, an
// activity pick (sound, burst at the finger, hand-over), the video button's input lock, the
// squeezed touches converted into the screen's plane, Home and the back key, and missing pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::hostCalls;
using gametest::num;
using gametest::partialPack;
using gametest::screens;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

// The main menu runs from frame 600; its play button opens the activity select at once.
constexpr const char* kToSelect = "wait 10\ntap 680 380\n";

/// The n-th (0-based) touch event of the phase near (x, y), or null json.
json touchEvent(const Run& run, const char* phase, double x, double y, int n = 0) {
    for (const json& e : run.events("touch"))
        if (e["phase"] == phase && std::abs(e["x"].get<double>() - x) < 0.01 && std::abs(e["y"].get<double>() - y) < 0.01 &&
            n-- == 0)
            return e;
    return json();
}

/// The first trace line of kind ev whose field key equals value, or null json.
json firstEvent(const Run& run, const char* ev, const char* key, const json& value) {
    for (const json& e : run.trace)
        if (e["ev"] == ev && e[key] == value) return e;
    return json();
}

size_t sounds(const Run& run, const char* file) {
    size_t n = 0;
    for (const json& e : run.events("sfx"))
        if (e["file"] == file) ++n;
    return n;
}

/// The three activity pictures: their point, what a pick shows and opens.
struct Activity {
    const char* picture;  // node name
    double x, y;          // window point of the picture's centre
    int selected;         // selected_activity after the pick
    const char* burst;    // particle file
    const char* screen;   // the screen it opens
};

// clang-format off
const Activity kActivities[] = {
    {"spa_picture",    219.27016, 780.558899, 1, "ExplodingRing.plist",               "spa_screen_playarea"},
    {"makeup_picture", 570.69293, 560.919678, 2, "dress.plist",                       "Makeup_screen_playarea"},
    {"dress_picture",  212.28162, 200.511627, 3, "Complete_Star_Blue_Particle.plist", "Dressup_playarea"},
};
// clang-format on

}  // namespace

TEST(ActivitySelect, EveryVisitWritesItsSetUpLinesAndAsksForAnAdvertisement) {
    // Two visits: select, Home, select again.
    ggtest::Run run = runGame({}, std::string(kToSelect) + "wait 0.5\ntap 60 940\nwait 1.5\ntap 680 380\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(screens(run), (std::vector<std::string>{"Loading_Screen", "HelloWorld", "level_screen", "HelloWorld",
                                                      "level_screen"}));
    EXPECT_EQ(hostCalls(run, "AppLovin_FullAd"), 2u);

    // One visit's lines in order, the advertisement right after "1_level".
    std::vector<std::string> lines;
    for (const json& e : run.trace) {
        if (e["ev"] == "scene" && !lines.empty()) break;
        if (e["ev"] == "log" && std::string(e["text"]).find("_level") != std::string::npos) lines.push_back(e["text"]);
        if (e["ev"] == "host" && e["method"] == "AppLovin_FullAd") lines.push_back("AppLovin_FullAd");
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1_level", "AppLovin_FullAd", "2_level", "3_level", "4_level",
                                               "5_level", "6_level", "8_level"}));
}

TEST(ActivitySelect, LayoutOfItsNodes) {
    ggtest::Run run = runGame({}, std::string(kToSelect) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.lastDump();
    struct Row {
        const char* name;
        float x, y;
        int z;
    };
    const Row rows[] = {
        {"background", 384, 512, 0},
        {"touch_plane", 0, 0, 50},
        {"spa_picture", 219.27016f, 780.558899f, 0},
        {"makeup_picture", 570.69293f, 560.919678f, 0},
        {"dress_picture", 212.28162f, 200.511627f, 0},
        {"video_button", 700.430603f, 958.25061f, 0},
        {"home_menu", 60, 940, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const json node = findNode(dump, r.name);
        ASSERT_FALSE(node.is_null());
        EXPECT_EQ(num(node["x"]), r.x);
        EXPECT_EQ(num(node["y"]), r.y);
        EXPECT_EQ(node["z"], r.z);
    }
    const json plane = findNode(dump, "touch_plane");
    EXPECT_EQ(plane["type"], "LayerColor");
    EXPECT_EQ(plane["opacity"], 255);
    EXPECT_EQ(plane["box"], (json{0, 0, 3072, 1024}));
    const json home = findNode(dump, "home_button");
    EXPECT_EQ(home["tag"], 1);
    EXPECT_EQ(home["picture"], "Home-Button.png");
    EXPECT_EQ(home["actions"], 1);
    EXPECT_EQ(findNode(dump, "level_screen")["state"]["selected_activity"], 0);
}

TEST(ActivitySelect, PicturesStartHoppingAfterOneTwoOrThreeSeconds) {
    // Dumps 60k and 60k + 10 frames after the set-up, k = 1..3: a picture with delay d is at
    // rest up to 60d frames and in the air 10 frames later (its first hop peaks there).
    std::string script = kToSelect;
    script += "frames 59\ndump\n";
    for (int k = 1; k <= 3; ++k) script += std::string(k > 1 ? "frames 50\ndump\n" : "") + "frames 10\ndump\n";
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json scene = firstEvent(run, "scene", "screen", "level_screen");
    ASSERT_FALSE(scene.is_null());
    const int setUp = scene["f"];  // the frame the screen was set up in
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 6u);
    for (size_t i = 0; i < dumps.size(); ++i)
        ASSERT_EQ(dumps[i]["f"].get<int>() - setUp, static_cast<int>(60 * (i / 2 + 1) + 10 * (i % 2)));

    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.picture);
        auto lift = [&](size_t i) { return num(findNode(dumps[i], a.picture)["y"]) - static_cast<float>(a.y); };
        int d = 0;
        for (int k = 1; k <= 3 && d == 0; ++k)
            if (lift(2 * (k - 1) + 1) > 3.0) d = k;
        ASSERT_NE(d, 0) << "never hopped";
        for (int k = 1; k <= d; ++k) EXPECT_EQ(lift(2 * (k - 1)), 0.0f) << "at rest after " << k << " s";
        for (const json& dump : dumps) EXPECT_EQ(num(findNode(dump, a.picture)["x"]), static_cast<float>(a.x)) << "in place";
    }
}

TEST(ActivitySelect, APickPlaysBurstsAtTheFingerAndOpensTheActivity) {
    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.picture);
        ggtest::Run run = runGame({}, std::string(kToSelect) + "wait 0.5\n" + tap(a.x, a.y) + "dump\nwait 1.2\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json down = touchEvent(run, "down", a.x, a.y);
        ASSERT_FALSE(down.is_null());
        const int tapped = down["f"];

        const json sound = firstEvent(run, "sfx", "file", "level_viewtap.mp3");
        ASSERT_FALSE(sound.is_null());
        EXPECT_EQ(sound["f"], tapped);
        EXPECT_EQ(sounds(run, "level_viewtap.mp3"), 1u);

        // The bursts of the activity select (the activity opened after it has effects of its own).
        const json opened = firstEvent(run, "scene", "screen", a.screen);
        ASSERT_FALSE(opened.is_null());
        std::vector<json> bursts;
        for (const json& e : run.events("particles"))
            if (e["f"].get<int>() < opened["f"].get<int>()) bursts.push_back(e);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]["file"], a.burst);
        EXPECT_EQ(bursts[0]["f"].get<int>() - tapped, 6);
        EXPECT_NEAR(bursts[0]["x"].get<double>(), a.x, 1e-3);
        EXPECT_NEAR(bursts[0]["y"].get<double>(), a.y, 1e-3);

        EXPECT_EQ(opened["f"].get<int>() - tapped, 60);
        EXPECT_EQ(findNode(run.lastDump(), "level_screen")["state"]["selected_activity"], a.selected);
        EXPECT_TRUE(firstEvent(run, "input", "enabled", false).is_null()) << "input stays on";
    }
}

TEST(ActivitySelect, VideoButtonLocksInputForEightTenthsOfASecond) {
    // A tap on a picture 0.3 s into the lock reaches nobody; one after the lock opens the spa.
    const std::string script = std::string(kToSelect) + "wait 0.5\n" + tap(700.430603, 958.25061) + "wait 0.3\n" +
                               tap(219.27016, 780.558899) + "wait 1\n" + tap(219.27016, 780.558899) + "wait 1.2\n";
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sounds(run, "click.mp3"), 1u);
    EXPECT_EQ(hostCalls(run, "displayVideoAds"), 1u);
    EXPECT_TRUE(run.hasLog("showVideo"));

    const json down = touchEvent(run, "down", 700.430603, 958.25061);
    ASSERT_FALSE(down.is_null());
    std::vector<json> inputs;
    for (const json& e : run.events("input"))
        if (e["f"] >= down["f"]) inputs.push_back(e);
    ASSERT_GE(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]["enabled"], false);
    EXPECT_EQ(inputs[0]["f"], down["f"]);
    EXPECT_EQ(inputs[1]["enabled"], true);
    EXPECT_EQ(inputs[1]["f"].get<int>() - down["f"].get<int>(), 48);

    const json lockedTap = touchEvent(run, "down", 219.27016, 780.558899, 0);
    const json laterTap = touchEvent(run, "down", 219.27016, 780.558899, 1);
    EXPECT_EQ(lockedTap["delivered"], false);
    EXPECT_EQ(laterTap["delivered"], true);
    EXPECT_EQ(sounds(run, "level_viewtap.mp3"), 1u);
    EXPECT_EQ(screens(run).back(), "spa_screen_playarea");
}

TEST(ActivitySelect, SqueezedTouchesAreConvertedIntoTheTouchPlane) {
    // The host answers 0.9 from 10.5 s on, so the select (set up at 10 s) is squeezed about its
    // top edge: window y = 102.4 + 0.9 * plane y, in the lower half as in the upper.
    struct Probe {
        double y;        // window y of the touch
        double planeY;   // touch_point.y after the conversion
    };
    const Probe probes[] = {{200, 108.444444}, {500, 441.777778}, {512, 455.111111}, {513, 456.222222}, {900, 886.222222}};
    std::string script = std::string(kToSelect) + "wait 1\n";
    for (const Probe& p : probes)
        script += "down 384 " + std::to_string(p.y) + "\ndump\nup 384 " + std::to_string(p.y) + "\n";
    ggtest::Run run = runGame({"--host-scale", "0.9", "--host-scale-after", "10.5"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(probes));
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(probes[i].y);
        const json select = findNode(dumps[i], "level_screen");
        ASSERT_NEAR(select["sy"].get<double>(), 0.9, 1e-6) << "squeezed";
        EXPECT_NEAR(select["state"]["touch_point.x"].get<double>(), 384, 1e-3);
        EXPECT_NEAR(select["state"]["touch_point.y"].get<double>(), probes[i].planeY, 1e-3);
    }
}

TEST(ActivitySelect, SqueezedPickIsTestedAndBurstAtTheConvertedPoint) {
    // The finger on the dress-up picture's drawn centre, window y 282.86, is its centre in the
    // plane (200.51); the burst stands there.
    const double y = 102.4 + 0.9 * 200.511627;
    ggtest::Run run = runGame({"--host-scale", "0.9", "--host-scale-after", "10.5"},
                      std::string(kToSelect) + "wait 1\n" + tap(212.28162, y) + "wait 1.2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto bursts = run.events("particles");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]["file"], "Complete_Star_Blue_Particle.plist");
    EXPECT_NEAR(bursts[0]["x"].get<double>(), 212.28162, 1e-3);
    EXPECT_NEAR(bursts[0]["y"].get<double>(), 200.511627, 1e-3);
    EXPECT_EQ(screens(run).back(), "Dressup_playarea");
}

TEST(ActivitySelect, HomeAndTheBackKeyLeadToTheMainMenu) {
    struct Case {
        const char* name;
        const char* input;
        const char* sound;  // effect the input plays, or ""
        const char* log;    // debug line it writes, or ""
    };
    const Case cases[] = {
        {"home", "tap 60 940\n", "click.mp3", ""},
        {"back key", "key back\n", "", "You pressed back button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ggtest::Run run = runGame({}, std::string(kToSelect) + "wait 0.5\n" + c.input + "frames 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(screens(run).back(), "HelloWorld");
        if (*c.sound) {
            EXPECT_EQ(sounds(run, c.sound), 1u);
        }
        if (*c.log) {
            EXPECT_TRUE(run.hasLog(c.log));
        }
    }
}

TEST(ActivitySelect, MissingPicturesLeaveTheirNodesOutAndTheScreenWorking) {
    const std::string pack = partialPack("select-pack", {"Level-1.png", "video_ads_button.png", "Home-Button.png"});
    // Taps where the spa picture and the video button would be do nothing; makeup still opens.
    const std::string script = std::string(kToSelect) + "wait 0.5\ndump\n" + tap(219.27016, 780.558899) +
                               tap(700.430603, 958.25061) + "wait 1.2\n" + tap(570.69293, 560.919678) + "wait 1.2\n";
    ggtest::Run run = runGame({"--assets", pack}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.dumps().front();
    EXPECT_TRUE(findNode(dump, "spa_picture").is_null());
    EXPECT_TRUE(findNode(dump, "video_button").is_null());
    EXPECT_TRUE(findNode(dump, "home_button").is_null());
    EXPECT_FALSE(findNode(dump, "makeup_picture").is_null());
    EXPECT_TRUE(firstEvent(run, "input", "enabled", false).is_null());
    EXPECT_EQ(sounds(run, "level_viewtap.mp3"), 1u);
    EXPECT_EQ(screens(run).back(), "Makeup_screen_playarea");
}
