// The notice toast's picture: white text on a dark rounded box, premultiplied, sized to the
// window and shrunk to its width; any text, well-formed UTF-8 or not, draws.

#include <gtest/gtest.h>

#include <string>

#include "NoticeImage.h"

namespace {

using gg::desktop::renderNoticeImage;

const uint8_t* pixel(const gg::Image& img, int x, int y) {
    return &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
}

/// True when no colour channel exceeds alpha anywhere (premultiplied RGBA).
bool premultiplied(const gg::Image& img) {
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (img.pixels[i + c] > img.pixels[i + 3]) return false;
    return true;
}

TEST(NoticeImage, DarkRoundedBoxWithWhiteTextInside) {
    const gg::Image img = renderNoticeImage("Advertisement (AppLovin)", 768, 576);
    ASSERT_GT(img.width, 0);
    ASSERT_GT(img.height, 0);
    ASSERT_EQ(img.pixels.size(), size_t(img.width) * size_t(img.height) * 4);
    EXPECT_LE(img.width, 576);
    EXPECT_TRUE(premultiplied(img));

    // Corners outside the rounding are transparent; the middle of an edge is the box, 0.85 opaque.
    const int right = img.width - 1, bottom = img.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_EQ(pixel(img, x, y)[3], 0) << x << "," << y;
    const uint8_t* edge = pixel(img, img.width / 2, 0);
    EXPECT_EQ(edge[3], 217);
    EXPECT_LT(edge[0], 40);

    // Text: opaque white pixels, all inside the padding (0.9 / 0.55 of the 19.2 px font).
    const double fontSize = 768 * 0.025;
    int white = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = pixel(img, x, y);
            if (p[0] < 250 || p[3] < 250) continue;
            ++white;
            EXPECT_GE(x, int(fontSize * 0.9) - 2);
            EXPECT_LT(x, img.width - int(fontSize * 0.9) + 2);
            EXPECT_GE(y, int(fontSize * 0.55) - 1);
        }
    EXPECT_GT(white, 200);
}

TEST(NoticeImage, LongTextShrinksToTheWidth) {
    const std::string text = "A notice far too long for a narrow window to hold at its usual size";
    const gg::Image wide = renderNoticeImage(text, 1024, 4000);
    const gg::Image narrow = renderNoticeImage(text, 1024, 300);
    ASSERT_GT(wide.width, 300);
    ASSERT_GT(narrow.width, 0);
    EXPECT_LE(narrow.width, 300);
    EXPECT_LT(narrow.height, wide.height);  // the smaller font makes a lower box
    EXPECT_TRUE(premultiplied(narrow));
}

TEST(NoticeImage, AnyUtf8DrawsAndBrokenBytesShowAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::string same;  // draws exactly as this
    };
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", "a\uFFFDz"},
        {"byte that starts nothing", "a\xFFz", "a\uFFFDz"},
        {"overlong slash", "a\xC0\xAFz", "a\uFFFDz"},
        {"surrogate", "a\xED\xA0\x80z", "a\uFFFDz"},
        {"cut short mid-text", "a\xE2\x82z", "a\uFFFDz"},
        {"cut short at the end", "az\xF0\x9F\x98", "az\uFFFD"},
        {"past U+10FFFF", "a\xF4\x90\x80\x80z", "a\uFFFDz"},
    };
    for (const Case& c : cases) {
        const gg::Image got = renderNoticeImage(c.text, 768, 576);
        const gg::Image want = renderNoticeImage(c.same, 768, 576);
        ASSERT_FALSE(want.pixels.empty()) << c.what;
        EXPECT_EQ(got.width, want.width) << c.what;
        EXPECT_TRUE(got.pixels == want.pixels) << c.what;
    }

    const std::string others[] = {"Crème brûlée, Größe, ça va — ✓ 日本語 😀", "", std::string("a\0b", 3)};
    for (const std::string& text : others) {
        const gg::Image img = renderNoticeImage(text, 768, 576);
        ASSERT_FALSE(img.pixels.empty()) << text;
        EXPECT_TRUE(premultiplied(img)) << text;
    }
}

}  // namespace
