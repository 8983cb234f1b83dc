// The scaffold shared by every screen, seen on the loading screen and the main menu: banner
// polling and the squeeze about the top edge, and touches taken into the squeezed plane.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::sounds;
using gametest::tap;
using ggtest::findNode;
using ggtest::runGame;
using nlohmann::json;

// Ends in a newline so that further script lines can be appended directly.
constexpr const char* kToMenu = "wait 10\n";  // the menu runs from frame 600

/// The frame counts of the log lines with this text, split at every scene change.
std::vector<std::vector<long>> logFramesPerScreen(const ggtest::Run& run, const std::string& text) {
    std::vector<std::vector<long>> out;
    for (const json& e : run.trace) {
        // Each scene event opens a span, even if no matching line follows, so the number of spans
        // is the number of screens started. Matching lines before the first scene are dropped.
        if (e["ev"] == "scene") out.emplace_back();
        if (e["ev"] == "log" && e["text"] == text && !out.empty()) out.back().push_back(e["f"].get<long>());
    }
    return out;
}

}  // namespace

TEST(Scaffold, HostAnsweringOneIsPolledOncePerFrame) {
    ggtest::Run run = runGame({}, std::string(kToMenu) + "wait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto spans = logFramesPerScreen(run, "continues call= 1.000000");
    ASSERT_EQ(spans.size(), 2u);  // loading screen, menu
    for (const auto& frames : spans) {
        // Keeps the loop below from passing on an empty or tiny span, and makes back() valid
        // further down.
        ASSERT_GT(frames.size(), 100u);
        // Consecutive frame numbers rule out both a skipped frame and a second poll within one
        // frame.
        for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i], frames[i - 1] + 1) << "one poll a frame";
    }
    EXPECT_EQ(spans[1].back(), run.trace.back()["f"].get<long>()) << "the menu polls to the end";
    size_t polls = 0;
    for (const json& e : run.events("host"))
        if (e["method"] == "getScaleLevel") ++polls;
    // The host's own record of the calls must match the log lines, so no poll goes unlogged and
    // none is logged without a call.
    EXPECT_EQ(polls, spans[0].size() + spans[1].size());
    // An answer of 1 is never applied as a squeeze.
    EXPECT_EQ(run.countLog("zorvik_VIEW_SCALE= 1.000000"), 0u);
}

TEST(Scaffold, MenuIsSqueezedOnceAboutItsTopEdge) {
    // The host has its factor from 11 s on: the menu polls with 1.0 until then.
    ggtest::Run run = runGame({"--host-scale", "0.9", "--host-scale-after", "11"},
                      std::string(kToMenu) + "wait 1.5\ndump\nwait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The accepted factor ends the polling: the line appears once, although the run goes on for
    // more than three seconds after the factor arrives.
    EXPECT_EQ(run.countLog("continues call= 0.900000"), 1u);
    EXPECT_EQ(run.countLog("not zero call= 0.900000"), 1u);
    EXPECT_EQ(run.countLog("zorvik_VIEW_SCALE= 0.900000"), 1u) << "the loading screen never saw the factor";
    // The dumps are taken about 0.5 s and 3.5 s after the factor arrives. A squeeze applied twice
    // would show as 0.9 * 0.9 = 0.81 in the second.
    for (const json& dump : run.dumps()) {
        const json menu = findNode(dump, "HelloWorld");
        EXPECT_EQ(menu["sx"], 1.0);
        EXPECT_FLOAT_EQ(menu["sy"].get<float>(), 0.9f) << "squeezed once, not again";
        // The top edge stays at 1024 while the rest moves towards it, which fixes the pivot of the
        // squeeze.
        EXPECT_FLOAT_EQ(menu["world_box"][3].get<float>(), 1024.0f);
        const json background = findNode(menu, "background");
        ASSERT_FALSE(background.is_null());
        // Bottom plus top is twice the centre, which avoids a division: the centre belongs at 1024
        // - 460.8 = 563.2, so the sum is 1126.4.
        EXPECT_NEAR(background["world_box"][1].get<double>() + background["world_box"][3].get<double>(),
                    2 * (1024 - 0.9 * 512), 1e-2)
            << "a node at design y 512 sits 0.9 * 512 below the top edge";
        EXPECT_EQ(dump["globals"]["scale_view"].get<float>(), 0.9f);
    }
}

TEST(Scaffold, HostAnsweringNoFactorIsPolledOnAndNeverSqueezes) {
    const struct {
        // Kept as text because it goes straight onto the command line, which also lets nan and
        // -inf through.
        const char* scale;
        const char* refused;  // the one line that says why
    } cases[] = {
        {"0", "Get Scale Height 0.000000 refused: not a factor in [0.25, 1]; polling goes on"},
        {"-1", "Get Scale Height -1.000000 refused: not a factor in [0.25, 1]; polling goes on"},
        {"1.5", "Get Scale Height 1.500000 refused: not a factor in [0.25, 1]; polling goes on"},
        {"nan", "Get Scale Height nan refused: not a factor in [0.25, 1]; polling goes on"},
        {"-inf", "Get Scale Height -inf refused: not a factor in [0.25, 1]; polling goes on"},
        {"1e-45", "Get Scale Height 0.000000 refused: not a factor in [0.25, 1]; polling goes on"},
        {"1e-30", "Get Scale Height 0.000000 refused: not a factor in [0.25, 1]; polling goes on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--host-scale ") + c.scale);
        ggtest::Run run = runGame({"--host-scale", c.scale}, std::string(kToMenu) + "wait 2\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The count covers the whole run, so the menu does not repeat the refusal already logged
        // on the loading screen. The tiny factors read 0.000000 there because the log prints six
        // decimals.
        EXPECT_EQ(run.countLog(c.refused), 1u) << "once, not every frame";
        // After a refusal the polls are logged with 1.000000, the neutral factor, and not with the
        // host's answer.
        const auto spans = logFramesPerScreen(run, "continues call= 1.000000");
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_GT(spans[1].size(), 100u);
        EXPECT_EQ(spans[1].back(), run.trace.back()["f"].get<long>()) << "the menu polls to the end";
        // Two counts added together are zero only if both are, so neither line of an accepted
        // factor may appear.
        EXPECT_EQ(run.countLog("not zero call= 1.000000") + run.countLog("zorvik_VIEW_SCALE= 1.000000"), 0u);
        const json menu = findNode(run.lastDump(), "HelloWorld");
        EXPECT_EQ(menu["sy"], 1.0);
        EXPECT_EQ(menu["world_box"][1], 0.0);
        EXPECT_EQ(run.lastDump()["globals"]["scale_view"], 1.0);
    }
}

TEST(Scaffold, SqueezedTouchesHitWhatIsDrawnUnderTheFinger) {
    // Under the squeeze a touch is taken into the menu's own plane: it hits the play button
    // just inside the button's window box and misses it just outside, in the lower half as in
    // the upper; without a squeeze the window box is the box.
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {{"squeezed by 0.9", {"--host-scale", "0.9"}},
                          {"squeezed by 0.8", {"--host-scale", "0.8"}},
                          {"not squeezed", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first run without a tap only measures where the button is drawn. The tapping runs use
        // the same arguments and the same 30 frames, so the box holds for them too.
        ggtest::Run probe = runGame(c.args, std::string(kToMenu) + "frames 30\ndump\n");
        ASSERT_EQ(probe.exitCode, 0) << probe.err;
        const json play = findNode(probe.lastDump(), "play_button");
        ASSERT_FALSE(play.is_null());
        const json& box = play["world_box"];
        const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
        const double bottom = box[1].get<double>(), top = box[3].get<double>();
        // Guards the test's own premise: without it the points at the bottom edge might not test
        // the lower half at all.
        ASSERT_LT(bottom, 512.0) << "the button reaches into the lower half";
        // Half a unit to either side of each edge: for a box from 300 to 460, touches at 300.5 and
        // 459.5 hit, and those at 299.5 and 460.5 miss.
        for (const auto& [y, hits] : {std::pair{bottom + 0.5, true}, std::pair{top - 0.5, true},
                                      std::pair{bottom - 0.5, false}, std::pair{top + 0.5, false}}) {
            SCOPED_TRACE(y);
            // Each point gets a fresh game, so the sound counted below can only come from this one
            // tap.
            ggtest::Run run = runGame(c.args, std::string(kToMenu) + "frames 30\n" + tap(x, y));
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const auto played = sounds(run);
            EXPECT_EQ(std::count(played.begin(), played.end(), "play_btn.mp3"), hits ? 1 : 0);
        }
    }
}

TEST(Scaffold, VideoButtonLocksAllInputForPointEightSeconds) {
    // Through the activity select into the spa, whose video button stands at (700, 948).
    const std::string toSpa = std::string(kToMenu) + "tap 680 380\nwait 1\ntap 219 780\nwait 1.5\n";
    const std::string video = "tap 700 948\n";
    for (const bool hostHasVideo : {true, false}) {
        SCOPED_TRACE(hostHasVideo ? "host shows videos" : "host without displayVideoAds");
        std::vector<std::string> args;
        if (!hostHasVideo) args = {"--host-without", "displayVideoAds"};
        // Three presses: the second comes about 10 frames after the first, inside the lock of 48,
        // and the third more than a second after the first, when input is back.
        ggtest::Run run = runGame(args, toSpa + video + "frames 10\n" + video + "wait 1\n" + video + "wait 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Makes sure the taps on the way arrived; otherwise the video taps would land on another
        // screen.
        ASSERT_EQ(run.events("scene").back()["screen"], "spa_screen_playarea");

        const auto played = sounds(run);
        EXPECT_EQ(std::count(played.begin(), played.end(), "click.mp3"), 2) << "the press within 0.8 s is lost";
        EXPECT_EQ(run.countLog("showVideo"), 2u);
        size_t videos = 0;
        for (const json& e : run.events("host"))
            if (e["method"] == "displayVideoAds") {
                ++videos;
                // The call is traced even when the host lacks the method, with found false. The
                // clicks and the lock must come out the same in both cases.
                EXPECT_EQ(e["found"], hostHasVideo);
            }
        EXPECT_EQ(videos, 2u);

        std::vector<json> switches;
        for (const json& e : run.events("input")) switches.push_back(e);
        // Without four entries the unsigned n - 4 below would wrap round and index far outside the
        // vector.
        ASSERT_GE(switches.size(), 4u);
        // Counted from the end because the screens passed on the way may switch input as well.
        const size_t n = switches.size();  // the last four: off, on, off, on
        EXPECT_EQ(switches[n - 4]["enabled"], false);
        EXPECT_EQ(switches[n - 3]["enabled"], true);
        EXPECT_EQ(switches[n - 2]["enabled"], false);
        EXPECT_EQ(switches[n - 1]["enabled"], true);
        // 0.8 s at 60 frames a second is 48 frames, measured here from the first press's switch
        // off to its switch on.
        EXPECT_EQ(switches[n - 3]["f"].get<int>() - switches[n - 4]["f"].get<int>(), 48);
    }
}
