// Taps under the banner squeeze, as a player meets them: with the screen squeezed about its top
// edge by the host's factor, a tap at the drawn centre of a button (the middle of its window box
// in the dump) hits that button, on the title menu, the activity select and both salons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace {

using gametest::screens;
using gametest::sounds;
using gametest::tap;
using ggtest::findNode;
using ggtest::runGame;
using nlohmann::json;

constexpr const char* kMenu = "HelloWorld";
constexpr const char* kSelect = "level_screen";
constexpr const char* kMakeup = "Makeup_screen_playarea";
constexpr const char* kDressup = "Dressup_playarea";

/// The salons' catalogues by bar page (the dress-up bar has one page).
const std::vector<std::vector<const char*>> kMakeupBar{{"lens", "lash", "eye_shadow"}, {"hair", "lips", "blusher"},
                                                       {"earring", "necklace"}};
const std::vector<const char*> kDressupBar{"dress_up", "dress_down", "hair",     "earring", "necklace",
                                           "gloves",   "purse",      "bracelet", "shoes"};

class BannerTaps : public ::testing::TestWithParam<double> {
protected:
    /// Plays `script` under the squeeze from the start (every screen squeezed in its first frames).
    ggtest::Run play(const std::string& script) const {
        ggtest::Run run = runGame({"--host-scale", std::to_string(GetParam())}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    /// The screen's node after `script`, squeezed by the factor.
    json screenAfter(const std::string& script, const char* screen) const {
        const json layer = findNode(play(script + "dump\n").lastDump(), screen);
        EXPECT_FALSE(layer.is_null()) << screen << " is not running";
        EXPECT_NEAR(layer.value("sy", 0.0), GetParam(), 1e-6) << screen << " is squeezed";
        return layer;
    }

    /// A tap at the drawn centre of the screen's node `name` after `script`.
    std::string tapCentre(const std::string& script, const char* screen, const std::string& name) const {
        const json node = findNode(screenAfter(script, screen), name);
        if (node.is_null()) {
            ADD_FAILURE() << name << " is not on " << screen;
            return "";
        }
        const json& box = node["world_box"];
        return tap((box[0].get<double>() + box[2].get<double>()) / 2, (box[1].get<double>() + box[3].get<double>()) / 2);
    }

    /// The screen's state after `script`.
    json stateAfter(const std::string& script, const char* screen) const { return screenAfter(script, screen)["state"]; }

    /// From the start to the activity select, the play button tapped at its drawn centre.
    std::string toSelect() const {
        const std::string menu = "wait 10.1\n";
        return menu + tapCentre(menu, kMenu, "play_button") + "wait 0.1\n";
    }
    /// From the start into an activity, its picture tapped at its drawn centre (before it hops).
    std::string toActivity(const char* picture, double settle) const {
        const std::string select = toSelect();
        return select + tapCentre(select, kSelect, picture) + "wait " + std::to_string(1.1 + settle) + "\n";
    }
};

TEST_P(BannerTaps, TheMenusButtonsAndTheSelectsPicturesAnswerAtTheirDrawnCentres) {
    const std::string menu = "wait 10.1\n";
    EXPECT_FALSE(findNode(play(menu + tapCentre(menu, kMenu, "language_button") + "wait 0.1\ndump\n").lastDump(),
                          "LanguageSelection")
                     .is_null())
        << "the language popup opened";
    EXPECT_EQ(screens(play(toSelect())).back(), kSelect);

    struct Pick {
        const char* picture;
        int selected;
        const char* screen;
    };
    for (const Pick& p : {Pick{"spa_picture", 1, "spa_screen_playarea"}, Pick{"makeup_picture", 2, kMakeup},
                          Pick{"dress_picture", 3, kDressup}}) {
        SCOPED_TRACE(p.picture);
        const std::string picked = toSelect() + tapCentre(toSelect(), kSelect, p.picture);
        EXPECT_EQ(stateAfter(picked, kSelect)["selected_activity"], p.selected);
        EXPECT_EQ(screens(play(picked + "wait 1.2\n")).back(), p.screen);
    }
}

TEST_P(BannerTaps, EveryMakeupBarButtonAndArrowAnswersAtItsDrawnCentre) {
    std::string page = toActivity("makeup_picture", 0);
    for (size_t p = 0; p < kMakeupBar.size(); ++p) {
        SCOPED_TRACE("bar page " + std::to_string(p + 1));
        ASSERT_EQ(stateAfter(page, kMakeup)["bar_page"], static_cast<int>(p + 1));
        for (const char* key : kMakeupBar[p]) {
            SCOPED_TRACE(key);
            const std::string open = page + tapCentre(page, kMakeup, std::string(key) + "_button") + "wait 1\n";
            EXPECT_EQ(stateAfter(open, kMakeup)[std::string(key) + "_open"], 1);
        }
        if (p > 0) {
            const std::string back = page + tapCentre(page, kMakeup, "bar_back_button");
            EXPECT_EQ(stateAfter(back, kMakeup)["bar_page"], static_cast<int>(p));
        }
        if (p + 1 < kMakeupBar.size()) page += tapCentre(page, kMakeup, "bar_next_button");
    }
}

TEST_P(BannerTaps, TheMakeupPanelsButtonsAndItemFiveAnswerAtTheirDrawnCentres) {
    std::string bar = toActivity("makeup_picture", 0);
    for (size_t p = 0; p < kMakeupBar.size(); ++p) {
        for (const char* key : kMakeupBar[p]) {
            SCOPED_TRACE(key);
            const std::string open = bar + tapCentre(bar, kMakeup, std::string(key) + "_button") + "wait 1\n";
            // Item 5, the lowest of the first page, is applied (its sound) and pulses.
            const std::string item = open + tapCentre(open, kMakeup, std::string(key) + "_items[5]");
            const std::vector<std::string> played = sounds(play(item));
            EXPECT_EQ(std::count(played.begin(), played.end(), "texture_change.mp3"), 1);
            EXPECT_GT(findNode(screenAfter(item, kMakeup), std::string(key) + "_items[5]")["actions"], 0);
            // The panel's next and back buttons.
            const std::string next = open + tapCentre(open, kMakeup, "next_button") + "wait 1\n";
            EXPECT_EQ(stateAfter(next, kMakeup)["panel_page"], 1);
            const std::string back = next + tapCentre(next, kMakeup, "back_button") + "wait 1\n";
            EXPECT_EQ(stateAfter(back, kMakeup)["panel_page"], 0);
        }
        if (p + 1 < kMakeupBar.size()) bar += tapCentre(bar, kMakeup, "bar_next_button");
    }
}

TEST_P(BannerTaps, EveryDressupButtonAndThePanelsButtonsAnswerAtTheirDrawnCentres) {
    const std::string bar = toActivity("dress_picture", 0.6);  // the bar has slid in
    for (const char* key : kDressupBar) {
        SCOPED_TRACE(key);
        const std::string open = bar + tapCentre(bar, kDressup, std::string(key) + "_button") + "wait 1.1\n";
        EXPECT_EQ(stateAfter(open, kDressup)[std::string(key) + "_open"], 1);
        const std::string next = open + tapCentre(open, kDressup, "next_button") + "wait 0.9\n";
        EXPECT_EQ(stateAfter(next, kDressup)["panel_page"], 1);
        const std::string back = next + tapCentre(next, kDressup, "back_button") + "wait 0.9\n";
        EXPECT_EQ(stateAfter(back, kDressup)["panel_page"], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, BannerTaps, ::testing::Values(0.9, 0.85, 0.8),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "f" + std::to_string(static_cast<int>(info.param * 100 + 0.5));
                         });

}  // namespace
