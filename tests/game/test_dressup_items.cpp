// Dress-up items put on the princess: every one of the ninety items of the nine catalogues (worn
// picture, thumbnail pulse, sound, celebration at the changed layer, the advertisement counter),
// the start item that still celebrates, taps lost during the celebration, a thumbnail hit while
// it slides; the advertisement counter running across the makeup and the dress-up salon.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"
#include "test_dressup_cases.h"

namespace {

using dressup::Catalogue;
using dressup::field;
using dressup::items;
using dressup::kCatalogues;
using dressup::kToDressup;
using dressup::picture;
using gametest::hostCalls;
using gametest::num;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

json screenOf(const json& dump) { return findNode(dump, "Dressup_playarea"); }

/// The events of one frame, in trace order, without the banner polling.
std::vector<json> frameEvents(const Run& run, int f) {
    std::vector<json> out;
    for (const json& e : run.trace) {
        if (e["f"] != f) continue;
        if (e["ev"] == "host" && e["method"] == "getScaleLevel") continue;
        if (e["ev"] == "log" && (e["text"].get<std::string>().rfind("continues call", 0) == 0 ||
                                 e["text"].get<std::string>().rfind("Get Scale Height", 0) == 0))
            continue;
        out.push_back(e);
    }
    return out;
}

/// The frames of the delivered touch begins after the screen came up, in order.
std::vector<int> downFrames(const Run& run) {
    std::vector<int> out;
    for (const json& e : run.events("touch"))
        if (e["phase"] == "down" && e["delivered"] == true && e["f"].get<int>() > dressup::kScreenFrame)
            out.push_back(e["f"]);
    return out;
}

const std::map<std::string, std::pair<std::string, std::string>> kPraises = {
    {"case1", {"pretty.mp3", "like.plist"}},
    {"case2", {"ohwow.mp3", "ToolCompleteParticle.plist"}},
    {"case3", {"Perfect.mp3", "dress.plist"}},
};

/// Checks what one item tap did in its frame: the lines, the sound before the praise, the
/// advertisement request when `ad`, the burst at the worn layer's point; returns the praise.
std::string expectApplied(const Run& run, int down, const Catalogue& c, bool ad) {
    std::vector<std::string> what;
    std::string praise;
    for (const json& e : frameEvents(run, down)) {
        const std::string ev = e["ev"];
        if (ev == "log") {
            const std::string text = e["text"];
            if (kPraises.count(text)) praise = text;
            what.push_back(text);
        } else if (ev == "sfx") {
            what.push_back(e["file"]);
        } else if (ev == "host") {
            what.push_back(e["method"]);
        } else if (ev == "particles") {
            what.push_back(e["file"]);
            EXPECT_EQ(e["x"], std::trunc(c.worn_x));
            EXPECT_EQ(e["y"], std::trunc(c.worn_y));
        } else if (ev == "input") {
            what.push_back(e["enabled"] == true ? "input on" : "input off");
        }
    }
    if (praise.empty()) {
        ADD_FAILURE() << "no celebration in frame " << down;
        return praise;
    }
    std::vector<std::string> expected = {"onTouchBegan pressed back button"};
    if (std::string(c.key) == "hair") expected.push_back("Main sidepanel_hair");
    if (ad) expected.insert(expected.end(), {"AppLovin_FullAd", "AppLovin_FullAd CALLED"});
    expected.insert(expected.end(), {"texture_change.mp3", "input off", praise, kPraises.at(praise).first,
                                     kPraises.at(praise).second});
    EXPECT_EQ(what, expected) << "frame " << down;
    // Input comes back one second later.
    bool back = false;
    for (const json& e : run.events("input")) back = back || (e["f"] == down + 60 && e["enabled"] == true);
    EXPECT_TRUE(back) << "frame " << down;
    return praise;
}

}  // namespace

TEST(DressupItems, EveryItemOfEveryCatalogueDressesThePrincessAndCelebrates) {
    std::map<std::string, int> praises;
    int taps = 0;
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        // Items 1-5, then the second page, each tap followed by a dump when the first half of its
        // pulse has ended (actions take their first step in the frame after the touch) and one
        // when the pause is over.
        std::string script = kToDressup + dressup::open(c);
        for (int n = 1; n <= 10; ++n) {
            if (n == 6) script += dressup::next();
            const float y = n <= 5 ? c.shown_open[n - 1] : c.shown_next[n - 6];
            script += tap(715, y) + "frames 11\ndump\nwait 1\ndump\n";
        }
        // A seed of its own for each catalogue: the praises are drawn afresh.
        ggtest::Run run = runGame({"--seed", std::to_string(&c - kCatalogues + 1)}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 20u);
        std::vector<int> downs = downFrames(run);
        ASSERT_EQ(downs.size(), 12u);  // the button, five items, next, five items
        downs.erase(downs.begin() + 6);
        downs.erase(downs.begin());

        const float q = (1.0f + 1.0f) / 2.0f;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            ++praises[expectApplied(run, downs[n - 1], c, false)];
            ++taps;
            const json shrunk = screenOf(dumps[2 * (n - 1)]);
            const json after = screenOf(dumps[2 * (n - 1) + 1]);
            const json thumb = findNode(shrunk, items(c, n));
            EXPECT_EQ(num(thumb["sx"]), c.pulse_a * q);
            EXPECT_EQ(num(thumb["sy"]), c.pulse_a * q);
            EXPECT_EQ(num(findNode(after, items(c, n))["sx"]), c.pulse_b * q);
            EXPECT_EQ(findNode(after, field(c, "_worn"))["picture"], picture(c.worn, n));
            EXPECT_EQ(after["state"][field(c, "_choice")], n);
            EXPECT_EQ(after["state"]["celebration_x"], static_cast<int>(c.worn_x));
            EXPECT_EQ(after["state"]["celebration_y"], static_cast<int>(c.worn_y));
            EXPECT_EQ(dumps[2 * (n - 1) + 1]["globals"]["FullScreen_ad"], n);
            EXPECT_EQ(dumps[2 * (n - 1) + 1]["input_enabled"], true);
            const json burst = findNode(after, "celebration_particle");
            ASSERT_FALSE(burst.is_null());
            EXPECT_EQ(burst["z"], 25);
        }
        EXPECT_EQ(hostCalls(run, "AppLovin_FullAd"), 1u) << "only the activity select's";
    }
    EXPECT_EQ(taps, 90);
    // Over the nine seeded runs each praise comes up about a third of the time.
    for (const auto& [line, n] : praises) EXPECT_GE(n, 15) << line;
    EXPECT_EQ(praises.size(), 3u);
}

TEST(DressupItems, TheEleventhItemTapAsksForAnAdvertisementBeforeItsSound) {
    // The worn item again, eleven times: everything repeats, and the eleventh tap finds the
    // counter at 10.
    const Catalogue& earring = kCatalogues[3];
    std::string script = kToDressup + dressup::open(earring);
    for (int i = 0; i < 11; ++i) script += dressup::choose(earring.shown_open[3]);
    ggtest::Run run = runGame({}, script + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<int> downs = downFrames(run);
    ASSERT_EQ(downs.size(), 12u);
    for (int i = 1; i <= 11; ++i) expectApplied(run, downs[i], earring, i == 11);
    EXPECT_EQ(run.lastDump()["globals"]["FullScreen_ad"], 1);
    EXPECT_EQ(screenOf(run.lastDump())["state"]["earring_choice"], 4);
    EXPECT_EQ(findNode(screenOf(run.lastDump()), "earring_worn")["picture"], "Earing-4_Use.png");
}

TEST(DressupItems, ChoosingTheStartItemChangesNothingButStillCelebrates) {
    const Catalogue& bracelet = kCatalogues[7];
    ggtest::Run run = runGame({}, kToDressup + "dump\n" + dressup::open(bracelet) + dressup::next() +
                                      dressup::choose(bracelet.shown_next[4]) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(findNode(screenOf(dumps[0]), "bracelet_worn")["picture"], "Braclate 10_Use.png");
    EXPECT_EQ(findNode(screenOf(dumps[1]), "bracelet_worn")["picture"], "Braclate 10_Use.png");
    EXPECT_EQ(screenOf(dumps[1])["state"]["bracelet_choice"], 10);
    const std::vector<int> downs = downFrames(run);
    ASSERT_EQ(downs.size(), 3u);
    expectApplied(run, downs[2], bracelet, false);
}

TEST(DressupItems, TapsDuringTheCelebrationAreLost) {
    const Catalogue& necklace = kCatalogues[4];
    // A second item, another catalogue's button and the back key within the second.
    ggtest::Run run = runGame({}, kToDressup + dressup::open(necklace) + tap(715, necklace.shown_open[0]) + "wait 0.5\n" +
                                      tap(715, necklace.shown_open[1]) + tap(70, 738.627747) + "key back\nwait 0.6\n" +
                                      "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json state = screenOf(run.lastDump())["state"];
    EXPECT_EQ(state["necklace_choice"], 1);
    EXPECT_EQ(state["necklace_open"], 1);
    EXPECT_EQ(state["hair_open"], 0);
    EXPECT_EQ(run.lastDump()["globals"]["FullScreen_ad"], 1);
    EXPECT_EQ(gametest::screens(run).back(), "Dressup_playarea");
    EXPECT_EQ(run.events("key").back()["delivered"], false);
}

TEST(DressupItems, AThumbnailIsHitWhereItIsWhileItSlides) {
    // Paging leaves input on. Right after a next the first item, sliding out, can still be hit
    // inside the window; 0.7 s after it the sixth, sliding in, is found where it is, not where
    // it is going. A touch sees the positions of the frame before it (input comes first).
    const Catalogue& dress = kCatalogues[1];
    const std::string paged = kToDressup + dressup::open(dress) + tap(dressup::kNextX, dressup::kNextY);
    ggtest::Run where = runGame({}, paged + "dump\nwait 0.7\ndump\n");
    ASSERT_EQ(where.exitCode, 0) << where.err;
    const auto dumps = where.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json leaving = findNode(screenOf(dumps[0]), items(dress, 1));
    ASSERT_GT(num(leaving["x"]), 715.0f) << "on its way out";
    const json coming = findNode(screenOf(dumps[1]), items(dress, 6));
    const float comingLeft = num(coming["box"][0]);
    ASSERT_LT(comingLeft + 4, 768.0f) << "in the window";
    ASSERT_GT(comingLeft, 715.0f) << "its final column not reached";

    ggtest::Run out = runGame({}, paged + tap(num(leaving["x"]), num(leaving["y"])) + "wait 1.1\ndump\n");
    ASSERT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(screenOf(out.lastDump())["state"]["dress_up_choice"], 1);

    ggtest::Run in = runGame({}, paged + "wait 0.7\n" + tap(comingLeft + 4, num(coming["y"])) + "wait 1.1\ndump\n");
    ASSERT_EQ(in.exitCode, 0) << in.err;
    EXPECT_EQ(screenOf(in.lastDump())["state"]["dress_up_choice"], 6);

    ggtest::Run early = runGame({}, paged + "wait 0.7\n" + tap(715, dress.shown_next[0]) + "wait 1.1\ndump\n");
    ASSERT_EQ(early.exitCode, 0) << early.err;
    EXPECT_EQ(screenOf(early.lastDump())["state"]["dress_up_choice"], 0);
}

TEST(Salons, ElevenMakeupTapsThenTenDressupTapsAskForTwoAdvertisements) {
    // Lens items 1-5 of the makeup salon (0.7 s pauses) again and again, the back key to the
    // activity select, the dress-up salon and its earrings. The activity select asks for an
    // advertisement at each visit of its own; the item taps ask during the 11th and 21st tap.
    std::string script = "wait 10\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 1.6\ntap 150 190\nwait 1.1\n";
    const double lensY[5] = {925, 810, 695, 580, 465};
    for (int i = 0; i < 11; ++i) script += tap(715, lensY[i % 5]) + "wait 0.8\n";
    script += "key back\nwait 0.5\ntap 212.28162 200.511627\nwait 1.6\n" + dressup::open(kCatalogues[3]);
    for (int i = 0; i < 10; ++i) script += dressup::choose(kCatalogues[3].shown_open[i % 5]);
    ggtest::Run run = runGame({}, script + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(gametest::screens(run).back(), "Dressup_playarea");

    // Each item tap's frame: its sound, and whether an advertisement came before it.
    std::vector<bool> adBefore;
    for (const json& e : run.events("sfx")) {
        if (e["file"] != "texture_change.mp3") continue;
        bool ad = false;
        for (const json& other : frameEvents(run, e["f"])) {
            if (other == e) break;
            ad = ad || (other["ev"] == "host" && other["method"] == "AppLovin_FullAd");
        }
        adBefore.push_back(ad);
    }
    ASSERT_EQ(adBefore.size(), 21u);
    for (size_t tap = 0; tap < adBefore.size(); ++tap) EXPECT_EQ(adBefore[tap], tap == 10 || tap == 20) << "tap " << tap + 1;
    EXPECT_EQ(hostCalls(run, "AppLovin_FullAd"), 2u + 2u) << "two visits of the activity select";
    EXPECT_EQ(run.lastDump()["globals"]["FullScreen_ad"], 1);
}
