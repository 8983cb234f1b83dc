// The driver's JSON text: numbers and strings must read back exactly and stay valid JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "gg/trace/JsonWriter.h"
#include "SceneDump.h"

namespace {

// The text must be the fewest digits that still name the same float, so 0.85f gives 0.85 and not
// the longer digits of its double value. JSON has no infinity or NaN, so both become null, and
// negative zero loses its sign.
TEST(JsonWriter, FloatsAreShortestRoundTripText) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {
        {0.85f, "0.85"}, {1.0f, "1"}, {0.5f, "0.5"}, {-5.0f, "-5"}, {384.0f, "384"},
        {0.016666668f, "0.016666668"}, {1e10f, "1e+10"}, {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "null"}, {std::nanf(""), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gg::formatFloat(c.v), c.text) << c.text;
        // Reading null back as a float would throw, so only finite values make the round trip.
        if (std::isfinite(c.v)) {
            EXPECT_EQ(nlohmann::json::parse(gg::formatFloat(c.v)).get<float>(), c.v);
        }
    }
    EXPECT_EQ(gg::formatSeconds(10.0), "10.000");
    // 61/60 is 1.01666..., so this case shows that the third decimal is rounded, not cut.
    EXPECT_EQ(gg::formatSeconds(61.0 / 60.0), "1.017");
}

// Where the C++ library has no floating-point to_chars (the browser's, an NDK's) the trace's
// numbers are made with printf and strtod: byte for byte what to_chars writes here, over a table
// of the forms (fixed, scientific, ties) and a seeded sweep of floats and doubles.
TEST(JsonWriter, PrintfShortestTextIsToCharsText) {
    // The argument's own type picks the to_chars overload, so a float must reach this as a float:
    // widened to double, 0.85f would print as 0.8500000238418579.
    auto toChars = [](auto v) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, end);
    };
    const float floats[] = {680.0f, 380.0f, 0.85f, 1e10f, 1e-5f, 123456790.0f, 1e7f, 1234567.0f, 0.001f,
                            -102.400024f, 76.68014f, 3.4e38f, 1.17549435e-38f, 1e-45f, 100.0f, 0.0f};
    for (float f : floats) EXPECT_EQ(gg::shortestByPrintf(f, true), toChars(f)) << toChars(f);
    const double doubles[] = {10.517, 0.1, 1e21, 1e22, 123456789012345680.0, 5e-324, 1.7976931348623157e308, 2.5, 1e-7};
    for (double d : doubles) EXPECT_EQ(gg::shortestByPrintf(d, false), toChars(d)) << toChars(d);
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // One draw serves three checks: its low 32 bits as a float pattern, all 64 as a double
        // pattern, and its remainder as a value of everyday size.
        const uint64_t bits = random();
        float f;
        const uint32_t fbits = uint32_t(bits);
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(gg::shortestByPrintf(f, true), toChars(f));
        }
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(gg::shortestByPrintf(d, false), toChars(d));
        }
        // The remainder runs from 0 to 1999999, giving -1000.000 to 999.999 in steps of 0.001. The
        // cast to a signed type comes before the subtraction, which would otherwise wrap for
        // remainders below 1000000.
        const double scaled = double(int64_t(bits % 2000000) - 1000000) / 1000.0;  // trace-like values
        ASSERT_EQ(gg::shortestByPrintf(float(scaled), true), toChars(float(scaled)));
    }
}

// In these cases each byte that is not part of valid UTF-8 becomes one U+FFFD: the two overlong
// bytes give two, the three surrogate bytes three.
TEST(JsonWriter, StringsStayValidJsonWhateverTheBytes) {
    struct Case {
        std::string in;
        std::string decoded;  // what a JSON reader gets back
    } cases[] = {
        {"plain", "plain"},
        {"quote \" and \\ back", "quote \" and \\ back"},
        {"line\nfeed\ttab\x01", "line\nfeed\ttab\x01"},
        {"Größe é 日本", "Größe é 日本"},
        {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xC3", "cut \xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        std::string text;
        gg::appendJsonString(text, c.in);
        // With exceptions off, malformed text yields a discarded value, which must stop the test
        // before get, since that would throw on it.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << text;
        EXPECT_EQ(j.get<std::string>(), c.decoded) << text;
    }
}

TEST(JsonWriter, NestsObjectsAndArraysWithCommasInPlace) {
    gg::JsonWriter w;
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.integer(1);
    w.number(2.5f);
    // An empty object as the last element checks that closing it returns to the array, and that
    // the next key still gets its comma.
    w.beginObject();
    w.endObject();
    w.endArray();
    w.key("b");
    w.null();
    w.key("c");
    w.boolean(false);
    w.endObject();
    EXPECT_EQ(w.str(), R"({"a":[1,2.5,{}],"b":null,"c":false})");
}

// Without camel, a run of separators becomes one underscore and those at the ends vanish; with it,
// a capital inside the name starts a new word.
TEST(SceneDumpNames, SnakeCaseFromPicturesAndTypes) {
    struct Case {
        const char* in;
        bool camel;
        const char* out;
    } cases[] = {
        {"Loading_Background", false, "loading_background"},
        {"Sound-On", false, "sound_on"},
        {"__Star  Burst__", false, "star_burst"},
        {"Language_title_3_starbloom", false, "language_title_3_starbloom"},
        {"LayerColor", true, "layer_color"},
        {"MenuItem", true, "menu_item"},
        {"Node", true, "node"},
    };
    for (const Case& c : cases) EXPECT_EQ(player::snakeName(c.in, c.camel), c.out) << c.in;
}

}  // namespace
