// The dress-up salon's catalogue tables, checked directly and against the makeup salon's: they
// agree with each other, every picture they name is in the pack, the patterns make the pictures'
// real names, and the catalogues both salons carry share their thumbnails but not their worn
// pictures.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CatalogueChecks.h"
#include "screens/dressup/Dressup_playarea.h"
#include "screens/makeup/Makeup_screen_playarea.h"
#include "screens/salon/ActivityFrame.h"

namespace {

using D = Dressup_playarea;
using M = Makeup_screen_playarea;

}  // namespace

TEST(DressupCatalogues, TablesAgreeAndNameOnlyPicturesOfThePack) {
    gametest::expectSoundCatalogueTables(D::kCatalogueSalon, 9u);
    // 9 buttons, 90 thumbnails, 90 worn pictures and the panel's three.
    EXPECT_EQ(salon::picturesOf(D::kCatalogueSalon).size(), 3u + 9u + 180u);
    // The bar slides in and is not paged; the bracelet is drawn under the settings panel.
    EXPECT_EQ(D::kCatalogueSalon.layout.bar_pages, 0);
    EXPECT_TRUE(D::kCatalogueSalon.bar.empty());
    // A tapped thumbnail pulses back to its own size.
    for (const auto& row : D::kCatalogueSalon.rows) {
        EXPECT_LT(row.worn_z, salon::kDressupFrame.panel_z) << row.key;
        EXPECT_EQ(row.pulse_b, row.thumbnail_scale) << row.key;
    }
}

TEST(DressupCatalogues, PatternsMakeThePicturesRealNames) {
    // clang-format off
    gametest::expectPatternsMake(D::kCatalogueSalon, {
        {"hair",       1,  "Hair 1_Penal.png",        "Hair-1_Use.png"},
        {"dress_up",   10, "Dress-Up 10_Penel.png",   "Dress-up 10_Use.png"},
        {"dress_down", 2,  "Dress-Down 2_Penel.png",  "Dress-Down 2_Use.png"},
        {"earring",    4,  "Earing 4_Penal.png",      "Earing-4_Use.png"},
        {"necklace",   8,  "neckless_panel_8.png",    "Neckless-8_Use.png"},
        {"gloves",     1,  "Gloves 1_Penel.png",      "Gloves 1_use.png"},
        {"purse",      5,  "Purse-5_Penel.png",       "Purse-5_Use.png"},
        {"bracelet",   10, "Braclate 10_Penal.png",   "Braclate 10_Use.png"},
        {"shoes",      3,  "Shoe_panel_3.png",        "Shoe 3_use.png"},
    });
    // clang-format on
}

TEST(SalonCatalogues, BothSalonsShareTheirThumbnailsButNotTheirWornPictures) {
    // Hair, earrings and necklace are in both salons: the same thumbnails (and, for hair and
    // necklace, the same thumbnail scale), but each salon's own worn pictures fitted to its
    // princess.
    int shared = 0;
    for (const auto& d : D::kCatalogueSalon.rows) {
        for (const auto& m : M::kCatalogueSalon.rows) {
            if (std::string(d.key) != m.key) continue;
            SCOPED_TRACE(d.key);
            ++shared;
            EXPECT_STREQ(d.thumbnail_pattern, m.thumbnail_pattern);
            EXPECT_STRNE(d.worn_pattern, m.worn_pattern);
            if (std::string(d.key) != "earring") {
                EXPECT_EQ(d.thumbnail_scale, m.thumbnail_scale);
            }
        }
    }
    EXPECT_EQ(shared, 3);

    // No worn picture of one salon is a worn picture of the other.
    std::set<std::string> makeupWorn;
    for (const auto& m : M::kCatalogueSalon.rows)
        for (int n = 1; n <= salon::kItems; ++n) makeupWorn.insert(salon::pictureName(m.worn_pattern, n));
    for (const auto& d : D::kCatalogueSalon.rows)
        for (int n = 1; n <= salon::kItems; ++n)
            EXPECT_EQ(makeupWorn.count(salon::pictureName(d.worn_pattern, n)), 0u) << d.key << " " << n;

    // The two salons name the same side panel and paging buttons.
    const auto d = salon::picturesOf(D::kCatalogueSalon);
    const auto m = salon::picturesOf(M::kCatalogueSalon);
    EXPECT_EQ(std::vector<std::string>(d.begin(), d.begin() + 3), std::vector<std::string>(m.begin(), m.begin() + 3));
}
