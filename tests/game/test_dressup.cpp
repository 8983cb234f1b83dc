// The dress-up screen as the player meets it: the princess in her start outfit, the category bar
// sliding in from the left, every catalogue opened and paged, the edge cases of the paging
// counter, the opening pause, the drawing order, and missing pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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
using dressup::screenSounds;
using gametest::num;
using gametest::tap;
using ggtest::findNode;
using ggtest::Run;
using ggtest::runGame;
using nlohmann::json;

json screenOf(const json& dump) { return findNode(dump, "Dressup_playarea"); }

/// Expects a node at (x, y).
void expectAt(const json& screen, const std::string& name, float x, float y) {
    // Names are looked up below the given screen node, so the same helper serves any dump once
    // screenOf has picked out the dress-up layer.
    const json node = findNode(screen, name);
    // The ASSERT leaves this helper, not the calling test: an absent node is reported by name and
    // the caller goes on to its next expectation.
    ASSERT_FALSE(node.is_null()) << name;
    // Positions are compared exactly, without a tolerance. That works because num() turns the
    // trace's number back into the float the game held, so an expected value has to be written as
    // that same float, such as 839.46051f.
    EXPECT_EQ(num(node["x"]), x) << name;
    EXPECT_EQ(num(node["y"]), y) << name;
}

/// The y where item n waits at creation.
float startY(const Catalogue& c, int n) {
    // Hair differs from the other catalogues in its first two items: 770 and 605 against 780 and
    // 680. From item 3 on both tables agree.
    static const float kHair[10] = {770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
    static const float kOthers[10] = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
    // Items are numbered from 1 and the tables from 0, hence n - 1. There is no range check, so n
    // must be 1 to 10.
    return std::string(c.key) == "hair" ? kHair[n - 1] : kOthers[n - 1];
}

/// The y where item n of a catalogue goes when another one opens.
float hiddenY(int n) { return 810.0f - 100.0f * static_cast<float>((n - 1) % 6); }

/// Events of kind ev written in frame f.
std::vector<json> inFrame(const Run& run, const char* ev, int f) {
    // The result keeps the order of the trace, which lets a caller ask what came first in a frame.
    // A frame with no such event, or the frame -1 that downFrame gives for no match, yields an
    // empty list.
    std::vector<json> out;
    for (const json& e : run.events(ev))
        if (e["f"] == f) out.push_back(e);
    return out;
}

/// The frame of the n-th (0-based) touch begin at (x, y); -1 if none.
int downFrame(const Run& run, double x, double y, int n = 0) {
    // The countdown n-- stands last in the condition on purpose: short-circuiting means it runs
    // only for a begin at the right point, so other touches don't use up the count. With n = 1 the
    // first match lowers it to 0 and the second one returns its frame. The 0.01 tolerance absorbs
    // the rounding of coordinates that went through the script as text.
    for (const json& e : run.events("touch"))
        if (e["phase"] == "down" && std::abs(e["x"].get<double>() - x) < 0.01 && std::abs(e["y"].get<double>() - y) < 0.01 &&
            n-- == 0)
            return e["f"];
    return -1;
}

}  // namespace

// One run gives two dumps, the screen as it opened and the same screen after two taps on places
// without a button. The first is checked node by node, the second only has to hold the same state.
TEST(Dressup, OpensInHerStartOutfitWithEverythingParked) {
    ggtest::Run run = runGame({}, kToDressup + "dump\n" + tap(740, 600) + tap(600, 40) + "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json screen = screenOf(dumps[0]);
    ASSERT_FALSE(screen.is_null());
    const json& state = screen["state"];

    // The set-up's lines, in order.
    std::vector<std::string> lines;
    // The set only filters: other log lines may stand between these. The comparison with the
    // vector then checks the order, and also fails if one of the five is absent or written twice.
    const std::set<std::string> wanted = {"Main Dressup", "Main lash", "Main useitem", "Main panel",
                                          "Main Setting_Playarea"};
    for (const std::string& line : run.logs())
        if (wanted.count(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Main Dressup", "Main lash", "Main useitem", "Main panel",
                                               "Main Setting_Playarea"}));

    // The face, body and hand.
    struct Fixed {
        const char* name;
        const char* picture;
        float x, y, scale;
    };
    // Scale is 1 except for the right eyeball, which is drawn at 0.95 in both directions. The
    // floats are matched exactly, so a moved layer needs its new value here.
    const Fixed kFixed[] = {
        {"eye_white_layer", "dress_Eye-White-Part.png", 359.040588f, 873.406433f, 1},
        {"character_layer", "dress_Character.png", 384, 520, 1},
        {"eye_shadow_layer", "Eye-Shadow-8_Use.png", 359.040588f, 876.401489f, 1},
        {"lash_layer", "Eye-Lash-1_Use.png", 359.040588f, 872.408081f, 1},
        {"blusher_layer", "Blusher-1_Use.png", 397.976654f, 890.378479f, 1},
        {"left_eyeball", "Left-Eye-Ball.png", 336.078308f, 872.408081f, 1},
        {"right_eyeball", "Right-Eye-Ball.png", 381.004486f, 871.409668f, 0.95f},
        {"lips_layer", "Lips-1_Use.png", 359.040588f, 835.468689f, 1},
        {"hand_layer", "D-hand.png", 363.034027f, 612.834412f, 1},
    };
    for (const Fixed& f : kFixed) {
        SCOPED_TRACE(f.name);
        const json node = findNode(screen, f.name);
        ASSERT_FALSE(node.is_null());
        EXPECT_EQ(node["picture"], f.picture);
        EXPECT_EQ(num(node["x"]), f.x);
        EXPECT_EQ(num(node["y"]), f.y);
        EXPECT_EQ(num(node["sx"]), f.scale);
        EXPECT_EQ(num(node["sy"]), f.scale);
        // The hand is the one layer of this table that is lifted to z 6, the z of the category
        // buttons; the face and body parts stay at 0.
        EXPECT_EQ(node["z"], std::string(f.name) == "hand_layer" ? 6 : 0);
    }

    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(state[field(c, "_open")], 0);
        // The choice is 0 although the worn layer below already shows the picture of start_item:
        // the start outfit doesn't count as a choice.
        EXPECT_EQ(state[field(c, "_choice")], 0);
        const json worn = findNode(screen, field(c, "_worn"));
        ASSERT_FALSE(worn.is_null());
        EXPECT_EQ(worn["picture"], picture(c.worn, c.start_item));
        EXPECT_EQ(num(worn["x"]), c.worn_x);
        EXPECT_EQ(num(worn["y"]), c.worn_y);
        EXPECT_EQ(worn["z"], c.worn_z);
        const json button = findNode(screen, field(c, "_button"));
        ASSERT_FALSE(button.is_null());
        EXPECT_EQ(num(button["x"]), static_cast<float>(c.button_x));
        EXPECT_EQ(num(button["y"]), static_cast<float>(c.button_y));
        EXPECT_EQ(button["z"], 6);
        // Thumbnails exist from set-up on, parked off to the right at x 1500, where the later
        // tests also expect whatever is hidden. Only y tells a thumbnail that has never moved
        // (startY) from one that was sent away (hiddenY).
        for (int n = 1; n <= 10; ++n) {
            const json item = findNode(screen, items(c, n));
            ASSERT_FALSE(item.is_null()) << n;
            EXPECT_EQ(item["picture"], picture(c.thumbnail, n));
            EXPECT_EQ(num(item["x"]), 1500.0f);
            EXPECT_EQ(num(item["y"]), startY(c, n)) << n;
            EXPECT_EQ(num(item["sx"]), c.thumbnail_scale);
            EXPECT_EQ(num(item["sy"]), c.thumbnail_scale);
        }
    }
    EXPECT_EQ(state["panel_page"], 0);
    EXPECT_EQ(state["celebration_x"], 0);
    EXPECT_EQ(state["celebration_y"], 0);

    // These starting heights hold only until the first opening. The back button waits at y 905
    // here but at 820 after an opening or a back, and the next button waits at 150 here but at 170
    // after a next.
    expectAt(screen, "side_panel", 1500, 520);
    EXPECT_EQ(num(findNode(screen, "side_panel")["sy"]), 0.9f);
    EXPECT_EQ(findNode(screen, "side_panel")["picture"], "Side-Penal.png");
    expectAt(screen, "next_button", 1500, 150);
    expectAt(screen, "back_button", 1500, 905);

    // The right-hand side and the bottom edge answer nothing but the touch line.
    EXPECT_TRUE(screenSounds(run).empty());
    EXPECT_EQ(run.countLog("onTouchBegan pressed back button"), 2u);
    // Comparing the whole state object means that a tap which changed any dumped field, not just
    // an open flag or a choice, would fail here.
    EXPECT_EQ(screenOf(dumps[1])["state"], state);
}

TEST(Dressup, TheBarSlidesInFromTheLeftAndATouchFindsAButtonWhereItIsAtThatMoment) {
    // Right after set-up, 28 frames into the half-second slide (the buttons cross the left edge
    // in its last frames), and after it.
    const std::string toMoment = std::string(dressup::kToDressupNow) + "frames 27\n";
    // The slide lasts 30 frames at 60 a second. The second dump falls shortly before its end, and
    // the further 0.2 s, 12 frames, carry the third one past it.
    ggtest::Run slide = runGame({}, std::string(dressup::kToDressupNow) + "dump\nframes 27\ndump\nwait 0.2\ndump\n");
    ASSERT_EQ(slide.exitCode, 0) << slide.err;
    const auto dumps = slide.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        const json first = findNode(screenOf(dumps[0]), field(c, "_button"));
        const json mid = findNode(screenOf(dumps[1]), field(c, "_button"));
        const json last = findNode(screenOf(dumps[2]), field(c, "_button"));
        ASSERT_FALSE(first.is_null());
        // Element 2 of the box is its right edge, so a negative value puts the whole button
        // outside the window, not just its centre.
        EXPECT_LT(num(first["box"][2]), 0.0f) << "beyond the left edge";
        EXPECT_LT(num(mid["x"]), static_cast<float>(c.button_x));
        EXPECT_GT(num(mid["x"]), num(first["x"]));
        // One running action is the slide itself; in the last dump the count has to be back to 0,
        // so nothing keeps moving the button after it arrives.
        EXPECT_EQ(mid["actions"], 1);
        EXPECT_EQ(num(last["x"]), static_cast<float>(c.button_x));
        EXPECT_EQ(num(last["y"]), static_cast<float>(c.button_y));
        EXPECT_EQ(last["actions"], 0);
    }

    // The upper-dress button has just come in: a touch on its place of the moment opens it, a
    // touch on its final place finds nothing yet.
    const json moving = findNode(screenOf(dumps[1]), "dress_up_button");
    // The tap point is taken from this first run and used in a second one that plays the same
    // script up to the same frame. This relies on a run repeating frame for frame.
    const float rightEdge = num(moving["box"][2]);
    // Both limits guard the test's own timing. With the edge between 5 and 20, the tap 4 units
    // inside it lands at an x between 1 and 16: in the window and on the button. If the slide's
    // speed changes, these lines fail first and point to the frame count in toMoment.
    ASSERT_GT(rightEdge, 5.0f) << "in the window";
    ASSERT_LT(rightEdge, 20.0f) << "not yet at its place";
    const double y = num(moving["y"]);
    ggtest::Run hit = runGame({}, toMoment + tap(rightEdge - 4, y) + "wait 0.1\ndump\n");
    ASSERT_EQ(hit.exitCode, 0) << hit.err;
    EXPECT_EQ(screenOf(hit.lastDump())["state"]["dress_up_open"], 1);
    EXPECT_TRUE(hit.hasLog("Main dress_btn"));

    // Entry 1 has to be the upper-dress catalogue, as the checks below read dress_up_open. The
    // other tests pick catalogues by index too: 0 hair, 5 gloves, 6 purse, 7 bracelet, 8 shoes.
    // Reordering kCatalogues breaks them.
    ggtest::Run miss = runGame({}, toMoment + tap(dressup::kCatalogues[1].button_x, dressup::kCatalogues[1].button_y) +
                                       "wait 0.1\ndump\n");
    ASSERT_EQ(miss.exitCode, 0) << miss.err;
    EXPECT_EQ(screenOf(miss.lastDump())["state"]["dress_up_open"], 0);
    EXPECT_FALSE(miss.hasLog("Main dress_btn"));
}

// A fresh run for each catalogue keeps them independent: each opens from the untouched start
// state, so the positions expected of the others don't depend on what was opened before.
TEST(Dressup, EveryCatalogueOpensWithItsFirstPageAndSendsTheOthersAway) {
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        // Mid-way through the opening, and after it.
        ggtest::Run run = runGame({}, kToDressup + tap(c.button_x, c.button_y) + "frames 10\ndump\nwait 1.1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        // The frame of the tap is the zero point for the checks of sound and input below. The
        // ASSERT after it stops the test if no such touch was traced, since -1 would make those
        // lookups meaningless.
        const int down = downFrame(run, c.button_x, c.button_y);
        ASSERT_GT(down, 0);

        // The line, the sound, and input off for exactly one second.
        if (c.open_line != nullptr) {
            // A null open_line marks a catalogue for which no opening line is checked.
            EXPECT_EQ(run.countLog(c.open_line), 1u);
        }
        std::vector<std::string> sfx;
        for (const json& e : inFrame(run, "sfx", down)) sfx.push_back(e["file"]);
        EXPECT_EQ(sfx, std::vector<std::string>{"tap_sound.mp3"});
        const auto off = inFrame(run, "input", down);
        ASSERT_EQ(off.size(), 1u);
        EXPECT_EQ(off[0]["enabled"], false);
        // At 60 frames a second, input has to come back exactly 60 frames after the tap; one frame
        // earlier or later leaves this list empty and fails.
        const auto on = inFrame(run, "input", down + 60);
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on[0]["enabled"], true);

        // The button pulses and ends at the uniform scale 1.0.
        const json pulsing = findNode(screenOf(dumps[0]), field(c, "_button"));
        // Ten frames after the tap the pulse is still running and has the button below its full
        // size. The second dump, past the one-second pause, shows it finished.
        EXPECT_EQ(pulsing["actions"], 1);
        EXPECT_LT(num(pulsing["sx"]), 1.0f);
        const json screen = screenOf(dumps[1]);
        const json button = findNode(screen, field(c, "_button"));
        EXPECT_EQ(num(button["sx"]), 1.0f);
        EXPECT_EQ(num(button["sy"]), 1.0f);
        EXPECT_EQ(button["actions"], 0);

        // The open catalogue is recognised by its address, so the loops here must go by reference;
        // a copy would never compare equal to c.
        for (const Catalogue& other : kCatalogues)
            EXPECT_EQ(screen["state"][field(other, "_open")], &other == &c ? 1 : 0) << other.key;
        EXPECT_EQ(screen["state"]["panel_page"], 0);
        expectAt(screen, "side_panel", 700, 500);
        // The height of the next button after an opening belongs to the catalogue
        // (next_y_on_open), while after a back it is kNextY for each of them. The two can't be
        // swapped in the expectations.
        expectAt(screen, "next_button", static_cast<float>(dressup::kNextX), c.next_y_on_open);
        expectAt(screen, "back_button", 1500, 820);
        for (int n = 1; n <= 5; ++n) expectAt(screen, items(c, n), 715, c.shown_open[n - 1]);
        // Opening moves only the first page in. Items 6 to 10 have not been touched yet and still
        // stand at their creation heights, not at the hidden ones.
        for (int n = 6; n <= 10; ++n) expectAt(screen, items(c, n), 1500, startY(c, n));
        // The other catalogues were off to the right before and after, so x alone would prove
        // nothing. Their heights show that they were sent away: item 1 goes from its start height
        // to 810, item 6 to 310, and item 7 begins again at 810, down to 510 for item 10.
        for (const Catalogue& other : kCatalogues)
            if (&other != &c)
                for (int n = 1; n <= 10; ++n) expectAt(screen, items(other, n), 1500, hiddenY(n));
    }
}

TEST(Dressup, EveryCataloguePagesForwardAndBack) {
    // Gloves, purse and shoes (and hair) come back to their first page a little differently.
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.key);
        // The dumps are taken on page 1 and then back on page 0, in one run, so the second also
        // shows that the turn forward left nothing behind.
        ggtest::Run run = runGame({}, kToDressup + dressup::open(c) + dressup::next() + "dump\n" + dressup::back() + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);

        const json forward = screenOf(dumps[0]);
        EXPECT_EQ(forward["state"]["panel_page"], 1);
        expectAt(forward, "next_button", 1500, 170);
        expectAt(forward, "back_button", 716, 839.46051f);
        // The tables for one page hold five entries each. Those for items 1 to 5 are indexed by n
        // - 1, those for items 6 to 10 by n - 6, so item 8 reads entry 2.
        for (int n = 1; n <= 5; ++n) expectAt(forward, items(c, n), 1500, c.hidden_next[n - 1]);
        for (int n = 6; n <= 10; ++n) expectAt(forward, items(c, n), 715, c.shown_next[n - 6]);

        const json backward = screenOf(dumps[1]);
        EXPECT_EQ(backward["state"]["panel_page"], 0);
        expectAt(backward, "next_button", static_cast<float>(dressup::kNextX), static_cast<float>(dressup::kNextY));
        expectAt(backward, "back_button", 1500, 820);
        // The heights after a back have their own table, shown_back, because some catalogues
        // return to places other than those of their opening (shown_open).
        for (int n = 1; n <= 5; ++n) expectAt(backward, items(c, n), 715, c.shown_back[n - 1]);
        for (int n = 6; n <= 10; ++n) expectAt(backward, items(c, n), 1500, c.hidden_back[n - 6]);

        // Forward clicks, back taps; paging leaves input on.
        const int nextDown = downFrame(run, dressup::kNextX, dressup::kNextY);
        const int backDown = downFrame(run, dressup::kBackX, dressup::kBackY);
        // The size check also covers a touch that was not found: its frame -1 would give no sound
        // and stop the test here. Without it the two input checks below would pass on an empty
        // list.
        ASSERT_EQ(inFrame(run, "sfx", nextDown).size(), 1u);
        EXPECT_EQ(inFrame(run, "sfx", nextDown)[0]["file"], "click.mp3");
        ASSERT_EQ(inFrame(run, "sfx", backDown).size(), 1u);
        EXPECT_EQ(inFrame(run, "sfx", backDown)[0]["file"], "tap_sound.mp3");
        // This is the difference from an opening, which switches input off for a second: a tap
        // right after a page turn is still delivered.
        EXPECT_TRUE(inFrame(run, "input", nextDown).empty());
        EXPECT_TRUE(inFrame(run, "input", backDown).empty());
    }
}

TEST(Dressup, ASecondQuickNextDoesNothingAndTheBackBringsTheFirstPage) {
    const Catalogue& hair = kCatalogues[0];
    const Catalogue& purse = kCatalogues[6];
    // The second next comes while the button is still on its way out.
    const std::string twoNexts = kToDressup + dressup::open(hair) + tap(dressup::kNextRightX, dressup::kNextY) +
                                 tap(dressup::kNextRightX, dressup::kNextY) + "wait 0.9\n";
    // The run expects four sounds: the opening of hair, one click for the two nexts, the back, and
    // the opening of the purse. A second click would mean that the second next had been taken as
    // another page turn.
    ggtest::Run run = runGame({}, twoNexts + "dump\n" + dressup::back() + "dump\n" + dressup::open(purse) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // One page turn: one click, page 1, the back button at its place.
    EXPECT_EQ(screenSounds(run), (std::vector<std::string>{"tap_sound.mp3", "click.mp3", "tap_sound.mp3", "tap_sound.mp3"}));
    const json once = screenOf(dumps[0]);
    // The counter must stand at 1, not 2. A count that ran ahead would leave the following back on
    // a page that doesn't exist, instead of at page 0 as checked below.
    EXPECT_EQ(once["state"]["panel_page"], 1);
    for (int n = 6; n <= 10; ++n) expectAt(once, items(hair, n), 715, hair.shown_next[n - 6]);
    for (int n = 1; n <= 5; ++n) expectAt(once, items(hair, n), 1500, hair.hidden_next[n - 1]);
    expectAt(once, "back_button", 716, 839.46051f);

    // The back brings items 1 to 5 to their page 0 places.
    const json back = screenOf(dumps[1]);
    EXPECT_EQ(back["state"]["panel_page"], 0);
    for (int n = 1; n <= 5; ++n) expectAt(back, items(hair, n), 715, hair.shown_back[n - 1]);
    for (int n = 6; n <= 10; ++n) expectAt(back, items(hair, n), 1500, hair.hidden_back[n - 6]);
    expectAt(back, "back_button", 1500, 820);

    // Opening another catalogue sends hair's items away and shows the new first page.
    const json other = screenOf(dumps[2]);
    EXPECT_EQ(other["state"]["panel_page"], 0);
    EXPECT_EQ(other["state"]["hair_open"], 0);
    EXPECT_EQ(other["state"]["purse_open"], 1);
    // Both halves of hair are checked against hiddenY, since the paging before had left them at
    // other heights (shown_back and hidden_back). The opening has to move items that are already
    // off to the right as well.
    for (int n = 1; n <= 10; ++n) expectAt(other, items(hair, n), 1500, hiddenY(n));
    for (int n = 1; n <= 5; ++n) expectAt(other, items(purse, n), 715, purse.shown_open[n - 1]);
    expectAt(other, "next_button", static_cast<float>(dressup::kNextX), purse.next_y_on_open);
    expectAt(other, "back_button", 1500, 820);
}

TEST(Dressup, ABackDuringTheNextSlidesBringsTheFirstPageBack) {
    // The back button is in the window half a second after a next, while the thumbnails are
    // still sliding; every thumbnail and button still ends at its place.
    const Catalogue& dress = kCatalogues[1];
    // The next is tapped directly, so that the script sets its own short wait of 0.5 s before the
    // back. The last wait gives the interrupted slides time to settle before the dump.
    ggtest::Run run = runGame({}, kToDressup + dressup::open(dress) + tap(dressup::kNextX, dressup::kNextY) + "wait 0.5\n" +
                                      dressup::back() + "wait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json screen = screenOf(run.lastDump());
    EXPECT_EQ(screen["state"]["panel_page"], 0);
    // The expected places are the same tables as for an undisturbed back. A slide of the next that
    // was left running would pull its thumbnail away from them.
    for (int n = 1; n <= 5; ++n) expectAt(screen, items(dress, n), 715, dress.shown_back[n - 1]);
    for (int n = 6; n <= 10; ++n) expectAt(screen, items(dress, n), 1500, dress.hidden_back[n - 6]);
    expectAt(screen, "next_button", static_cast<float>(dressup::kNextX), static_cast<float>(dressup::kNextY));
    expectAt(screen, "back_button", 1500, 820);
}

TEST(Dressup, TheOpenCatalogueIgnoresItsButtonAndTapsDuringTheOpeningPauseAreLost) {
    const Catalogue& shoes = kCatalogues[8];
    const Catalogue& gloves = kCatalogues[5];
    // The opening switches input off for 1 s. The gloves tap and the back key come about 0.9 s
    // after it and fall into the pause; a further 0.3 s passes before the second shoes tap, which
    // is therefore delivered. Shortening that wait would turn it into another lost tap.
    ggtest::Run run = runGame({}, kToDressup + tap(shoes.button_x, shoes.button_y) + "wait 0.9\n" +
                                      tap(gloves.button_x, gloves.button_y) + "key back\nwait 0.3\n" +
                                      tap(shoes.button_x, shoes.button_y) + "wait 0.3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json state = screenOf(run.lastDump())["state"];
    EXPECT_EQ(state["shoes_open"], 1);
    EXPECT_EQ(state["gloves_open"], 0);
    // One sound for three taps: the lost tap is silent, and so is the delivered one on the button
    // of the catalogue that is already open.
    EXPECT_EQ(screenSounds(run), std::vector<std::string>{"tap_sound.mp3"});
    EXPECT_EQ(run.countLog("Main shoes_btn"), 1u);
    // A back key that got through would have led to the activity select, so the last scene still
    // being this screen shows that the key was lost too.
    EXPECT_EQ(gametest::screens(run).back(), "Dressup_playarea");
    // The lost tap's begin never reached the screen; the later one did, and did nothing.
    const auto touches = run.events("touch");
    // Begins up to kScreenFrame belong to the title menu and the activity select and are left out.
    // Of the three that follow, the first and the last shoes taps count.
    int delivered = 0;
    for (const json& e : touches)
        if (e["phase"] == "down" && e["delivered"] == true && e["f"].get<int>() > dressup::kScreenFrame) ++delivered;
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(run.countLog("onTouchBegan pressed back button"), 2u);
}

TEST(Dressup, EveryTouchOfTheScreenWritesTheBackButtonLine) {
    const Catalogue& bracelet = kCatalogues[7];
    // Nothing, a button, next, back, a thumbnail, nothing again.
    ggtest::Run run = runGame({}, kToDressup + tap(400, 40) + dressup::open(bracelet) + dressup::next() +
                                      dressup::back() + dressup::choose(bracelet.shown_back[0]) + tap(10, 1010) +
                                      "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Six taps, six lines: the count goes by touch begins and doesn't depend on whether something
    // was hit. The thumbnail is tapped at its shown_back height because the catalogue has been
    // paged forward and back by then.
    EXPECT_EQ(run.countLog("onTouchBegan pressed back button"), 6u);
    // The line comes first in the touch's frame.
    for (const json& e : run.events("touch")) {
        // Moves and releases are skipped, and so are the taps on the earlier screens, which don't
        // write this line.
        if (e["phase"] != "down" || e["f"].get<int>() <= dressup::kScreenFrame) continue;
        const auto logs = inFrame(run, "log", e["f"]);
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs[0]["text"], "onTouchBegan pressed back button");
    }
}

TEST(Dressup, TheBraceletIsDrawnOverThePanelAndUnderTheSettingsPanel) {
    const Catalogue& bracelet = kCatalogues[7];
    ggtest::Run run = runGame({}, kToDressup + dressup::open(bracelet) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json screen = screenOf(run.lastDump());
    // The children in drawing order.
    std::vector<std::string> order;
    // Several nodes share a z, so z alone can't settle what covers what; the position in the list
    // of children does.
    for (const json& child : screen["children"]) order.push_back(child["name"]);
    // A name that is not among the children gives order.size(), beyond any real position. That is
    // why the bracelet must be found first: otherwise the comparisons with it would hold for
    // whatever is present.
    auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    const auto bracelet_at = at("bracelet_worn");
    ASSERT_LT(bracelet_at, static_cast<long>(order.size()));
    for (const char* below : {"side_panel", "next_button", "back_button", "bracelet_items[1]", "shoes_button",
                              "hair_button", "hand_layer", "gloves_worn", "purse_worn", "earring_worn", "video_menu"})
        EXPECT_LT(at(below), bracelet_at) << below;
    EXPECT_GT(at("Setting_Playarea"), bracelet_at);
    // Besides the z, this catches an absent settings panel, which the position check just above
    // would let through, since its position would then be order.size().
    EXPECT_EQ(findNode(screen, "Setting_Playarea")["z"], 550);
    EXPECT_EQ(findNode(screen, "bracelet_worn")["z"], 500);
    // Within z-order 6 the hand is under the gloves and purse, and the buttons over all three.
    EXPECT_LT(at("hair_worn"), at("hand_layer"));
    // Read together with the lines around it, this forms a chain: hair, hand, gloves, purse,
    // button. The clothes below form a second one, from the shoes up to the necklace.
    EXPECT_LT(at("hand_layer"), at("gloves_worn"));
    EXPECT_LT(at("gloves_worn"), at("purse_worn"));
    EXPECT_LT(at("purse_worn"), at("dress_up_button"));
    EXPECT_LT(at("shoes_worn"), at("dress_down_worn"));
    EXPECT_LT(at("dress_down_worn"), at("dress_up_worn"));
    EXPECT_LT(at("dress_up_worn"), at("necklace_worn"));
}

TEST(Dressup, MissingPicturesLeaveTheirNodesOutAndTheScreenWorking) {
    const Catalogue& hair = kCatalogues[0];
    const Catalogue& bracelet = kCatalogues[7];
    // Each left-out picture stands for a different kind of node: panel, paging button, thumbnail,
    // worn picture, category button and face part. The folder links to the rest of the pack, so
    // whatever else goes absent is the game's doing.
    const std::string pack = gametest::partialPack(
        "dressup-pack", {"Side-Penal.png", "dress_up_next_button.png", "Hair 2_Penal.png", "Hair-3_Use.png",
                         "Braclate 10_Use.png", "Gloves_btn.png", "Right-Eye-Ball.png"});
    // Hair item 3 has no worn picture; the bracelet has no worn layer at all.
    ggtest::Run run = runGame({"--assets", pack}, kToDressup + dressup::open(hair) + dressup::choose(hair.shown_open[2]) +
                                                      dressup::choose(hair.shown_open[1]) + dressup::open(bracelet) +
                                                      dressup::choose(bracelet.shown_open[3]) + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json screen = screenOf(run.lastDump());
    ASSERT_FALSE(screen.is_null());
    for (const char* missing : {"side_panel", "next_button", "hair_items[2]", "bracelet_worn", "gloves_button",
                                "right_eyeball"})
        EXPECT_TRUE(findNode(screen, missing).is_null()) << missing;
    const json& state = screen["state"];
    // The choice is recorded although item 3 has no worn picture to show. It also stays at 3 after
    // the second tap, which falls on the place of item 2, whose thumbnail was not created.
    EXPECT_EQ(state["hair_choice"], 3);
    EXPECT_EQ(state["bracelet_choice"], 4);
    EXPECT_EQ(state["bracelet_open"], 1);
    EXPECT_EQ(findNode(screen, "hair_worn")["picture"], "Hair-8_Use.png") << "keeps its picture";
    // Both chosen items celebrate, the one without a worn layer too.
    EXPECT_EQ(run.countLog("onTouchBegan pressed back button"), 5u);
    // Any of the three lines may accompany a choice, so their counts are added up. Two are
    // expected for three thumbnail taps, because the one on the empty place of item 2 chooses
    // nothing.
    size_t praises = 0;
    for (const char* line : {"case1", "case2", "case3"}) praises += run.countLog(line);
    EXPECT_EQ(praises, 2u);
    EXPECT_EQ(run.events("particles").size(), 1u + 2u);  // the activity pick's and the two bursts
}
