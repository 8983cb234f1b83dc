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

TEST_P(Screenshot, MatchesGolden) {
    const Shot& shot = GetParam();
    const fs::path outDir = GG_SHOT_OUTPUT_DIR;
    fs::create_directories(outDir);
    const std::string actualPath = (outDir / (std::string(shot.name) + "-actual.png")).string();
    const std::string diffPath = (outDir / (std::string(shot.name) + "-diff.png")).string();
    const std::string goldenPath = (fs::path(GG_GOLDEN_DIR) / (std::string(shot.name) + ".png")).string();
    fs::remove(actualPath);
    fs::remove(diffPath);

    const ggtest::Run run =
        ggtest::runGame({"--language", "en"}, shot.script + "screenshot " + actualPath + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    const auto actual = gg::Image::loadPng(actualPath, &error);
    ASSERT_TRUE(actual) << "no screenshot: " << error << "\n" << run.err;
    ASSERT_EQ(actual->width, 768);
    ASSERT_EQ(actual->height, 1024);

    const char* update = std::getenv("GG_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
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

INSTANTIATE_TEST_SUITE_P(Game, Screenshot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
