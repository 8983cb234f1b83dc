// The monkey over the whole game: uniform random taps, drags, long holds, back keys and breaks
// in the background, seeded. A few thousand events must reach every screen, the language popup
// and every settings panel, and leave the game taking input. The monkey runs in chunks with a
// scene dump after each: the scene lines show the screens, the dumps the popup and the panels
// open at that moment. (scripts/monkey.sh is the long run of the same thing.)

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "GameTestSupport.h"

namespace {

constexpr int kChunks = 400;
constexpr int kChunkEvents = 10;
constexpr uint64_t kFirstSeed = 5000;

/// Parked popups sit far outside the window.
bool onScreen(const nlohmann::json& node) { return std::fabs(node.value("x", 0.0)) < 1e5; }

/// What one dump shows open: "LanguageSelection" for a popup in view, "<panel>@<screen>" for an
/// unfolded settings panel.
void collectOpen(const nlohmann::json& node, const std::string& screen, std::set<std::string>& out) {
    const std::string name = node.value("name", "");
    if (name == "LanguageSelection" && onScreen(node)) out.insert(name);
    if ((name == "Baby_setting_panel" || name == "Setting_Playarea") && node.contains("state") &&
        node["state"].value("is_open", false))
        out.insert(name + "@" + screen);
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) collectOpen(child, screen, out);
}

std::string chunkedMonkey() {
    std::string script;
    for (int i = 0; i < kChunks; ++i)
        script += "monkey " + std::to_string(kChunkEvents) + " " + std::to_string(kFirstSeed + uint64_t(i)) + "\ndump\n";
    return script + "wait 5\ndump\n";
}

}  // namespace

TEST(Monkey, SeededRunReachesEveryScreenPopupAndPanelAndEndsTakingInput) {
    ggtest::Run run = ggtest::runGame({}, chunkedMonkey());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;

    std::map<std::string, int> scenes;
    for (const std::string& screen : gametest::screens(run)) ++scenes[screen];
    for (const char* screen : {"Loading_Screen", "HelloWorld", "level_screen", "spa_screen_playarea",
                               "Makeup_screen_playarea", "Dressup_playarea"})
        EXPECT_GT(scenes[screen], 0) << screen << " never started";

    std::map<std::string, int> open;
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), size_t(kChunks + 1));
    for (const nlohmann::json& dump : dumps) {
        std::set<std::string> seen;
        collectOpen(dump["root"], dump.value("screen", ""), seen);
        for (const std::string& s : seen) ++open[s];
    }
    for (const char* what : {"LanguageSelection", "Baby_setting_panel@HelloWorld", "Setting_Playarea@spa_screen_playarea",
                             "Setting_Playarea@Makeup_screen_playarea", "Setting_Playarea@Dressup_playarea"})
        EXPECT_GT(open[what], 0) << what << " never seen open";
    EXPECT_GT(run.countLog("lang_id0") + run.countLog("lang_id1") + run.countLog("lang_id2"), 0u)
        << "no language chosen in the popup";

    // Whatever the monkey did last, a few seconds later the screen takes input again.
    EXPECT_TRUE(dumps.back().value("input_enabled", false));
}

TEST(Monkey, MixesTapsDragsHoldsBackKeysAndBreaksInTheBackground) {
    ggtest::Run run = ggtest::runGame({}, "monkey 300 5\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Gestures from the touch lines: a down, its moves, its up; frames from down to up.
    int taps = 0, drags = 0, holds = 0;
    int moves = 0;
    int64_t downFrame = 0;
    for (const nlohmann::json& t : run.events("touch")) {
        const std::string phase = t["phase"];
        if (phase == "down") {
            moves = 0;
            downFrame = t["f"].get<int64_t>();
        } else if (phase == "move") {
            ++moves;
        } else if (phase == "up") {
            const int64_t held = t["f"].get<int64_t>() - downFrame;
            if (moves == 0) ++taps;
            else if (held == moves + 1) ++drags;  // one move a frame
            else if (held >= 30 && moves <= 4) ++holds;
        }
    }
    EXPECT_GT(taps, 100);
    EXPECT_GT(drags, 20);
    EXPECT_GT(holds, 5);
    EXPECT_GT(run.events("key").size(), 10u);

    // A break in the background: the animation stops, the clock runs on without frames, and
    // the animation starts again.
    int breaks = 0;
    const std::vector<nlohmann::json> animation = run.events("animation");
    for (size_t i = 0; i + 1 < animation.size(); ++i) {
        if (animation[i]["running"] != false || animation[i + 1]["running"] != true) continue;
        ++breaks;
        EXPECT_EQ(animation[i]["f"], animation[i + 1]["f"]) << "a frame ran in the background";
        EXPECT_GE(animation[i + 1]["t"].get<double>() - animation[i]["t"].get<double>(), 1.0);
    }
    EXPECT_GT(breaks, 2);
}
