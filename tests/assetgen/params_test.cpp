/*
 * Checks how a line of key=value text becomes typed values. Params::parse rejects text whose
 * structure is broken, while a bad value is found only when a typed getter reads it. Each getter
 * also marks its key as read, and unused() then returns the keys nobody asked for.
 */
#include <gtest/gtest.h>

#include "params.hpp"

namespace assetgen {
namespace {

TEST(Params, ReadsTypedValuesAndQuotedText) {
    Params p = Params::parse("at=373.5,-552 size=0.88 n=4 c=#f48fb1 a=#ff000080 s=#abc list=1,2.5,-3 "
                             "cs=#000,#ffffff text=\"Salon de princesse\" empty=");
    EXPECT_DOUBLE_EQ(p.point("at").x, 373.5);
    EXPECT_DOUBLE_EQ(p.point("at").y, -552);
    EXPECT_DOUBLE_EQ(p.number("size"), 0.88);
    EXPECT_EQ(p.integer("n"), 4);
    Rgba c = p.colour("c");
    EXPECT_NEAR(c.r, 0xf4 / 255.0, 1e-9);
    EXPECT_NEAR(c.g, 0x8f / 255.0, 1e-9);
    EXPECT_NEAR(c.b, 0xb1 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
    // Eight digits carry alpha last: 0x80 is 128, so 128 / 255. Six digits, as in "c", mean
    // opaque.
    EXPECT_NEAR(p.colour("a").a, 128 / 255.0, 1e-9);
    // Each digit of the short form is doubled, so #abc has green 0xbb.
    EXPECT_NEAR(p.colour("s").g, 0xbb / 255.0, 1e-9);
    EXPECT_EQ(p.numbers("list"), (std::vector<double>{1, 2.5, -3}));
    EXPECT_EQ(p.colours("cs").size(), 2u);
    EXPECT_EQ(p.text("text"), "Salon de princesse");
    EXPECT_EQ(p.text("empty"), "");
    // Every key in the text has been read by now, so nothing may be left.
    EXPECT_TRUE(p.unused().empty());
}

TEST(Params, FallbacksApplyOnlyToAbsentKeys) {
    Params p = Params::parse("given=2");
    EXPECT_DOUBLE_EQ(p.number("given", 7), 2);
    EXPECT_DOUBLE_EQ(p.number("absent", 7), 7);
    EXPECT_EQ(p.text("absent", "x"), "x");
    // Without a fallback an absent key is an error.
    EXPECT_THROW((void)p.number("absent"), std::invalid_argument);
}

TEST(Params, ReportsKeysNoRecipeRead) {
    // A misspelt key in the manifest must not pass silently.
    Params p = Params::parse("colour=#fff colur=#000 size=3");
    (void)p.colour("colour");
    (void)p.number("size");
    EXPECT_EQ(p.unused(), (std::vector<std::string>{"colur"}));
}

TEST(Params, RejectsMalformedText) {
    // In order: no equals sign, no key, a key given twice, an unclosed quote, and a second word
    // without a value.
    const char* bad[] = {"novalue", "=3", "a=1 a=2", "t=\"open", "x=1 y"};
    for (const char* text : bad) EXPECT_THROW((void)Params::parse(text), std::invalid_argument) << text;
}

TEST(Params, RejectsMalformedValuesNamingTheKey) {
    // All of this parses, since only the values are wrong.
    Params p = Params::parse("n=3x c=#ggg c2=red pt=1,2,3 i=2.5 l=1,,2");
    const char* keys[] = {"n", "c", "c2", "pt", "i", "l"};
    for (const char* key : keys) {
        try {
            if (std::string(key) == "n") (void)p.number(key);
            else if (key[0] == 'c') (void)p.colour(key);
            else if (std::string(key) == "pt") (void)p.point(key);
            else if (std::string(key) == "i") (void)p.integer(key);
            else (void)p.numbers(key);
            ADD_FAILURE() << "accepted " << key;
        } catch (const std::invalid_argument& e) {
            // The quotes around the key matter: 'c' cannot be matched by a message about 'c2'.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + key + "'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace assetgen
