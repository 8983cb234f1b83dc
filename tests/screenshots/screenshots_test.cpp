// The game's screens as a player sees them: the headless player runs a script, takes a
// screenshot offscreen, and the picture is compared with its golden image.
//
// Goldens are only ever written on purpose, after looking at the new pictures:
//   GG_UPDATE_GOLDENS=1 ctest --test-dir BUILD -R screenshot
// On a mismatch the actual picture and a diff (differing pixels in red) are written to the
// build's tests/screenshots/output/ folder and the test names them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "../game/SpaScript.h"
#include "ImageCompare.h"
#include "ggtest/Driver.h"

namespace {

namespace fs = std::filesystem;

/// One screenshot: its golden's name and the script that leads to the moment it shows.
struct Shot {
    const char* name;
    std::string script;
};

// Design points of the title menu's buttons: language (680, 560), play (680, 380),
// settings gear (700, 150). The menu is up 12 s after the start.
const Shot kShots[] = {
    {"loading_screen", "wait 5\n"},
    {"main_menu", "wait 12\n"},
    {"language_popup", "wait 12\ntap 680 560\nwait 2.5\n"},
    {"settings_panel", "wait 12\ntap 700 150\nwait 2\n"},
    {"activity_select", "wait 12\ntap 680 380\nwait 4\n"},
    // Makeup (the activity select's makeup picture at (570.69, 560.92)): the start look, the
    // lenses open on both panel pages, and a look changed in six catalogues across the bar.
    {"makeup_start", "wait 12\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 2\n"},
    {"makeup_lenses_page0", "wait 12\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 2\ntap 150 190\nwait 1.5\n"},
    {"makeup_lenses_page1", "wait 12\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 2\ntap 150 190\nwait 1.5\n"
                            "tap 725 370\nwait 1.5\n"},
    {"makeup_changed", "wait 12\ntap 680 380\nwait 0.5\ntap 570.69293 560.919678\nwait 2\n"
                       "tap 150 190\nwait 1\ntap 715 810\nwait 1\n"                              // lenses 2
                       "tap 370 230\nwait 1\ntap 725 375\nwait 1\ntap 715 920\nwait 1\n"        // eye lashes 6
                       "tap 735 310\ntap 150 200\nwait 1\ntap 715 695\nwait 1\n"                 // hair 3
                       "tap 380 230\nwait 1\ntap 715 810\nwait 1\n"                              // lips 2
                       "tap 735 310\ntap 620 200\nwait 1\ntap 715 580\nwait 1\n"                 // necklace 4
                       "tap 150 200\nwait 1\ntap 715 695\nwait 3\n"},                            // earrings 3
    // Dress-up: picked on the activity select, up 1 s later; hair button (70, 738.63), the
    // panel's next (726.44, 171.56), thumbnails at x 715.
    {"dressup_start", "wait 10\ntap 680 380\nwait 0.5\ntap 212.28 200.51\nwait 2\n"},
    {"dressup_hair_page_0", "wait 10\ntap 680 380\nwait 0.5\ntap 212.28 200.51\nwait 1.6\ntap 70 738.63\nwait 1.5\n"},
    {"dressup_hair_page_1",
     "wait 10\ntap 680 380\nwait 0.5\ntap 212.28 200.51\nwait 1.6\ntap 70 738.63\nwait 1.1\ntap 726.44 171.56\nwait 1\n"},
    // Hair 2, upper dress 6, lower dress 6, gloves 2, purse 3, shoes 7; the bursts have faded.
    {"dressup_changed", "wait 10\ntap 680 380\nwait 0.5\ntap 212.28 200.51\nwait 1.6\n"
                        "tap 70 738.63\nwait 1.1\ntap 715 650\nwait 1.1\n"
                        "tap 70 960.26\nwait 1.1\ntap 726.44 171.56\nwait 0.9\ntap 715 750\nwait 1.1\n"
                        "tap 70 850.44\nwait 1.1\ntap 726.44 171.56\nwait 0.9\ntap 715 750\nwait 1.1\n"
                        "tap 70 400.18\nwait 1.1\ntap 715 610\nwait 1.1\n"
                        "tap 70 289.37\nwait 1.1\ntap 715 485\nwait 1.1\n"
                        "tap 70 70\nwait 1.1\ntap 726.44 171.56\nwait 0.9\ntap 715 610\nwait 4\n"},
    // The spa: the untreated face; the first mask on; the drops the wash leaves; both
    // cucumber slices on the eyes; the finished face with the settings panel unfolded.
    {"spa_untreated", spatest::kToSpa + "wait 1\n"},
    {"spa_mask_on", spatest::spaAtStep(2) + "wait 1\n"},
    {"spa_drops", spatest::spaAtStep(3) + "wait 1\n"},
    {"spa_cucumbers", spatest::spaAtStep(8) + spatest::down(spatest::iconPoint(8)) + spatest::moves(471, 697, 2) + "wait 0.5\n"},
    {"spa_finished", spatest::spaAtStep(18) + "wait 2\n"},
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class Screenshot : public ::testing::TestWithParam<Shot> {};

/// Takes the shot and compares it with its golden; on the renderer's whole-frame path (the one
/// a GPU takes) with wholeFramePath, which must give the same pictures.
void checkShot(const Shot& shot, bool wholeFramePath) {
    const fs::path outDir = GG_SHOT_OUTPUT_DIR;
    fs::create_directories(outDir);
    const std::string name = std::string(shot.name) + (wholeFramePath ? "-whole-frame-path" : "");
    const std::string actualPath = (outDir / (name + "-actual.png")).string();
    const std::string diffPath = (outDir / (name + "-diff.png")).string();
    const std::string goldenPath = (fs::path(GG_GOLDEN_DIR) / (std::string(shot.name) + ".png")).string();
    fs::remove(actualPath);
    fs::remove(diffPath);

    setenv("GG_WHOLE_FRAME_PATH", wholeFramePath ? "1" : "0", 1);
    const ggtest::Run run =
        ggtest::runGame({"--language", "en"}, shot.script + "screenshot " + actualPath + "\n");
    unsetenv("GG_WHOLE_FRAME_PATH");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    const auto actual = gg::Image::loadPng(actualPath, &error);
    ASSERT_TRUE(actual) << "no screenshot: " << error << "\n" << run.err;
    ASSERT_EQ(actual->width, 768);
    ASSERT_EQ(actual->height, 1024);

    const char* update = std::getenv("GG_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1" && !wholeFramePath) {
        fs::copy_file(actualPath, goldenPath, fs::copy_options::overwrite_existing);
        std::printf("updated golden %s\n", goldenPath.c_str());
        return;
    }
    const auto golden = gg::Image::loadPng(goldenPath, &error);
    ASSERT_TRUE(golden) << "no golden image " << goldenPath << " (" << error << "); look at " << actualPath
                        << ", then write it with GG_UPDATE_GOLDENS=1 ctest -R screenshot";
    const ggshot::Comparison c = ggshot::compareImages(*actual, *golden);
    if (!c.matches && !c.diff.pixels.empty() && !c.diff.savePng(diffPath)) ADD_FAILURE() << "cannot write " << diffPath;
    EXPECT_TRUE(c.matches) << shot.name << ": " << c.summary() << "\n  actual: " << actualPath
                           << "\n  diff:   " << diffPath << "\n  golden: " << goldenPath;
    if (c.matches) fs::remove(actualPath);
}

TEST_P(Screenshot, MatchesGolden) { checkShot(GetParam(), false); }
TEST_P(Screenshot, MatchesGoldenOnTheWholeFramePath) { checkShot(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Game, Screenshot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
