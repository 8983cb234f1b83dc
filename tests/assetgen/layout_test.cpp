// Checks of the manifest against the game's layout: picture sizes that keep the screens
// playable (no overlapping thumbnails or buttons, pictures that cover the frame, worn pictures
// that keep one size per catalogue) and parts placed at the points where the game shows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "manifest.hpp"
#include "params.hpp"

namespace assetgen {
namespace {

class Layout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (ManifestRow& row : load_manifest(ASSETGEN_MANIFEST)) rows_[row.name] = row;
    }
    static const ManifestRow& row(const std::string& name) {
        auto it = rows_.find(name);
        if (it == rows_.end()) throw std::runtime_error("not in the manifest: " + name);
        return it->second;
    }
    static std::string item(const char* pattern, int n) {
        char buf[128];
        std::snprintf(buf, sizeof buf, pattern, n);
        return buf;
    }
    static std::map<std::string, ManifestRow> rows_;
};
std::map<std::string, ManifestRow> Layout::rows_;

TEST_F(Layout, WornPicturesOfACatalogueShareOneSize) {
    // The game gives a worn layer each new picture without resizing it.
    const char* patterns[] = {
        "Lence %d_Use.png",   "Eye Lash %d_Use.png",  "Eye Shadow %d_Use.png", "makeupHair %d_Use.png",
        "Lips %d_Use.png",    "Blusher-%d_Use.png",   "Earing %d_Use.png",     "Neckless %d_Use.png",
        "Hair-%d_Use.png",    "Dress-up %d_Use.png",  "Dress-Down %d_Use.png", "Earing-%d_Use.png",
        "Neckless-%d_Use.png", "Gloves %d_use.png",   "Purse-%d_Use.png",      "Braclate %d_Use.png",
        "Shoe %d_use.png",
    };
    for (const char* pattern : patterns) {
        const ManifestRow& first = row(item(pattern, 1));
        for (int n = 2; n <= 10; ++n) {
            const ManifestRow& r = row(item(pattern, n));
            EXPECT_TRUE(r.width == first.width && r.height == first.height) << r.name << " differs from item 1";
        }
    }
}

TEST_F(Layout, ShownThumbnailsDoNotOverlapAndStayOnScreen) {
    // Five thumbnails stand in the column x = 715 at these y values (every page and way of
    // arriving at it), at the catalogue's thumbnail scale. A touch must hit one thumbnail only.
    struct Column {
        const char* pattern;
        double scale;
        std::vector<std::vector<double>> pages;
    };
    const std::vector<double> makeup_page = {925, 810, 695, 580, 465};
    const std::vector<Column> columns = {
        {"Lence %d_Penal.png", 1.0, {makeup_page}},
        {"Eye Lash %d_Penal.png", 0.8, {{915, 810, 695, 580, 465}, {920, 810, 695, 580, 465}}},
        {"Eye Shadow %d_Penal.png", 0.7, {makeup_page}},
        {"Lip %d_Penal.png", 1.0, {makeup_page}},
        {"Blusher %d_Penal.png", 1.0, {makeup_page}},
        // Shared with the dress-up screen, where they stand closer.
        {"Hair %d_Penal.png", 0.6, {{915, 800, 685, 570, 455}, {755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}, {740, 630, 540, 400, 280}}},
        {"Earing %d_Penal.png", 1.0, {makeup_page}},
        {"Earing %d_Penal.png", 0.6, {{750, 630, 515, 415, 300}}},
        {"neckless_panel_%d.png", 0.3, {{920, 810, 695, 580, 465}, {915, 810, 695, 580, 450}, {730, 630, 530, 420, 300}}},
        {"Dress-Up %d_Penel.png", 0.6, {{750, 620, 495, 375, 255}}},
        {"Dress-Down %d_Penel.png", 0.6, {{750, 620, 495, 375, 255}}},
        {"Gloves %d_Penel.png", 0.6, {{745, 610, 485, 365, 250}, {730, 630, 530, 420, 300}}},
        {"Purse-%d_Penel.png", 0.6, {{745, 610, 485, 365, 250}, {730, 630, 530, 420, 300}}},
        {"Braclate %d_Penal.png", 0.6, {{730, 620, 500, 370, 260}}},
        {"Shoe_panel_%d.png", 0.6, {{745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}}},
    };
    for (const Column& col : columns) {
        double tallest = 0, widest = 0;
        for (int n = 1; n <= 10; ++n) {
            const ManifestRow& r = row(item(col.pattern, n));
            tallest = std::max(tallest, r.height * col.scale);
            widest = std::max(widest, r.width * col.scale);
        }
        for (const auto& ys : col.pages)
            for (size_t i = 0; i + 1 < ys.size(); ++i)
                EXPECT_LT(tallest, ys[i] - ys[i + 1]) << col.pattern << " at scale " << col.scale << " overlaps between y "
                                                      << ys[i] << " and " << ys[i + 1];
        EXPECT_LE(715 + widest / 2, 768) << col.pattern << " reaches past the right edge";
        EXPECT_GE(std::min(widest, tallest), 60) << col.pattern << " is small for a child's finger";
    }
}

TEST_F(Layout, ButtonsInARowDoNotOverlap) {
    // Unfolded settings panels: buttons 120 apart, the gear at 1.2 times its size.
    double gear = row("Setting-Button.png").width * 1.2;
    for (const char* name : {"Menu-Button.png", "Rate-Us.png", "Sound-On.png", "Sound-Off.png", "main_Share-Button.png", "More.png"}) {
        double w = row(name).width;
        EXPECT_LT((gear + w) / 2, 120) << name << " touches the gear";
        EXPECT_LT(w, 120) << name << " touches its neighbour";
        EXPECT_GE(w, 80) << name << " is small for a child's finger";
    }
    // The language grid at 0.7 (columns 200 apart, rows at least 165), and the close button
    // hanging from (670, 860) at 0.9 clear of the top right language button at (580, 740).
    double lw = 0, lh = 0;
    for (int n = 1; n <= 11; ++n) {
        lw = std::max(lw, row(item("Language_%d_starbloom.png", n)).width * 0.7);
        lh = std::max(lh, row(item("Language_%d_starbloom.png", n)).height * 0.7);
    }
    EXPECT_LT(lw, 200);
    EXPECT_LT(lh, 165);
    const ManifestRow& close = row("PopUp_Close_starbloom.png");
    double close_left = 670 - close.width * 0.9 / 2, close_bottom = 860 - close.height * 0.9;
    bool apart = close_left > 580 + lw / 2 || close_bottom > 740 + lh / 2;
    EXPECT_TRUE(apart) << "the close button overlaps language button 3";
}

TEST_F(Layout, FullFramePicturesCoverTheWindow) {
    for (const char* name : {"Loading_Background.png", "main_bg.png", "level_Background.png", "spa_I Pad Size.png",
                             "makeup_I-Pad-Size.png", "Dress_I Pad Size.png", "black_bg_starbloom.png"}) {
        EXPECT_EQ(row(name).width, 768) << name;
        EXPECT_EQ(row(name).height, 1024) << name;
    }
    // The popup panel sits inside the backdrop, around the whole language grid.
    const ManifestRow& panel = row("popup_starbloom.png");
    EXPECT_LT(panel.width, 768);
    EXPECT_LT(panel.height, 1024);
    EXPECT_LT(384 - panel.width / 2.0, 180 - 100);
    EXPECT_GT(384 + panel.width / 2.0, 670);
    EXPECT_LT(512 - panel.height / 2.0, 235 - 60);
    EXPECT_GT(512 + panel.height / 2.0, 860);
}

TEST_F(Layout, PartsAreDrawnForThePointsWhereTheGameShowsThem) {
    // Each part is drawn in design points around the point given as at=; it lines up only if
    // that is where the game places the sprite.
    struct Placed {
        const char* name;
        double x, y;
    };
    const Placed parts[] = {
        {"spa_character.png", 373.017639, 552.9328},        {"Eye White part.png", 368.025818, 708.677002},
        {"Left Eye Balla.png", 274.179962, 704.683533},      {"Right Eye Ball.png", 466.863495, 705.681885},
        {"Towel.png", 365.025818, 845.457214},               {"Lips.png", 374.015961, 553.931152},
        {"Face-Dirty-Mask.png", 372.019257, 675.744202},     {"Face Mask.png", 381, 670},
        {"Cream 2 Face mask.png", 379, 667},                 {"Left Eye Dark part.png", 270.186523, 690.719604},
        {"Right Eye Dark Part.png", 472.853668, 690.718018}, {"Hair-1_Left-Eye-Brow'.png", 248.222595, 800.526123},
        {"Hair-2_Left-Eye-Brow.png", 293.148804, 783.554016}, {"hair-3_Left-Eye-Brow.png", 303.132416, 785.55072},
        {"Hair-1_Right-Wyw-Brow.png", 445.897919, 783.554016}, {"Hair-2_Right-Eye-Brow.png", 475.848755, 793.537598},
        {"Hair-3_Right-Eye-Brow.png", 517.779846, 788.545776}, {"makeup_Character.png", 365, 523},
        {"Eye-White-Part.png", 362.035675, 669.739319},      {"Lence 5_Use.png", 361.035675, 663.750732},
        {"Eye Shadow 1_Use.png", 366.029114, 670.739319},    {"Eye Lash 4_Use.png", 362.035675, 670.739319},
        {"Neckless 3_Use.png", 369.0242, 234.45752},         {"Earing 10_Use.png", 370.020905, 516.991821},
        {"makeupHair 4_Use.png", 360.03894, 667.742554},     {"Lips 1_Use.png", 365.027466, 524.978699},
        {"Blusher-1_Use.png", 371.020905, 593.86554},        {"dress_Character.png", 384, 520},
        {"dress_Eye-White-Part.png", 359.040588, 873.406433}, {"Eye-Shadow-8_Use.png", 359.040588, 876.401489},
        {"Eye-Lash-1_Use.png", 359.040588, 872.408081},      {"Left-Eye-Ball.png", 336.078308, 872.408081},
        {"Right-Eye-Ball.png", 381.004486, 871.409668},      {"Lips-1_Use.png", 359.040588, 835.468689},
        {"Hair-8_Use.png", 359.03894, 859.419495},           {"Dress-up 1_Use.png", 359.040588, 703.685181},
        {"Dress-Down 1_Use.png", 355.04715, 358.252533},     {"Earing-4_Use.png", 360.03894, 838.463745},
        {"Neckless-8_Use.png", 363.034027, 776.56543},       {"Gloves 1_use.png", 365.030731, 614.832703},
        {"Purse-1_Use.png", 464.866791, 504.013123},         {"Braclate 10_Use.png", 259.204559, 636.795044},
        {"Shoe 3_use.png", 427.927429, 165.569016},          {"D-hand.png", 363.034027, 612.834412},
        {"Character-1.png", 439.907776, 394.193542},
    };
    for (const Placed& part : parts) {
        Params p = Params::parse(row(part.name).params);
        Point at = p.point("at");
        EXPECT_NEAR(at.x, part.x, 1e-4) << part.name;
        EXPECT_NEAR(at.y, part.y, 1e-4) << part.name;
    }
    // Sprites the game turns or scales are drawn for that turn and scale.
    EXPECT_EQ(Params::parse(row("hair-3_Left-Eye-Brow.png").params).number("rot"), 180);
    EXPECT_EQ(Params::parse(row("Right-Eye-Ball.png").params).number("scale"), 0.95);
}

TEST_F(Layout, PointedToolsWorkWhereTheSpaTestsThem) {
    // The spa tests a pointed tool's effect at a fixed offset from the finger (the picture's
    // centre); its tip must be drawn there.
    struct Tip {
        const char* name;
        double x, y;
    };
    const Tip tips[] = {{"Pimple Remover_Use.png", -110, 15}, {"Pimple Dot remover.png", -70, 5},
                        {"Twizzer_use.png", -80, 10},         {"Eye Dark Part Remover.png", -45, 80},
                        {"Shower.png", -10, 50}};
    for (const Tip& t : tips) {
        const ManifestRow& r = row(t.name);
        Point tip = Params::parse(r.params).point("tip");
        EXPECT_EQ(tip.x, t.x) << t.name;
        EXPECT_EQ(tip.y, t.y) << t.name;
        EXPECT_LT(std::abs(tip.x) + 8, r.width / 2.0) << t.name << ": tip outside the picture";
        EXPECT_LT(std::abs(tip.y) + 8, r.height / 2.0) << t.name << ": tip outside the picture";
    }
}

}  // namespace
}  // namespace assetgen
