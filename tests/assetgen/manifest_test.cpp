/*
 * Feeds manifest text held in string literals to parse_manifest, so no manifest is read from disk.
 * Good text must come back as rows in file order with their fields intact. Bad text must throw
 * ManifestError, whose message for a malformed row starts with the line at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "manifest.hpp"

namespace assetgen {
namespace {

TEST(Manifest, KeepsNamesExactlyAsWritten) {
    // Spaces inside names (also before the extension), apostrophes and case are part of a name;
    // columns may be aligned with several tabs; comments, blank lines and CR line ends are skipped.
    const std::string text =
        "# a comment\n"
        "\n"
        "Face Mask Cream .png\t150x130\tcream_jar\tcolour=#f48fb1\r\n"
        "Pimple-Dots'.png\t\t26x26\t\tpimple_dot\n"
        "multicolor_shine_star copy.plist\t-\tparticles\ttexture=a.png\n"
        "gala_mainsound.mp3\t-\tmusic";
    std::vector<ManifestRow> rows = parse_manifest(text);
    // Stops the test here on a wrong count, since the checks below index rows[0] to rows[3].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "Face Mask Cream .png");
    EXPECT_EQ(rows[0].width, 150);
    EXPECT_EQ(rows[0].height, 130);
    EXPECT_EQ(rows[0].recipe, "cream_jar");
    EXPECT_EQ(rows[0].params, "colour=#f48fb1");
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].name, "Pimple-Dots'.png");
    EXPECT_EQ(rows[1].params, "");
    EXPECT_EQ(rows[2].kind, AssetKind::Particles);
    EXPECT_EQ(rows[3].kind, AssetKind::Sound);
    // The last row has no line end and must still be parsed.
    EXPECT_EQ(rows[3].line, 6);
}

TEST(Manifest, RejectsMalformedRowsNamingTheLine) {
    struct Case {
        const char* row;
        const char* why;
    };
    const Case cases[] = {
        {"a.png\t10x10", "too few fields"},
        {"a.png\t10x10\tr\tk=v\textra", "too many fields"},
        {"a.png\t-\tr", "a picture needs a size"},
        {"a.png\t0x10\tr", "zero width"},
        {"a.png\t10x\tr", "missing height"},
        {"a.png\t10x10px\tr", "trailing text in the size"},
        {"a.png\t5000x10\tr", "unreasonably large"},
        {"a.mp3\t10x10\tr", "a sound has no size"},
        {"a.wav\t-\tr", "unknown kind of file"},
        {"sub/a.png\t10x10\tr", "path separator"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("# header\n") + c.row + "\n";
        try {
            (void)parse_manifest(text);
            ADD_FAILURE() << "accepted: " << c.why;
        } catch (const ManifestError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("manifest:2:", 0), 0u) << c.why << ": " << e.what();
        }
    }
}

TEST(Manifest, RejectsANameListedTwice) {
    // The two a.png rows differ in size and are not adjacent; the name alone makes them
    // duplicates.
    EXPECT_THROW((void)parse_manifest("a.png\t1x1\tr\nb.png\t1x1\tr\na.png\t2x2\tr\n"), ManifestError);
    // Names differing only in case are different files.
    EXPECT_EQ(parse_manifest("a.png\t1x1\tr\nA.png\t1x1\tr\n").size(), 2u);
}

}  // namespace
}  // namespace assetgen
