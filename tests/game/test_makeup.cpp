// The makeup screen played through the driver: its start look, every catalogue opened from its
// bar page, paged and every item applied (worn picture, thumbnail pulse, sound, celebration,
// advertisement counter), and the edge cases of the bar, the panel and the input pauses.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::num;
using gametest::partialPack;
using gametest::screens;
using gametest::sounds;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

constexpr const char* kScreen = "Makeup_screen_playarea";
// The activity select runs from frame 601; the makeup pick hands over 1 s later (frame 693).
constexpr const char* kToMakeup = "wait 10\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 1.2\n";
constexpr const char* kBarNext = "tap 735 310\n";
constexpr const char* kBarBack = "tap 30 310\n";
constexpr const char* kPanelBack = "tap 716 1000\n";
// The settle after an opening (0.7 s input pause, 0.8 s slides) and after an item (0.7 s).
constexpr const char* kAfterOpening = "wait 1\n";

using FiveY = std::array<double, 5>;

/// One catalogue as a player meets it.
struct Catalogue {
    const char* key;
    int bar_page;             // bar page of its button
    double bx, by;            // its button's point there
    const char* worn_pattern; // picture of item n on the princess
    int start_item;
    const char* open_sound;
    double a, b;              // pulse factors of a tapped thumbnail
    double next_y;            // y of the panel's next button after an opening
    FiveY open_y;             // items 1-5 on opening (x = 715)
    FiveY next_y6;            // items 6-10 after a next
    FiveY back_y;             // items 1-5 after a back
    double back_hide_x;       // x of items 6-10 after a back
};

// clang-format off
const Catalogue kCatalogues[] = {
    {"lens",       1, 150, 190, "Lence %d_Use.png",      5,  "tap_sound.mp3", 0.8, 1.0, 370, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, 7150},
    {"hair",       2, 150, 200, "makeupHair %d_Use.png", 4,  "tap_sound.mp3", 0.5, 0.6, 375, {925, 810, 695, 580, 465}, {915, 800, 685, 570, 455}, {925, 810, 695, 580, 465}, 1500},
    {"lash",       1, 370, 230, "Eye Lash %d_Use.png",   4,  "tap_sound.mp3", 0.5, 0.8, 375, {915, 810, 695, 580, 465}, {920, 810, 695, 580, 465}, {915, 810, 695, 580, 465}, 1500},
    {"eye_shadow", 1, 650, 200, "Eye Shadow %d_Use.png", 1,  "tap_sound.mp3", 0.5, 0.7, 375, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, 1500},
    {"lips",       2, 380, 230, "Lips %d_Use.png",       1,  "tap_sound.mp3", 0.5, 1.0, 375, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, 1500},
    {"blusher",    2, 650, 200, "Blusher-%d_Use.png",    1,  "tap_sound.mp3", 0.5, 1.0, 375, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, 1500},
    {"earring",    3, 150, 200, "Earing %d_Use.png",     10, "click.mp3",     0.5, 0.7, 375, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, {925, 810, 695, 580, 465}, 1500},
    {"necklace",   3, 620, 200, "Neckless %d_Use.png",   3,  "tap_sound.mp3", 0.4, 0.3, 375, {925, 810, 695, 580, 465}, {915, 810, 695, 580, 450}, {920, 810, 695, 580, 465}, 1500},
};
// clang-format on

const Catalogue& catalogue(const std::string& key) {
    for (const Catalogue& c : kCatalogues)
        if (key == c.key) return c;
    return kCatalogues[0];
}

std::string named(const char* key, const char* suffix) { return std::string(key) + suffix; }

std::string item(const char* key, int n) { return std::string(key) + "_items[" + std::to_string(n) + "]"; }

std::string picture(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

/// The script lines that bring the bar to the catalogue's page and open it.
std::string openLines(const Catalogue& c) {
    std::string s;
    for (int p = 1; p < c.bar_page; ++p) s += kBarNext;
    return s + tap(c.bx, c.by) + kAfterOpening;
}

/// The makeup screen's node of that name in a dump.
json node(const json& dump, const std::string& name) { return findNode(findNode(dump, kScreen), name); }

json state(const json& dump) { return findNode(dump, kScreen)["state"]; }

void expectAt(const json& dump, const std::string& name, double x, double y) {
    const json n = node(dump, name);
    ASSERT_FALSE(n.is_null()) << name;
    EXPECT_EQ(num(n["x"]), static_cast<float>(x)) << name;
    EXPECT_EQ(num(n["y"]), static_cast<float>(y)) << name;
}

/// Frames of the run's events of kind ev whose field key is value.
std::vector<int> framesOf(const Run& run, const char* ev, const char* key, const std::string& value) {
    std::vector<int> frames;
    for (const json& e : run.events(ev))
        if (e[key] == value) frames.push_back(e["f"]);
    return frames;
}

int makeupFrame(const Run& run) {
    for (const json& e : run.events("scene"))
        if (e["screen"] == kScreen) return e["f"];
    return -1;
}

/// The catalogue's open flags in a dump, as "key=flag" for the flags that are 1.
std::vector<std::string> openFlags(const json& dump) {
    std::vector<std::string> open;
    for (const Catalogue& c : kCatalogues)
        if (state(dump)[named(c.key, "_open")] == 1) open.push_back(c.key);
    return open;
}

}  // namespace

TEST(MakeupScreen, StartsWithTheStartLookThePageOneBarAndEverythingElseParked) {
    ggtest::Run run = runGame({}, std::string(kToMakeup) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.lastDump();
    const json s = state(dump);
    EXPECT_TRUE(openFlags(dump).empty());
    EXPECT_EQ(s["panel_page"], 0);
    EXPECT_EQ(s["bar_page"], 1);
    EXPECT_EQ(dump["globals"]["setting_panel_open_mode"], 3);

    // The princess wears the start items, the earrings above everything but the video button.
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        const json worn = node(dump, named(c.key, "_worn"));
        ASSERT_FALSE(worn.is_null());
        EXPECT_EQ(worn["picture"], picture(c.worn_pattern, c.start_item));
        EXPECT_EQ(worn["z"], std::string(c.key) == "earring" ? 10 : 0);
        EXPECT_EQ(num(worn["sx"]), 1.0f);
        // Every thumbnail waits beyond the right edge.
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(num(node(dump, item(c.key, n))["x"]), 1500.0f) << n;
        const json button = node(dump, named(c.key, "_button"));
        if (c.bar_page == 1)
            expectAt(dump, named(c.key, "_button"), c.bx, c.by);
        else
            EXPECT_GE(num(button["x"]), 1500.0f);
    }
    expectAt(dump, "lens_worn", 361.035675, 663.750732);
    expectAt(dump, "necklace_worn", 369.0242, 234.45752);
    expectAt(dump, "eye_white_layer", 362.035675, 669.739319);
    expectAt(dump, "character_layer", 365, 523);
    expectAt(dump, "bar_next_button", 735.422363, 310.334534);
    expectAt(dump, "bar_back_button", -30, 310.334534);
    expectAt(dump, "side_panel", 1500, 520);
    expectAt(dump, "next_button", 1500, 140);
    expectAt(dump, "back_button", 1500, 905);
    EXPECT_EQ(num(node(dump, "side_panel")["sy"]), 0.8f);
    EXPECT_EQ(num(node(dump, "side_panel")["sx"]), 1.0f);
    expectAt(dump, "lens_items[1]", 1500, 770);
    expectAt(dump, "lips_items[10]", 1500, 580);
    expectAt(dump, "lash_items[10]", 1500, 480);
    EXPECT_EQ(num(node(dump, "hair_items[3]")["sx"]), 0.6f);
    EXPECT_EQ(num(node(dump, "necklace_items[3]")["sy"]), 0.3f);
    EXPECT_EQ(num(node(dump, "earring_items[3]")["sx"]), 1.0f);

    // Drawing order: eye white and lens under the body, the makeup over it in table order.
    const json screen = findNode(dump, kScreen);
    std::vector<std::string> order;
    for (const json& child : screen["children"]) order.push_back(child["name"]);
    const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("eye_white_layer"), at("lens_worn"));
    EXPECT_LT(at("lens_worn"), at("character_layer"));
    EXPECT_LT(at("character_layer"), at("eye_shadow_worn"));
    EXPECT_LT(at("eye_shadow_worn"), at("lash_worn"));
    EXPECT_LT(at("hair_worn"), at("lips_worn"));
    EXPECT_LT(at("lips_worn"), at("blusher_worn"));
    EXPECT_LT(at("Setting_Playarea"), at("earring_worn"));
}

TEST(MakeupScreen, RightAfterCreationNothingOnTheRightHandSideAnswers) {
    std::string script = kToMakeup;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {715, 925}, {715, 580}, {715, 465}, {725, 375}, {725, 140}, {716, 1000}, {700, 680}, {740, 905}})
        script += tap(x, y) + "frames 2\n";
    ggtest::Run run = runGame({}, script + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int from = makeupFrame(run);
    for (const json& e : run.events("sfx")) EXPECT_LT(e["f"].get<int>(), from) << e.dump();
    for (const json& e : run.events("input")) EXPECT_LT(e["f"].get<int>(), from) << e.dump();
    const json dump = run.lastDump();
    EXPECT_TRUE(openFlags(dump).empty());
    EXPECT_EQ(state(dump)["panel_page"], 0);
    EXPECT_EQ(dump["globals"]["FullScreen_ad"], 0);
}

// Each catalogue opened from its bar page, all ten items applied across a next, then a back.
TEST(MakeupScreen, EveryCatalogueOpensPagesAndAppliesEveryItem) {
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        std::string script = std::string(kToMakeup) + openLines(c) + "dump\n";
        // A tap, the pulse's low point 12 frames on (0.2 s of steps), and its end.
        const auto applyLines = [](double y) { return tap(715, y) + "frames 11\ndump\nwait 0.8\ndump\n"; };
        for (double y : c.open_y) script += applyLines(y);
        script += tap(725, c.next_y) + kAfterOpening + "dump\n";
        for (double y : c.next_y6) script += applyLines(y);
        script += std::string(kPanelBack) + kAfterOpening + "dump\n";
        ggtest::Run run = runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 1u + 10u + 1u + 10u + 1u);

        // Opened: the flag, the panel and the first five thumbnails in, every other catalogue's out.
        const json& opened = dumps[0];
        EXPECT_EQ(openFlags(opened), std::vector<std::string>{c.key});
        EXPECT_EQ(state(opened)["panel_page"], 0);
        EXPECT_EQ(state(opened)["bar_page"], c.bar_page);
        expectAt(opened, "side_panel", 700, 680);
        expectAt(opened, "next_button", 725.437134, c.next_y);
        expectAt(opened, "back_button", 1500, 970);
        for (int k = 0; k < 5; ++k) expectAt(opened, item(c.key, 1 + k), 715, c.open_y[static_cast<size_t>(k)]);
        for (int n = 6; n <= 10; ++n) EXPECT_GE(num(node(opened, item(c.key, n))["x"]), 1500.0f);
        for (const Catalogue& other : kCatalogues) {
            if (&other == &c) continue;
            for (int n = 1; n <= 10; ++n) EXPECT_EQ(num(node(opened, item(other.key, n))["x"]), 1500.0f);
        }
        EXPECT_FALSE(framesOf(run, "sfx", "file", c.open_sound).empty());

        // Each item: the pulse's low point 0.2 s after the tap, its end, the worn picture and the count.
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            const size_t mid = static_cast<size_t>(n <= 5 ? 2 * n - 1 : 2 * n);
            const json& low = dumps[mid];
            const json& after = dumps[mid + 1];
            EXPECT_EQ(num(node(low, item(c.key, n))["sx"]), static_cast<float>(c.a));
            EXPECT_EQ(num(node(low, item(c.key, n))["sy"]), static_cast<float>(c.a));
            EXPECT_EQ(num(node(after, item(c.key, n))["sx"]), static_cast<float>(c.b));
            EXPECT_EQ(node(after, named(c.key, "_worn"))["picture"], picture(c.worn_pattern, n));
            EXPECT_EQ(after["globals"]["FullScreen_ad"], n);
        }
        // Every item tap: the change sound, then one praise with its own sound and burst at (358, 560).
        const std::map<std::string, std::pair<std::string, std::string>> praise = {
            {"case1", {"pretty.mp3", "like.plist"}},
            {"case2", {"ohwow.mp3", "ToolCompleteParticle.plist"}},
            {"case3", {"Perfect.mp3", "dress.plist"}}};
        const std::vector<int> changes = framesOf(run, "sfx", "file", "texture_change.mp3");
        ASSERT_EQ(changes.size(), 10u);
        const int from = makeupFrame(run);
        size_t bursts = 0;
        for (const json& e : run.events("particles")) {
            if (e["f"].get<int>() < from) continue;
            ++bursts;
            EXPECT_EQ(num(e["x"]), 358.0f);
            EXPECT_EQ(num(e["y"]), 560.0f);
        }
        EXPECT_EQ(bursts, 10u);
        for (size_t k = 0; k < run.trace.size(); ++k) {
            const json& e = run.trace[k];
            if (e["ev"] != "log" || !praise.count(e["text"])) continue;
            const auto& [sound, burst] = praise.at(e["text"]);
            ASSERT_LT(k + 2, run.trace.size());
            EXPECT_EQ(run.trace[k + 1]["file"], sound);
            EXPECT_EQ(run.trace[k + 2]["file"], burst);
            EXPECT_NE(std::find(changes.begin(), changes.end(), e["f"].get<int>()), changes.end());
        }

        // After the next: items 6-10 in, 1-5 out; after the back: 1-5 in, 6-10 out.
        const json& paged = dumps[11];
        EXPECT_EQ(state(paged)["panel_page"], 1);
        expectAt(paged, "next_button", 1500, 170);
        expectAt(paged, "back_button", 716, 1000);
        for (int k = 0; k < 5; ++k) {
            expectAt(paged, item(c.key, 6 + k), 715, c.next_y6[static_cast<size_t>(k)]);
            EXPECT_EQ(num(node(paged, item(c.key, 1 + k))["x"]), 1500.0f);
        }
        const json& back = dumps.back();
        EXPECT_EQ(state(back)["panel_page"], 0);
        expectAt(back, "next_button", 726.437134, 370);
        expectAt(back, "back_button", 1500, 970);
        for (int k = 0; k < 5; ++k) {
            expectAt(back, item(c.key, 1 + k), 715, c.back_y[static_cast<size_t>(k)]);
            EXPECT_EQ(num(node(back, item(c.key, 6 + k))["x"]), static_cast<float>(c.back_hide_x));
        }
    }
}

TEST(MakeupScreen, OpeningPausesInputAndPlaysTheCataloguesSound) {
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        std::string bar;
        for (int p = 1; p < c.bar_page; ++p) bar += kBarNext;
        // A second tap on the button 0.5 s after the opening is lost; one at 0.8 s is not, and
        // does nothing on the open catalogue.
        ggtest::Run run = runGame({}, std::string(kToMakeup) + bar + tap(c.bx, c.by) + "wait 0.5\n" + tap(c.bx, c.by) +
                                          "wait 0.3\n" + tap(c.bx, c.by) + "frames 2\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<json> downs = [&] {
            std::vector<json> d;
            for (const json& e : run.events("touch"))
                if (e["phase"] == "down" && std::abs(e["x"].get<double>() - c.bx) < 0.01) d.push_back(e);
            return d;
        }();
        ASSERT_EQ(downs.size(), 3u);
        EXPECT_EQ(downs[0]["delivered"], true);
        EXPECT_EQ(downs[1]["delivered"], false);
        EXPECT_EQ(downs[2]["delivered"], true);
        const int opened = downs[0]["f"];
        std::vector<std::pair<int, bool>> input;
        for (const json& e : run.events("input"))
            if (e["f"].get<int>() >= opened) input.emplace_back(e["f"].get<int>() - opened, e["enabled"].get<bool>());
        EXPECT_EQ(input, (std::vector<std::pair<int, bool>>{{0, false}, {42, true}}));
        EXPECT_EQ(framesOf(run, "sfx", "file", c.open_sound).back(), opened);
        size_t after = 0;
        for (const json& e : run.events("sfx")) after += e["f"].get<int>() > opened;
        EXPECT_EQ(after, 0u);
    }
}

TEST(MakeupScreen, HidingOnAnOpeningFollowsEachCataloguesRow) {
    // The eye lashes open, then the hair (the lash items jump out at once), then the lenses (the
    // hair items jump out at once); the others slide, each to its own column.
    const std::string now = "frames 1\ndump\n";
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(catalogue("lash")) + kBarNext + tap(150, 200) +
                                      now + "wait 1\n" + kBarBack + tap(150, 190) + now + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 3u);
    const std::array<double, 10> hairStart{770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
    const std::array<double, 10> lensOut{810, 710, 610, 510, 510, 810, 710, 610, 510, 510};
    const std::array<double, 10> slidOut{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const size_t k = static_cast<size_t>(n - 1);
        // Right after the hair's opening: the lash items are already out, with nothing running.
        expectAt(d[0], item("lash", n), 1500, hairStart[k]);
        EXPECT_EQ(node(d[0], item("lash", n))["actions"], 0);
        EXPECT_EQ(node(d[0], item("blusher", n))["actions"], 1);
        // Right after the lenses' opening: the hair items likewise; the lashes now slide.
        expectAt(d[1], item("hair", n), 1500, hairStart[k]);
        EXPECT_EQ(node(d[1], item("hair", n))["actions"], 0);
        EXPECT_EQ(node(d[1], item("lash", n))["actions"], 1);
        expectAt(d[2], item("lash", n), 1500, slidOut[k]);
        expectAt(d[2], item("eye_shadow", n), 1500, slidOut[k]);
    }
    // The lenses' own hidden column, and the 465 that ends the lips, earring and necklace columns.
    ggtest::Run lens = runGame({}, std::string(kToMakeup) + openLines(catalogue("lens")) + tap(370, 230) + "wait 1\ndump\n");
    ASSERT_EQ(lens.exitCode, 0) << lens.err;
    for (int n = 1; n <= 10; ++n) expectAt(lens.lastDump(), item("lens", n), 1500, lensOut[static_cast<size_t>(n - 1)]);
    for (const char* key : {"lips", "earring", "necklace"}) expectAt(lens.lastDump(), item(key, 10), 1500, 465);
}

TEST(MakeupScreen, ASecondQuickNextDoesNothingAndTheBackBringsTheFirstPage) {
    // Two nexts two frames apart, while the next button is still under the finger: the panel
    // shows page 1 once, and a back brings items 1 to 5 to their page 0 places. Opening another
    // catalogue still brings the counter back to 0.
    for (const char* key : {"lips", "lens", "necklace"}) {
        SCOPED_TRACE(key);
        const Catalogue& c = catalogue(key);
        ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(c) + tap(725, c.next_y) +
                                          tap(725, c.next_y) + "wait 1\ndump\n" + kPanelBack + "wait 1\ndump\n" +
                                          (c.bar_page == 1 ? "" : kBarBack) + (c.bar_page == 3 ? kBarBack : "") +
                                          tap(370, 230) + kAfterOpening + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 3u);
        EXPECT_EQ(state(dumps[0])["panel_page"], 1);
        for (int k = 0; k < 5; ++k) {
            expectAt(dumps[0], item(key, 6 + k), 715, c.next_y6[static_cast<size_t>(k)]);
            EXPECT_EQ(num(node(dumps[0], item(key, 1 + k))["x"]), 1500.0f);
        }
        const auto clicks = framesOf(run, "sfx", "file", "click.mp3");
        const int opened = framesOf(run, "sfx", "file", c.open_sound).front();
        EXPECT_EQ(std::count_if(clicks.begin(), clicks.end(), [&](int f) { return f > opened && f < dumps[0]["f"]; }), 1)
            << "one page turn, one click";
        EXPECT_EQ(state(dumps[1])["panel_page"], 0);
        for (int k = 0; k < 5; ++k) {
            expectAt(dumps[1], item(key, 1 + k), 715, c.back_y[static_cast<size_t>(k)]);
            EXPECT_EQ(num(node(dumps[1], item(key, 6 + k))["x"]), static_cast<float>(c.back_hide_x));
        }
        expectAt(dumps[1], "back_button", 1500, 970);
        EXPECT_EQ(state(dumps[2])["panel_page"], 0);
        EXPECT_EQ(openFlags(dumps[2]), std::vector<std::string>{"lash"});
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(num(node(dumps[2], item(key, n))["x"]), 1500.0f);
    }
}

TEST(MakeupScreen, OpeningWhileAnotherIsOnPageOneShowsTheNewFirstPage) {
    const Catalogue& shadow = catalogue("eye_shadow");
    const Catalogue& lash = catalogue("lash");
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(shadow) + tap(725, 375) + kAfterOpening +
                                      tap(lash.bx, lash.by) + kAfterOpening + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.lastDump();
    EXPECT_EQ(openFlags(dump), std::vector<std::string>{"lash"});
    EXPECT_EQ(state(dump)["panel_page"], 0);
    const std::array<double, 10> slidOut{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
    for (int n = 1; n <= 10; ++n) expectAt(dump, item("eye_shadow", n), 1500, slidOut[static_cast<size_t>(n - 1)]);
    for (int k = 0; k < 5; ++k) expectAt(dump, item("lash", 1 + k), 715, lash.open_y[static_cast<size_t>(k)]);
    // The back button left with the opening; the next button came back.
    expectAt(dump, "back_button", 1500, 970);
    expectAt(dump, "next_button", 725.437134, 375);
}

TEST(MakeupScreen, TheBarPagesForwardAndBackAndKeepsTheOpenCatalogue) {
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(catalogue("lens")) + kBarNext + "dump\n" +
                                      kBarNext + "dump\n" + kBarBack + "dump\n" + kBarBack + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    // Page 2: hair, lips at 380, blusher; the back arrow in; page 1 buttons gone left.
    EXPECT_EQ(state(d[0])["bar_page"], 2);
    expectAt(d[0], "hair_button", 150, 200);
    expectAt(d[0], "lips_button", 380, 230);
    expectAt(d[0], "blusher_button", 650, 200);
    expectAt(d[0], "bar_back_button", 30, 310.334534);
    expectAt(d[0], "lens_button", -1500, 200);
    expectAt(d[0], "lash_button", -370, 230);
    expectAt(d[0], "eye_shadow_button", -650, 200);
    // Page 3: earrings, necklace; the next arrow out.
    EXPECT_EQ(state(d[1])["bar_page"], 3);
    expectAt(d[1], "earring_button", 150, 200);
    expectAt(d[1], "necklace_button", 620, 200);
    expectAt(d[1], "bar_next_button", 7350.422363, 310.334534);
    expectAt(d[1], "lips_button", -3800, 230);
    expectAt(d[1], "blusher_button", -6500, 200);
    // Back to page 2: lips at 370 now.
    EXPECT_EQ(state(d[2])["bar_page"], 2);
    expectAt(d[2], "lips_button", 370, 230);
    expectAt(d[2], "bar_next_button", 735.422363, 310.334534);
    expectAt(d[2], "earring_button", 1500, 200);
    expectAt(d[2], "necklace_button", 6500, 200);
    // Back to page 1: the back arrow a little higher than at creation.
    EXPECT_EQ(state(d[3])["bar_page"], 1);
    expectAt(d[3], "lens_button", 150, 190);
    expectAt(d[3], "bar_back_button", -30, 320.334534);
    expectAt(d[3], "lips_button", 3700, 230);
    expectAt(d[3], "hair_button", 1500, 200);
    // The lenses stayed open throughout, with their thumbnails in.
    for (const json& dump : d) {
        EXPECT_EQ(openFlags(dump), std::vector<std::string>{"lens"});
        expectAt(dump, item("lens", 1), 715, 925);
    }
    EXPECT_EQ(sounds(run).back(), "click.mp3");
}

TEST(MakeupScreen, ABackTapOnPageOneDoesNothingAndTheNextForwardPages) {
    // The hidden back arrow reaches into the window at its left edge; a tap there on page 1
    // leaves the bar, its count and the sounds alone.
    ggtest::Run run = runGame({}, std::string(kToMakeup) + "tap 4 310\ndump\n" + kBarNext + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(state(d[0])["bar_page"], 1);
    expectAt(d[0], "lens_button", 150, 190);
    expectAt(d[0], "bar_back_button", -30, 310.334534);
    EXPECT_GE(num(node(d[0], "hair_button")["x"]), 1500.0f);
    EXPECT_EQ(state(d[1])["bar_page"], 2);
    expectAt(d[1], "hair_button", 150, 200);
    expectAt(d[1], "lens_button", -1500, 200);
    expectAt(d[1], "bar_back_button", 30, 310.334534);
    const int from = makeupFrame(run);
    size_t clicks = 0;
    for (const json& e : run.events("sfx")) clicks += e["f"].get<int>() > from && e["file"] == "click.mp3";
    EXPECT_EQ(clicks, 1u) << "only the forward clicks";
}

TEST(MakeupScreen, TapsAndTheBackKeyDuringTheCelebrationAreLost) {
    // Items 1 and 2 of the lenses 0.5 s apart: the second is lost, and so is a back key at
    // 0.6 s; at 0.8 s the item counts.
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(catalogue("lens")) + tap(715, 925) + "wait 0.5\n" +
                                      tap(715, 810) + "key back\nwait 0.3\n" + tap(715, 810) + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.events("key").back()["delivered"], false);
    EXPECT_EQ(screens(run).back(), kScreen);
    EXPECT_EQ(framesOf(run, "sfx", "file", "texture_change.mp3").size(), 2u);
    EXPECT_EQ(run.lastDump()["globals"]["FullScreen_ad"], 2);
    EXPECT_EQ(node(run.lastDump(), "lens_worn")["picture"], "Lence 2_Use.png");
}

TEST(MakeupScreen, AThumbnailSlidingAwayIsHitWhereItIsAtThatMoment) {
    // Right after a next (which pauses no input), lens item 1 is still inside the window on its
    // way out.
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(catalogue("lens")) + tap(725, 370) +
                                      "dump\n" + tap(735, 925) + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    const float x = num(node(d[0], item("lens", 1))["x"]);
    EXPECT_GT(x, 715.0f);
    EXPECT_LT(x, 768.0f);
    EXPECT_EQ(node(d[1], "lens_worn")["picture"], "Lence 1_Use.png");
    EXPECT_EQ(d[1]["globals"]["FullScreen_ad"], 1);
}

TEST(MakeupScreen, ChoosingAStartItemChangesNothingVisibleButStillCelebrates) {
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        std::string script = std::string(kToMakeup) + openLines(c);
        if (c.start_item > 5) script += tap(725, c.next_y) + kAfterOpening;
        const double y = c.start_item > 5 ? c.next_y6[static_cast<size_t>(c.start_item - 6)]
                                          : c.open_y[static_cast<size_t>(c.start_item - 1)];
        ggtest::Run run = runGame({}, script + tap(715, y) + "wait 1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(node(run.lastDump(), named(c.key, "_worn"))["picture"], picture(c.worn_pattern, c.start_item));
        EXPECT_EQ(framesOf(run, "sfx", "file", "texture_change.mp3").size(), 1u);
        EXPECT_FALSE(node(run.lastDump(), "celebration_particle").is_null());
        EXPECT_EQ(run.lastDump()["globals"]["FullScreen_ad"], 1);
    }
}

TEST(MakeupScreen, TheEleventhItemTapAsksForAnAdvertisementBeforeItsSound) {
    // Lens items 1-5, a next, 6-10, a back, item 1 again: eleven item taps.
    std::string script = std::string(kToMakeup) + openLines(catalogue("lens"));
    for (double y : {925, 810, 695, 580, 465}) script += tap(715, y) + "wait 0.8\n";
    script += std::string("tap 725 370\n") + kAfterOpening;
    for (double y : {925, 810, 695, 580, 465}) script += tap(715, y) + "wait 0.8\n";
    script += std::string(kPanelBack) + kAfterOpening + "dump\n" + tap(715, 925) + "wait 0.8\ndump\n";
    ggtest::Run run = runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["globals"]["FullScreen_ad"], 10);
    EXPECT_EQ(d[1]["globals"]["FullScreen_ad"], 1);

    const int from = makeupFrame(run);
    const std::vector<int> changes = framesOf(run, "sfx", "file", "texture_change.mp3");
    ASSERT_EQ(changes.size(), 11u);
    std::vector<size_t> ads;
    size_t eleventhSound = 0;
    for (size_t k = 0; k < run.trace.size(); ++k) {
        const json& e = run.trace[k];
        if (e["f"].get<int>() < from) continue;
        if (e["ev"] == "host" && e["method"] == "AppLovin_FullAd") ads.push_back(k);
        if (e["ev"] == "sfx" && e["file"] == "texture_change.mp3" && e["f"] == changes.back()) eleventhSound = k;
    }
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(run.trace[ads[0]]["f"], changes.back());
    EXPECT_LT(ads[0], eleventhSound);
}

TEST(MakeupScreen, TheThreeCelebrationsComeUpAboutEquallyOften) {
    std::map<std::string, int> seen;
    std::string script = std::string(kToMakeup) + openLines(catalogue("blusher"));
    for (int k = 0; k < 20; ++k) script += tap(715, 925) + "wait 0.75\n";
    for (int seed = 1; seed <= 6; ++seed) {
        ggtest::Run run = runGame({"--seed", std::to_string(seed)}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const char* c : {"case1", "case2", "case3"}) seen[c] += static_cast<int>(run.countLog(c));
    }
    // 120 draws: each about 40; a fair source stays well inside 20..60.
    EXPECT_EQ(seen["case1"] + seen["case2"] + seen["case3"], 120);
    for (const auto& [name, count] : seen) {
        EXPECT_GT(count, 20) << name;
        EXPECT_LT(count, 60) << name;
    }
}

TEST(MakeupScreen, MissingPicturesLeaveTheirNodesOutAndTheScreenPlaying) {
    // No lens worn picture at all, no first lens thumbnail, no side panel.
    std::set<std::string> missing{"Side-Penal.png", "Lence 1_Penal.png", "Lips 1_Use.png"};
    for (int n = 1; n <= 10; ++n) missing.insert("Lence " + std::to_string(n) + "_Use.png");
    const std::string pack = partialPack("makeup-pack", missing);
    ggtest::Run run = runGame({"--assets", pack}, std::string(kToMakeup) + openLines(catalogue("lens")) +
                                                      tap(715, 810) + "wait 1\n" + kBarNext +
                                                      openLines(catalogue("lips")) + tap(715, 810) + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.lastDump();
    EXPECT_TRUE(node(dump, "lens_worn").is_null());
    EXPECT_TRUE(node(dump, "side_panel").is_null());
    EXPECT_TRUE(node(dump, item("lens", 1)).is_null());
    EXPECT_TRUE(node(dump, "lips_worn").is_null());
    EXPECT_EQ(framesOf(run, "sfx", "file", "texture_change.mp3").size(), 2u);
    EXPECT_EQ(dump["globals"]["FullScreen_ad"], 2);
    EXPECT_EQ(screens(run).back(), kScreen);
}

TEST(MakeupScreen, ABackBeforeTheThumbnailsHaveSettledStillEndsOnTheTablesPlaces) {
    // A back 0.5 s after a next, while the thumbnails are still on their 0.8 s way: a new slide
    // replaces the running one, so each thumbnail ends where the back sends it.
    const Catalogue& shadow = catalogue("eye_shadow");
    ggtest::Run run = runGame({}, std::string(kToMakeup) + openLines(shadow) + tap(725, 375) + "wait 0.5\n" +
                                      kPanelBack + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = run.lastDump();
    EXPECT_EQ(state(dump)["panel_page"], 0);
    const FiveY hidden{800, 650, 524, 390, 265};
    for (int k = 0; k < 5; ++k) {
        expectAt(dump, item("eye_shadow", 1 + k), 715, shadow.back_y[static_cast<size_t>(k)]);
        expectAt(dump, item("eye_shadow", 6 + k), 1500, hidden[static_cast<size_t>(k)]);
    }
    expectAt(dump, "next_button", 726.437134, 370);
    expectAt(dump, "back_button", 1500, 970);
}
