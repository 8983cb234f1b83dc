#pragma once
// What the dress-up tests expect of each of the nine catalogues, written out from the screen's
// own description independently of the game's tables, and the script steps that reach the
// screen, open a catalogue and page its panel.

#include <array>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "ggtest/Driver.h"

namespace dressup {

/// One catalogue as the player meets it.
struct Catalogue {
    const char* key;               ///< field stem: hair, dress_up, ...
    double button_x, button_y;     ///< the category button's place in the bar
    const char* open_line;         ///< debug line of an opening; null: none
    float button_pulse;            ///< seconds of each half of the button's pulse
    const char* thumbnail;         ///< printf pattern of the thumbnails
    float thumbnail_scale;
    const char* worn;              ///< printf pattern of the worn pictures
    int start_item;
    float worn_x, worn_y;
    int worn_z;
    float pulse_a, pulse_b;        ///< the thumbnail's pulse factors on the mean design scale
    float next_y_on_open;          ///< next button's y after an opening
    std::array<float, 5> shown_open;   ///< y of items 1-5 after an opening
    std::array<float, 5> shown_back;   ///< y of items 1-5 after a next and a back
    std::array<float, 5> shown_next;   ///< y of items 6-10 after a next
    std::array<float, 5> hidden_next;  ///< y of items 1-5 after a next (x = 1500)
    std::array<float, 5> hidden_back;  ///< y of items 6-10 after a back (x = 1500)
};

// clang-format off
inline const Catalogue kCatalogues[9] = {
    {"hair",       70, 738.627747, "Main hair_btn",     0.5f, "Hair %d_Penal.png",       0.6f, "Hair-%d_Use.png",       8,  359.03894f,  859.419495f, 6,   0.5f, 0.6f, 171.559189f,
     {755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}, {740, 630, 540, 400, 280}, {770, 605, 455, 295, 380}, {705, 590, 483, 381, 240}},
    {"dress_up",   70, 960.260559, "Main dress_btn",    0.2f, "Dress-Up %d_Penel.png",   0.6f, "Dress-up %d_Use.png",   1,  359.040588f, 703.685181f, 5,   0.5f, 0.6f, 170.559189f,
     {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {800, 650, 524, 414, 265}, {800, 650, 524, 390, 265}},
    {"dress_down", 70, 850.442444, "Main dress_btn",    0.2f, "Dress-Down %d_Penel.png", 0.6f, "Dress-Down %d_Use.png", 1,  355.04715f,  358.252533f, 5,   0.5f, 0.6f, 170.559189f,
     {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {800, 650, 524, 414, 265}, {800, 650, 524, 390, 265}},
    {"earring",    70, 625.813049, "Main earing_btn",   0.2f, "Earing %d_Penal.png",     0.6f, "Earing-%d_Use.png",     4,  360.03894f,  838.463745f, 10,  0.5f, 0.6f, 171.559189f,
     {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {780, 680, 580, 480, 380}, {280, 780, 680, 580, 480}},
    {"necklace",   70, 512,        "Main neckless_btn", 0.2f, "neckless_panel_%d.png",   0.3f, "Neckless-%d_Use.png",   8,  363.034027f, 776.56543f,  5,   0.4f, 0.3f, 171.559189f,
     {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {780, 680, 580, 480, 380}, {780, 780, 680, 580, 480}},
    {"gloves",     70, 400.183655, nullptr,             0.2f, "Gloves %d_Penel.png",     0.6f, "Gloves %d_use.png",     1,  365.030731f, 614.832703f, 6,   0.5f, 0.6f, 171.559189f,
     {745, 610, 485, 365, 250}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {780, 680, 580, 480, 380}, {780, 780, 680, 580, 480}},
    {"purse",      70, 289.365662, nullptr,             0.2f, "Purse-%d_Penel.png",      0.6f, "Purse-%d_Use.png",      1,  464.866791f, 504.013123f, 6,   0.5f, 0.6f, 171.559189f,
     {745, 610, 485, 365, 250}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {780, 680, 580, 480, 380}, {780, 780, 680, 580, 480}},
    {"bracelet",   70, 180,        "Main Braclate_btn", 0.2f, "Braclate %d_Penal.png",   0.6f, "Braclate %d_Use.png",   10, 259.204559f, 636.795044f, 500, 0.5f, 0.6f, 171.559189f,
     {730, 620, 500, 370, 260}, {730, 620, 500, 370, 260}, {730, 620, 500, 370, 260}, {790, 650, 518, 376, 248}, {730, 620, 500, 370, 260}},
    {"shoes",      70, 70,         "Main shoes_btn",    0.2f, "Shoe_panel_%d.png",       0.6f, "Shoe %d_use.png",       3,  427.927429f, 165.569016f, 0,   0.5f, 0.6f, 171.559189f,
     {745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}, {760, 610, 500, 375, 250}, {760, 610, 500, 375, 250}},
};
// clang-format on

/// The picture name of item n from a printf pattern.
inline std::string picture(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

/// A node's field name: "hair" + "_items" and index 3 give "hair_items[3]".
inline std::string items(const Catalogue& c, int n) { return std::string(c.key) + "_items[" + std::to_string(n) + "]"; }
inline std::string field(const Catalogue& c, const char* suffix) { return std::string(c.key) + suffix; }

// The dress-up screen is set up in frame 693 of a run that picks it at once; its bar is in place
// half a second later.
inline constexpr int kScreenFrame = 693;
inline constexpr const char* kToDressupNow = "wait 10\ntap 680 380\nwait 0.5\ntap 212.28162 200.511627\nwait 1\n";
inline const std::string kToDressup = std::string(kToDressupNow) + "wait 0.6\n";

// Window points of the side panel's paging buttons once they are in.
inline constexpr double kNextX = 726.437134, kNextY = 171.559189;
inline constexpr double kBackX = 716, kBackY = 839.46051;

/// The sound effects played since the dress-up screen came up, in order.
inline std::vector<std::string> screenSounds(const ggtest::Run& run) {
    std::vector<std::string> out;
    for (const nlohmann::json& e : run.events("sfx"))
        if (e["f"].get<int>() >= kScreenFrame) out.push_back(e["file"].get<std::string>());
    return out;
}

/// Taps the catalogue's category button and waits out the input pause and the slides.
inline std::string open(const Catalogue& c) { return gametest::tap(c.button_x, c.button_y) + "wait 1.1\n"; }
/// Taps the panel's next (back) button and waits out the slides.
inline std::string next() { return gametest::tap(kNextX, kNextY) + "wait 0.9\n"; }
// A point inside the next button that it still covers two frames into its slide out.
inline constexpr double kNextRightX = 760;
inline std::string back() { return gametest::tap(kBackX, kBackY) + "wait 0.9\n"; }
/// Taps the thumbnail shown at y and waits out the celebration's pause and the pulse.
inline std::string choose(double y) { return gametest::tap(715, y) + "wait 1.1\n"; }

}  // namespace dressup
