// The makeup salon's catalogue tables, checked directly: they agree with each other, every
// picture they name is in the pack, the patterns make the pictures' real names, and the checker
// itself notices tables that have run out of step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueChecks.h"
#include "screens/makeup/Makeup_screen_playarea.h"

namespace {

using M = Makeup_screen_playarea;

// True as soon as one message contains the part as a substring, so an expectation fixes one phrase
// and neither the full wording nor the order of the faults; an empty list gives false.
bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MakeupCatalogues, TablesAgreeAndNameOnlyPicturesOfThePack) {
    gametest::expectSoundCatalogueTables(M::kCatalogueSalon, 8u);
    // 8 buttons, 80 thumbnails, 80 worn pictures and the panel's three.
    EXPECT_EQ(salon::picturesOf(M::kCatalogueSalon).size(), 3u + 8u + 160u);
}

TEST(MakeupCatalogues, PatternsMakeThePicturesRealNames) {
    // clang-format off
    gametest::expectPatternsMake(M::kCatalogueSalon, {
        {"lens",       10, "Lence 10_Penal.png",      "Lence 10_Use.png"},
        {"hair",       1,  "Hair 1_Penal.png",        "makeupHair 1_Use.png"},
        {"lash",       7,  "Eye Lash 7_Penal.png",    "Eye Lash 7_Use.png"},
        {"eye_shadow", 2,  "Eye Shadow 2_Penal.png",  "Eye Shadow 2_Use.png"},
        {"lips",       3,  "Lip 3_Penal.png",         "Lips 3_Use.png"},
        {"blusher",    4,  "Blusher 4_Penal.png",     "Blusher-4_Use.png"},
        {"earring",    10, "Earing 10_Penal.png",     "Earing 10_Use.png"},
        {"necklace",   3,  "neckless_panel_3.png",    "Neckless 3_Use.png"},
    });
    // clang-format on
}

TEST(MakeupCatalogues, TheCheckerNoticesTablesOutOfStep) {
    // The copy's tables are views: the assignments below point them elsewhere and leave the game's
    // catalogue as it is. The local vectors they point to must outlive the check.
    salon::Salon<M> broken = M::kCatalogueSalon;
    broken.shown = broken.shown.first(7);
    // Dropping the first row moves the others up by one, so the lens catalogue now faces the row
    // for hair.
    broken.paging = broken.paging.subspan(1);
    // Still eight entries, but 6 stands twice and 7 is missing, so a check of the length alone
    // would pass it.
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 6};
    broken.button_order = order;
    broken.layout.bar_pages = 2;
    std::vector<salon::CatalogueRow<M>> rows(M::kCatalogueSalon.rows.begin(), M::kCatalogueSalon.rows.end());
    // Without a %d all ten items would name the same picture.
    rows[1].worn_pattern = "makeupHair_Use.png";
    rows[2].thumbnail_pattern = "Eye Lash %d_%s.png";
    // One past the last of the ten items.
    rows[3].start_item = 11;
    broken.rows = rows;
    std::vector<salon::PrincessPart<M>> princess(M::kCatalogueSalon.princess.begin(), M::kCatalogueSalon.princess.end());
    // One changed key makes two faults: lenses is no catalogue, and lens is left without its worn
    // layer.
    princess[1].worn_of = "lenses";
    broken.princess = princess;
    // All the breaks sit in one salon, so the checker has to carry on past its first find to
    // satisfy every expectation below.
    const std::vector<std::string> faults = salon::tableFaults(broken);
    EXPECT_FALSE(salon::keysInStep(broken));
    EXPECT_TRUE(mentions(faults, "princess: a part for the unknown catalogue lenses"));
    EXPECT_TRUE(mentions(faults, "lens: its worn layer is not in the princess once"));
    EXPECT_TRUE(mentions(faults, "shown places: 7 rows for 8"));
    EXPECT_TRUE(mentions(faults, "lens: paging places row is hair"));
    EXPECT_TRUE(mentions(faults, "button order"));
    EXPECT_TRUE(mentions(faults, "earring: bar page outside 1 to 2"));
    EXPECT_TRUE(mentions(faults, "hair: worn pattern"));
    EXPECT_TRUE(mentions(faults, "lash: thumbnail pattern"));
    EXPECT_TRUE(mentions(faults, "eye_shadow: start item"));
}
