// The spa's edge cases as a player meets them: exact goals of masks and drops, the steamer and
// the last towel after it, the removers' first hit, a goal reached while input is locked, the
// timed steps, the lotion's touch ends, the last towel and an open panel, icons and arrows that
// do not react, leaving and coming back, and a tool in hand when the screen is left or put in
// the background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "SpaScript.h"
#include "app/Buttons.h"
#include "ggtest/Driver.h"

namespace {

using namespace spatest;
using app::indexedName;
using gametest::num;
using gametest::sounds;

/// The sound effects, "|" for a stop of all, after the dump line number `dump` (0 first).
std::vector<std::string> soundsAfter(const ggtest::Run& run, int dump) {
    std::vector<std::string> out;
    int dumps = 0;
    for (const json& e : run.trace) {
        if (e["ev"] == "dump") ++dumps;
        if (dumps <= dump) continue;
        if (e["ev"] == "sfx") out.push_back(e["file"].get<std::string>());
        if (e["ev"] == "sfx_stop_all") out.push_back("|");
    }
    return out;
}

int count(const std::vector<std::string>& v, const std::string& x) {
    int n = 0;
    for (const std::string& s : v) n += s == x;
    return n;
}

}  // namespace

// A mask rises by 2 a move over it and is opaque on the 120th; a wash takes 103 moves back.
TEST(SpaGoals, MasksChangeByTwoAMoveAndTurnAtTheirThresholds) {
    struct Case {
        int step;
        int movesOver;
        const char* mask;
        int opacity;
        bool done;  // the step's tool went back to the strip (completed under the finger)
    };
    const Case cases[] = {
        {1, 1, "face_mask", 2, false},   {1, 119, "face_mask", 238, false}, {1, 120, "face_mask", 255, true},
        {2, 1, "face_mask", 253, false}, {2, 102, "face_mask", 51, false},  {2, 103, "face_mask", 0, true},
        {4, 120, "face_mask2", 255, true}, {5, 102, "face_mask2", 51, false}, {5, 103, "face_mask2", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", " + std::to_string(c.movesOver) + " moves");
        const Point over = c.step == 1 || c.step == 4 ? Point{380, 650} : Point{445, 655};
        std::string script = spaAtStep(c.step) + down(iconPoint(c.step)) + moves(over.x, over.y, c.movesOver) + "dump\n";
        // Away from the mask nothing changes; lifting the finger keeps what was reached.
        script += moves(700, 300, 5) + "wait 1.1\n" + up(700, 300) + "dump\n";
        ggtest::Run run = ggtest::runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json during = run.dumps().at(0);
        EXPECT_EQ(node(during, c.mask)["opacity"], c.opacity);
        EXPECT_EQ(state(during, "tool_using"), c.done ? 500 : c.step);
        const json after = run.dumps().at(1);
        EXPECT_EQ(node(after, c.mask)["opacity"], c.opacity);
        EXPECT_EQ(state(after, "tool_needto_use"), c.done ? c.step + 1 : c.step);
        if (c.step == 2 || c.step == 5) {
            // A clear mask brings every drop to full size at once and the dirt has gone.
            for (int i = 1; i <= 10; ++i)
                EXPECT_EQ(num(node(during, indexedName("water_drops", i))["sx"]), c.done ? 1.0f : 0.0f) << i;
            if (c.step == 2) {
                EXPECT_EQ(node(during, "dirty_mask")["visible"], !c.done);
            }
        }
    }
}

// Drops still growing to full size do not count: a release during the growth leaves the step,
// and the next tap anywhere, once they are grown, moves it on.
TEST(SpaGoals, GrowingDropsDoNotCountUntilTheyAreExactlyGrown) {
    std::string script = spaAtStep(9) + down(iconPoint(9)) + sweepDrops() + up(470, 570) + "dump\n" +
                         "wait 0.5\ntap 700 500\ndump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json growing = run.dumps().at(0);
    EXPECT_EQ(state(growing, "tool_needto_use"), 9);
    bool someGrowing = false;
    for (int i = 1; i <= 10; ++i) {
        const float s = num(node(growing, indexedName("water_drops", i))["sx"]);
        someGrowing = someGrowing || (s > 0.0f && s < 1.0f);
    }
    EXPECT_TRUE(someGrowing);
    EXPECT_EQ(state(run.dumps().at(1), "tool_needto_use"), 10);
}

// The steamer brings the drops out one after another, each to exactly its full size, and a
// steady drag ends its step during the drag (about 3.6 s after its first move).
TEST(SpaSteamer, ASteadyDragEndsTheStepWithinFourSecondsOfItsFirstMove) {
    std::string script = spaAtStep(16) + down(iconPoint(16)) + moves(380, 700, 150) + "dump\n";
    for (int i = 0; i < 90; ++i) script += (i % 2 ? line("move", 380, 700) : line("move", 390, 690)) + "dump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int firstMove = -1;  // the first move after the steamer's pick, the run's last touch begin
    for (const json& e : run.events("touch")) {
        if (e["phase"] == "down") firstMove = -1;
        if (e["phase"] == "move" && firstMove < 0) firstMove = e["f"];
    }
    ASSERT_GT(firstMove, 0);
    const auto dumps = run.dumps();
    // After 2.5 s of steaming the first seven drops (out by 2.4 s) stand at exactly 1.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(num(node(dumps.at(0), indexedName("water_drops", i))["sx"]), 1.0f) << i;
    EXPECT_EQ(state(dumps.at(0), "tool_needto_use"), 16);
    int ended = -1;
    for (const json& d : dumps)
        if (ended < 0 && state(d, "tool_needto_use") == 17) {
            ended = d["f"];
            for (int i = 1; i <= 10; ++i) EXPECT_EQ(num(node(d, indexedName("water_drops", i))["sx"]), 1.0f) << i;
            for (int i = 1; i <= 10; ++i) EXPECT_EQ(node(d, indexedName("water_drops", i))["actions"], 0) << i;
        }
    ASSERT_GT(ended, 0) << "the step ended during the drag";
    EXPECT_LE(ended - firstMove, 240) << "within 4 s of the first move";
    EXPECT_GE(ended - firstMove, 216) << "the last drop is out at 3.6 s";
}

// When the steamer's step ends nothing it started runs on: the last towel's dried drops stay
// dry, and a steady towel drag over the ten drops ends the spa.
TEST(SpaSteamer, TheLastTowelsDriedDropsStayDryAndASteadyDragEndsTheSpa) {
    std::string script = spaAtStep(16) + down(iconPoint(16)) + moves(380, 700, 240) + up(380, 700) + "dump\n" +
                         down(iconPoint(17)) + sweepDrops() + moves(650, 900, 35) + "dump\n";
    for (int i = 0; i < 8; ++i) script += "wait 0.5\ndump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 10u);
    EXPECT_EQ(state(dumps[0], "tool_needto_use"), 17);
    for (size_t d = 1; d < dumps.size(); ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(state(dumps[d], "tool_using"), 500) << "the towel's work ended under the finger";
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(num(node(dumps[d], indexedName("water_drops", i))["sx"]), 0.0f) << i;
    }
    EXPECT_EQ(ggtest::findNode(dumps[1], "Setting_Playarea")["state"]["is_open"], true) << "the end of the spa";
    EXPECT_EQ(count(soundsAfter(run, 0), "nice1.mp3"), 1);
}

// In the removers only the first spot under the marker shrinks; a spot already gone still
// counts as first when its point lies in the marker's box, and holds back the one after it.
TEST(SpaGoals, RemoversShrinkOnlyTheFirstSpotHit) {
    // The marker (110 left of and 15 above the finger) over pimples 1 and 2 at once.
    const std::string overBoth = moves(375, 615, 5);
    std::string script = spaAtStep(11) + down(iconPoint(11)) + overBoth + moves(700, 950, 70) + "dump\n" +
                         overBoth + moves(700, 950, 70) + "dump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const json& d : run.dumps()) {
        EXPECT_EQ(num(node(d, "pimples[1]")["sx"]), 0.0f);
        EXPECT_EQ(num(node(d, "pimples[2]")["sx"]), 1.0f);
        for (int i = 3; i <= 6; ++i) EXPECT_EQ(num(node(d, indexedName("pimples", i))["sx"]), 1.0f);
    }
}

// A goal reached under the finger, the finger lifted while input is locked: the release is
// lost, and the next tap anywhere runs the touch end and finds the goal met.
TEST(SpaGoals, AGoalReachedDuringTheLockCompletesAtTheNextTapAnywhere) {
    std::string script = kToSpa + down(iconPoint(1)) + moves(380, 650, 120) + up(380, 650) + "wait 1.1\ndump\n" +
                         "tap 600 900\ndump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(state(run.dumps().at(0), "tool_needto_use"), 1);
    EXPECT_EQ(state(run.dumps().at(0), "tool_using"), 500);
    EXPECT_EQ(state(run.dumps().at(1), "tool_needto_use"), 2);
    const std::vector<std::string> after = soundsAfter(run, 0);
    EXPECT_EQ(count(after, "ohwow.mp3"), 1);
}

// The cucumbers and the lotion move on by their timers, not by a touch end.
TEST(SpaTimers, CucumbersAndLotionMoveOnByTheirTimers) {
    struct Case {
        int step;
        double before, after;  // seconds after the slice is laid / the lotion is picked
        int next;
    };
    const Case cases[] = {{7, 0.95, 1.05, 8}, {8, 1.95, 2.05, 9}, {15, 4.95, 5.05, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        const Point eye = c.step == 7 ? Point{276, 705} : Point{471, 697};
        std::string script = spaAtStep(c.step) + down(iconPoint(c.step));
        // Laying a slice takes one move; the lotion is picked on the touch begin (one frame earlier).
        if (c.step == 15)
            script += "wait " + std::to_string(c.before - 1.0 / 60) + "\ndump\nwait 0.1\ndump\n";
        else
            script += moves(eye.x, eye.y, 1) + "wait " + std::to_string(c.before) + "\ndump\nwait 0.1\ndump\n";
        ggtest::Run run = ggtest::runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(state(run.dumps().at(0), "tool_needto_use"), c.step);
        EXPECT_EQ(state(run.dumps().at(1), "tool_needto_use"), c.next);
        if (c.step != 15) {
            EXPECT_EQ(node(run.dumps().at(0), indexedName("eye_cucumbers", c.step - 6))["visible"], true);
        }
    }
}

// Every touch end of the lotion step plays "ohwow.mp3" and locks input for a second.
TEST(SpaTimers, EveryTouchEndOfTheLotionStepPraisesAndLocks) {
    std::string script = spaAtStep(15) + "dump\n" + down(iconPoint(15)) + moves(380, 650, 5) + up(380, 650) +
                         "wait 1.1\ntap 100 900\nwait 1.1\ntap 700 500\nwait 0.5\ntap 700 500\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int from = run.dumps().at(0)["f"].get<int>();
    EXPECT_EQ(count(soundsAfter(run, 0), "ohwow.mp3"), 3);  // the last tap falls in the lock
    int locks = 0;
    for (const json& e : run.events("input"))
        if (e["f"].get<int>() > from && e["enabled"] == false) ++locks;
    EXPECT_EQ(locks, 3);
}

// The end of the last towel toggles the settings panel: it unfolds a folded one and folds one
// that the player had opened.
TEST(SpaEnd, TheLastTowelTogglesThePanel) {
    for (const bool openedByPlayer : {false, true}) {
        SCOPED_TRACE(openedByPlayer ? "opened by the player" : "folded");
        std::string script = spaAtStep(17);
        if (openedByPlayer) script += "tap 60 960\nwait 1.5\n";
        script += finish(17) + "wait 1.5\ndump\n";
        // Once finished, no icon reacts.
        for (int k = 1; k <= 17; ++k) script += gametest::tap(iconPoint(k).x, iconPoint(k).y);
        script += "dump\n";
        ggtest::Run run = ggtest::runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json d = run.dumps().at(0);
        EXPECT_EQ(state(d, "tool_needto_use"), 18);
        EXPECT_EQ(ggtest::findNode(d, "Setting_Playarea")["state"]["is_open"], !openedByPlayer);
        EXPECT_EQ(count(soundsAfter(run, 0), "click.mp3"), 0);
        EXPECT_EQ(state(run.dumps().at(1), "tool_using"), 500);
    }
}

// Only the current step's icon reacts; the arrows answer only where they can be touched.
TEST(SpaStrip, LaterIconsAndHiddenArrowsDoNotReact) {
    struct Case {
        const char* what;
        double x, y;
        bool clicks;
        int tool_using;
        int strip_page;
    };
    const Case cases[] = {
        {"icon of step 2", iconPoint(2).x, iconPoint(2).y, false, 0, 0},
        {"icon of step 3", iconPoint(3).x, iconPoint(3).y, false, 0, 0},
        {"icon of step 1", iconPoint(1).x, iconPoint(1).y, true, 1, 0},
        {"next arrow's place in the frame", 735.422363, 380.334534, false, 0, 0},
        {"the frame's left edge", 2, 360.334534, false, 0, 0},
        {"back arrow past the left edge", -40, 360.334534, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ggtest::Run run = ggtest::runGame({}, kToSpa + "dump\n" + line("down", c.x, c.y) + "dump\n" + up(c.x, c.y) + "wait 1.2\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(count(soundsAfter(run, 0), "click.mp3"), c.clicks ? 1 : 0);
        const json d = run.dumps().at(1);
        EXPECT_EQ(state(d, "tool_using"), c.tool_using);
        EXPECT_EQ(state(d, "strip_page"), c.strip_page);
        if (c.strip_page == -1) {
            EXPECT_EQ(num(node(d, "next_arrow")["x"]), 735.422363f);
        }
    }
}

// Leaving the spa and coming back starts over at step 1 with an untreated face.
TEST(SpaLifecycle, LeavingAndComingBackStartsOver) {
    std::string script = spaAtStep(4) + "key back\nwait 0.5\n" + gametest::tap(219.27016, 780.558899) + "wait 1.5\ndump\n";
    ggtest::Run run = ggtest::runGame({}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json d = run.lastDump();
    EXPECT_EQ(d["screen"], "spa_screen_playarea");
    EXPECT_EQ(state(d, "tool_needto_use"), 1);
    EXPECT_EQ(state(d, "tool_using"), 0);
    EXPECT_EQ(node(d, "face_mask")["opacity"], 0);
    EXPECT_EQ(node(d, "dirty_mask")["visible"], true);
    EXPECT_EQ(num(node(d, "tool_strip")["x"]), 0.0f);
}

// A tool whose loop is sounding ends it when the screen is left by the back key during the
// drag or the app goes to the background; a tool with no loop stops nothing.
TEST(SpaLifecycle, AHeldToolsLoopEndsWhenTheSpaIsLeftOrBackgrounded) {
    struct Case {
        const char* what;
        int step;
        const char* action;
        bool stops;
        const char* screen;
    };
    const Case cases[] = {
        {"back key, shower", 2, "key back\n", true, "level_screen"},
        {"background, shower", 2, "background\n", true, "spa_screen_playarea"},
        {"back key, no tool", 2, "", false, "level_screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = spaAtStep(c.step);
        if (std::string(c.action).empty())
            script += "dump\nkey back\n";
        else
            script += down(iconPoint(c.step)) + moves(445, 655, 3) + "dump\n" + c.action;
        script += "foreground\nwait 0.5\ndump\n";
        ggtest::Run run = ggtest::runGame({}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(count(soundsAfter(run, 0), "|"), c.stops ? 1 : 0);
        EXPECT_EQ(run.lastDump()["screen"], c.screen);
    }
}

// Missing pictures and particle files leave their nodes out; the spa still opens, answers,
// and a step whose targets are all missing counts as done.
TEST(SpaLifecycle, MissingAssetsLeaveNodesOutAndTheSpaPlays) {
    const std::string pack = gametest::partialPack(
        "spa_missing", {"Water_Drop.png", "shower_particle.plist", "Towel Use.png", "Cream 2 Face mask.png",
                        "Eye Dark Part Remover.png", "steam.plist", "attrection_star.plist", "Plate.png"});
    // Steps 1 and 2 as usual; the release of the wash then finds steps 3 to 6 done as well
    // (no drops to dry, no second mask), so the spa stands at step 7. Then random play.
    std::string script = spaAtStep(3) + "dump\nmonkey 400 3\nwait 2\ndump\n";
    ggtest::Run run = ggtest::runGame({"--assets", pack}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json d = run.dumps().at(0);
    EXPECT_EQ(state(d, "tool_needto_use"), 7);
    EXPECT_TRUE(node(d, "water_drops[1]").is_null());
    EXPECT_TRUE(node(d, "spray[2]").is_null());
    EXPECT_TRUE(node(d, "step_tool[3]").is_null());
    EXPECT_FALSE(node(d, "step_icon[3]").is_null());
    EXPECT_EQ(run.dumps().size(), 2u);
}
