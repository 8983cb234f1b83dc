// The driver's JSON text: numbers and strings must read back exactly and stay valid JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "gg/trace/JsonWriter.h"
#include "SceneDump.h"

namespace {

// Infinity and NaN become null because JSON has no numbers for them. Negative zero is written as 0
// and still passes the read-back check, since -0.0f == 0.0f.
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
        if (std::isfinite(c.v)) {
            EXPECT_EQ(nlohmann::json::parse(gg::formatFloat(c.v)).get<float>(), c.v);
        }
    }
    EXPECT_EQ(gg::formatSeconds(10.0), "10.000");
    // 61/60 is 1.01666..., rounded to three decimals rather than cut.
    EXPECT_EQ(gg::formatSeconds(61.0 / 60.0), "1.017");
}

// Bytes that are not valid UTF-8 come back as U+FFFD, one for each offending byte: a lone C3 gives
// one, the overlong pair C0 AF two, the encoded surrogate ED A0 80 three.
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
        // The false turns exceptions off, so bad text yields a discarded value and the assertion
        // below can print it.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << text;
        EXPECT_EQ(j.get<std::string>(), c.decoded) << text;
    }
}

// The empty object inside the array checks that a nested value gets a comma before it and none
// within.
TEST(JsonWriter, NestsObjectsAndArraysWithCommasInPlace) {
    gg::JsonWriter w;
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.integer(1);
    w.number(2.5f);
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

// With camel set, an inner capital starts a new word, so LayerColor becomes layer_color. Without
// it, a run of separators becomes one underscore and those at the ends vanish, so "__Star
// Burst__" gives star_burst.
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
