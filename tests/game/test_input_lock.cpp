// An input lock taken on one screen still ends when that screen is replaced before its
// re-enable runs: the next screen answers again once the lock was due to end.

#include <gtest/gtest.h>

#include <string>

#include "ggtest/Driver.h"

namespace {

using nlohmann::json;

// The activity select, then a pick of the makeup picture and, half a second later, the video
// button: its 0.8 s lock is still on when the makeup screen replaces the select at 1 s.
constexpr const char* kPickThenVideo =
    "wait 10\ntap 680 380\nwait 1\n"
    "tap 570 560\nwait 0.5\ntap 700 958\n"
    "wait 2\nkey back\nwait 0.2\n";

TEST(InputLock, LockCarriedOverAScreenChangeStillEnds) {
    const ggtest::Run run = ggtest::runGame({}, kPickThenVideo);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The video button switched input off, the makeup screen came, and input came back on.
    int offFrame = -1, onFrame = -1, makeupFrame = -1;
    for (const json& e : run.trace) {
        if (e["ev"] == "input" && e["enabled"] == false) offFrame = e["f"].get<int>();
        if (e["ev"] == "input" && e["enabled"] == true && offFrame >= 0) onFrame = e["f"].get<int>();
        if (e["ev"] == "scene" && e["screen"] == "Makeup_screen_playarea") makeupFrame = e["f"].get<int>();
    }
    ASSERT_GE(offFrame, 0);
    ASSERT_GT(makeupFrame, offFrame);
    EXPECT_EQ(onFrame, offFrame + 48) << "the lock ends when it was due, after 0.8 s";

    // So the back key later reaches the makeup screen, which returns to the activity select.
    bool delivered = false;
    for (const json& e : run.events("key")) delivered = e["delivered"].get<bool>();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(run.events("scene").back()["screen"], "level_screen");
}

}  // namespace
