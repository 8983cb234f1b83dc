// A whole spa played from the activity select: every step's work under the finger, the touch
// ends and timers that move the step on, the strip's page turns and the paging arrows with
// their two advertisements, the settings panel unfolded at the end, and the Menu button back
// to the activity select. Each step's stretch of the trace (between the dumps taken after it)
// is checked for its sounds, bursts and input locks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/Buttons.h"
#include "SpaScript.h"
#include "ggtest/Driver.h"

namespace {

using namespace spatest;
using gametest::num;

/// The paging arrows at step 6: back (-1), next to page 2 (hints 7 and 8, an advertisement),
/// then back to page 0; at step 12: next to page 4 (hint 14, an advertisement) and back.
std::string arrowsAtStep6() {
    return "tap -40 360\nwait 1.1\n"
           "tap 735 380\nwait 0.9\ntap 735 380\nwait 0.9\ntap 735 380\nwait 1.1\n"
           "tap 30 380\nwait 1.1\ntap 30 380\nwait 1.6\n";
}
std::string arrowsAtStep12() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "tap 735 380\nwait 0.9\n";
    for (int i = 0; i < 4; ++i) s += "tap 30 380\nwait 1.1\n";
    return s + "wait 0.6\n";
}

/// The whole spa: one dump after each step (17), one after the arrows of steps 6 and 12, and
/// one on the activity select.
std::string wholeSpa() {
    std::string s = kToSpa;
    for (int k = 1; k <= 17; ++k) {
        if (k == 6) s += arrowsAtStep6() + "dump\n";
        if (k == 12) s += arrowsAtStep12() + "dump\n";
        s += finish(k, true);
        if (k != 16) s += "dump\n";
    }
    return s + "wait 1.5\ntap 180 960\nwait 1\ndump\n";
}

/// n stops of all effects.
std::string stops(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "| ";
    return s;
}

/// What one step's stretch of the trace holds.
struct StepTrace {
    int step;
    std::string sounds;  // sound effects in order, "|" marking each stop of all effects
    int bursts;          // completion bursts
    int locks;           // times input went off
};

// clang-format off
const StepTrace kStepTraces[] = {
    // step  sounds                                                                                      bursts locks
    {1,  std::string("click.mp3 Cream_playing.mp3 | | ohwow.mp3 Particle_sound.mp3 | | ohwow.mp3 | "),    1, 1},
    {2,  std::string("click.mp3 | shower.mp3 | | cool.mp3 Particle_sound.mp3 | cool.mp3 | "),             1, 1},
    {3,  std::string("click.mp3 | towel_playing.mp3 | nice1.mp3 Particle_sound.mp3 | | nice1.mp3 | "),    1, 2},
    {4,  std::string("click.mp3 Cream_playing.mp3 | | ohwow.mp3 Particle_sound.mp3 | | "),                1, 1},
    {5,  std::string("click.mp3 | shower.mp3 | | cool.mp3 Particle_sound.mp3 | cool.mp3 | "),             1, 1},
    {6,  std::string("click.mp3 | towel_playing.mp3 | nice1.mp3 Particle_sound.mp3 | | nice1.mp3 "),      1, 2},
    {7,  std::string("click.mp3 "),                                                                       0, 1},
    {8,  std::string("click.mp3 cool.mp3 Particle_sound.mp3 "),                                           1, 2},
    {9,  std::string("click.mp3 | shower.mp3 | cool.mp3 Particle_sound.mp3 | cool.mp3 | "),               1, 1},
    {10, std::string("click.mp3 | towel_playing.mp3 | nice1.mp3 Particle_sound.mp3 | | nice1.mp3 | "),    1, 2},
    {11, std::string("click.mp3 " + stops(18) + "| ohwow.mp3 Particle_sound.mp3 | | nice1.mp3 | "),       1, 1},
    {12, std::string("click.mp3 " + stops(18) + "| ohwow.mp3 Particle_sound.mp3 | | nice1.mp3 | "),       1, 1},
    {13, std::string("click.mp3 " + stops(18) + "| ohwow.mp3 | | nice1.mp3 | "),                          0, 2},
    {14, std::string("click.mp3 ohwow.mp3 Particle_sound.mp3 | | nice1.mp3 | ohwow.mp3 "),                1, 2},
    {15, std::string("click.mp3 | ohwow.mp3 Particle_sound.mp3 "),                                        1, 2},
    {16, std::string("click.mp3 steam_playing.mp3 | ohwow.mp3 "),                                         0, 0},
    {17, std::string("| click.mp3 | towel_playing.mp3 | nice1.mp3 Particle_sound.mp3 tap_sound.mp3 | | nice1.mp3 "), 1, 1},
};
// clang-format on

/// The sounds, bursts and input-offs of the trace lines between two frames.
StepTrace stretch(const ggtest::Run& run, int step, int fromFrame, int toFrame) {
    StepTrace out{step, {}, 0, 0};
    for (const json& e : run.trace) {
        const int f = e["f"].get<int>();
        if (f <= fromFrame || f > toFrame) continue;
        const std::string ev = e["ev"].get<std::string>();
        if (ev == "sfx") out.sounds += e["file"].get<std::string>() + " ";
        if (ev == "sfx_stop_all") out.sounds += "| ";
        if (ev == "particles" && e["file"] == "attrection_star.plist") ++out.bursts;
        if (ev == "input" && e["enabled"] == false) ++out.locks;
    }
    return out;
}

class WholeSpa : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new ggtest::Run(ggtest::runGame({}, wholeSpa())); }
    static void TearDownTestSuite() { delete run_; }
    static ggtest::Run* run_;
};
ggtest::Run* WholeSpa::run_ = nullptr;

/// Dump indices: the arrows' dumps come before steps 6 and 12.
int dumpAfterStep(int k) { return k - 1 + (k >= 6 ? 1 : 0) + (k >= 12 ? 1 : 0); }

}  // namespace

TEST_F(WholeSpa, EveryStepMovesOnToTheFinishedSpaAndTheMenuLeadsBack) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const std::vector<json> dumps = run_->dumps();
    ASSERT_EQ(dumps.size(), 20u);
    for (int k = 1; k <= 17; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const json& d = dumps[dumpAfterStep(k)];
        EXPECT_EQ(state(d, "tool_needto_use"), k + 1);
        // Step 15 ends by its timer with the lotion still counted as in hand.
        EXPECT_EQ(state(d, "tool_using"), k == 15 ? 15 : 500);
    }
    const json finished = dumps[dumpAfterStep(17)];
    EXPECT_EQ(ggtest::findNode(finished, "Setting_Playarea")["state"]["is_open"], true);
    const std::vector<std::string> screens = gametest::screens(*run_);
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2], "spa_screen_playarea");
    EXPECT_EQ(screens.back(), "level_screen");
}

TEST_F(WholeSpa, EachStepPlaysItsSoundsBurstsAndLocks) {
    const std::vector<json> dumps = run_->dumps();
    ASSERT_EQ(dumps.size(), 20u);
    for (const StepTrace& want : kStepTraces) {
        const int k = want.step;
        SCOPED_TRACE("step " + std::to_string(k));
        const int from = dumps[dumpAfterStep(k) - (k == 1 ? 0 : 1)]["f"].get<int>();
        const int fromFrame = k == 1 ? 0 : from;
        // Step 1's stretch starts at the spa's first frame.
        int startFrame = fromFrame;
        if (k == 1)
            for (const json& e : run_->events("scene"))
                if (e["screen"] == "spa_screen_playarea") startFrame = e["f"].get<int>();
        const int toFrame = k == 17 ? dumps[dumpAfterStep(17)]["f"].get<int>() : dumps[dumpAfterStep(k)]["f"].get<int>();
        const StepTrace got = stretch(*run_, k, startFrame, toFrame);
        EXPECT_EQ(got.sounds, want.sounds);
        EXPECT_EQ(got.bursts, want.bursts);
        EXPECT_EQ(got.locks, want.locks);
    }
}

TEST_F(WholeSpa, TheStripTurnsItsPagesByItselfAndTheArrowsAskForTwoAdvertisements) {
    const std::vector<json> dumps = run_->dumps();
    ASSERT_EQ(dumps.size(), 20u);
    // Page shown after each step: turns after steps 3, 6, 10, 13 and when the lotion ends.
    const int pageAfter[18] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5};
    for (int k = 1; k <= 17; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const json strip = node(dumps[dumpAfterStep(k)], "tool_strip");
        EXPECT_NEAR(num(strip["x"]), -768.0f * pageAfter[k], 0.01f);
        EXPECT_EQ(state(dumps[dumpAfterStep(k)], "strip_page"), 0);
    }
    // The arrows went out and came back; the strip stands where it stood.
    EXPECT_NEAR(num(node(dumps[5], "tool_strip")["x"]), -768.0f, 0.01f);
    EXPECT_NEAR(num(node(dumps[12], "tool_strip")["x"]), -768.0f * 3, 0.01f);
    EXPECT_EQ(num(node(dumps[5], "back_arrow")["x"]), -30.0f);
    EXPECT_EQ(num(node(dumps[5], "next_arrow")["x"]), 735.422363f);

    // One advertisement at page 2 in step 6 and one at page 4 in step 12, nowhere else.
    std::vector<int> adFrames;
    for (const json& e : run_->events("host"))
        if (e["method"] == "showChartboost_FULLAD") adFrames.push_back(e["f"].get<int>());
    ASSERT_EQ(adFrames.size(), 2u);
    EXPECT_GT(adFrames[0], dumps[4]["f"].get<int>());
    EXPECT_LT(adFrames[0], dumps[5]["f"].get<int>());
    EXPECT_GT(adFrames[1], dumps[11]["f"].get<int>());
    EXPECT_LT(adFrames[1], dumps[12]["f"].get<int>());
}

TEST_F(WholeSpa, TheFaceEndsTreated) {
    const json d = run_->dumps()[dumpAfterStep(17)];
    using app::indexedName;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(num(node(d, indexedName("water_drops", i))["sx"]), 0.0f) << i;
    for (const char* family : {"pimples", "pimple_dots", "eyebrow_hairs"})
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(num(node(d, indexedName(family, i))["sx"]), 0.0f) << family << i;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(num(node(d, indexedName("eye_dark", i))["sx"]), 0.0f);
        EXPECT_EQ(node(d, indexedName("eye_cucumbers", i))["visible"], false);
    }
    EXPECT_EQ(node(d, "face_mask")["opacity"], 0);
    EXPECT_EQ(node(d, "face_mask2")["opacity"], 0);
    EXPECT_EQ(node(d, "dirty_mask")["visible"], false);
}
