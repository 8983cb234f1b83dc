#include <gtest/gtest.h>

#include "text.hpp"

namespace assetgen {
namespace {

TEST(ArabicShaping, JoinsLettersAndPutsThemInVisualOrder) {
    struct Case {
        const char* logical;
        const char* visual;
        const char* what;
    };
    const Case cases[] = {
        // alef (does not join on), lam initial, ain medial, reh final (ends the join), beh
        // initial, yeh medial, teh marbuta final; read right to left, so drawn reversed.
        {"العربية", "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D", "العربية"},
        // Lam followed by alef with hamza makes one ligature; after an alef it stands alone.
        {"الأميرة", "\uFE93\uFEAE\uFEF4\uFEE3\uFEF7\uFE8D", "lam-alef after a non-joiner"},
        // The ligature joined to the letter before it takes its final form.
        {"بلا", "\uFEFC\uFE91", "lam-alef after a joiner"},
        // Two words: each shaped on its own, the line reversed as a whole.
        {"صالون الأميرة", "\uFE93\uFEAE\uFEF4\uFEE3\uFEF7\uFE8D \uFEE5\uFEEE\uFEDF\uFE8E\uFEBB", "two words"},
        {"ب", "\uFE8F", "a lone letter is isolated"},
    };
    for (const Case& c : cases) EXPECT_EQ(shape_arabic(c.logical), c.visual) << c.what;
}

TEST(ArabicShaping, LeavesOtherScriptsAlone) {
    for (const char* text : {"Deutsch", "Русский", "Español", "中文", ""}) EXPECT_EQ(shape_arabic(text), text);
}

TEST(FontCoverage, KnowsWhatTheLabelFontCanDraw) {
    EXPECT_TRUE(font_covers("Français Deutsch"));
    EXPECT_TRUE(font_covers("Русский"));
    EXPECT_TRUE(font_covers("العربية"));  // through its presentation forms
    EXPECT_FALSE(font_covers("A\uE000"));  // a private-use character no font draws
}

// Fonts hold caches for the whole process; give them back at the end so that leak checkers
// see a clean exit.
class FontsEnvironment : public ::testing::Environment {
public:
    void TearDown() override { release_fonts(); }
};
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

}  // namespace
}  // namespace assetgen
