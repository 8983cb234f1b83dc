// Script commands on the virtual clock: how many frames each runs, what its input lines say,
// the trace's line format, and that runs repeat byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "ggtest/Driver.h"
#include "gg/Image.h"

namespace {

/// Whether a line starts {"t":SECONDS.MMM,"f":FRAMES,"ev":"kind" and goes on with a field or ends.
bool hasTraceHead(const std::string& line) {
    // The read position shared by both helpers below. It moves past a literal only when that
    // matched, so it never goes beyond the end of the line, where compare() would throw.
    size_t i = 0;
    auto literal = [&](std::string_view text) {
        if (line.compare(i, text.size(), text) != 0) return false;
        i += text.size();
        return true;
    };
    // Takes every digit it finds, then checks the count: 0 asks for at least one digit, any other
    // value for exactly that many. With 3, "300" passes, while "30" and "3000" fail.
    auto digits = [&](size_t exactly) {
        size_t start = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
        return exactly ? i - start == exactly : i > start;
    };
    if (!literal(R"({"t":)") || !digits(0) || !literal(".") || !digits(3) || !literal(R"(,"f":)") || !digits(0) ||
        !literal(R"(,"ev":")"))
        return false;
    // The kind is one or more lower-case letters or underscores. After its closing quote there
    // must be a comma or a brace, so a line cut off there is refused.
    size_t start = i;
    while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || line[i] == '_')) ++i;
    return i > start && literal("\"") && i < line.size() && (line[i] == ',' || line[i] == '}');
}

TEST(ScriptCommands, EachCommandRunsItsFramesOnTheVirtualClock) {
    ggtest::Run run = ggtest::runGame({},
                                      "dump\n"
                                      "frames 3\ndump\n"
                                      "wait 0.5\ndump\n"
                                      "wait 0.0083\ndump\n"   // rounds to no frame
                                      "wait 0.009\ndump\n"    // rounds to one frame
                                      "tap 5 5\ndump\n"
                                      "drag 10 10 100 200 4\ndump\n"
                                      "key back\ndump\n"
                                      "down 1 2\nmove 3 4\nup 5 6\ndump\n"
                                      "quit\nframes 100\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Running totals at 60 frames a second. 3 frames give 3, and 0.5 s adds 30 for 33. 0.0083 s is
    // 0.498 of a frame and adds none; 0.009 s is 0.54 and adds one, 34. The tap takes 2 (36), the
    // drag 6 for down, 4 moves and up (42), the key 1 (43), and down, move and up one each (46).
    // The dump after quit has no entry.
    const int expectedFrames[] = {0, 3, 33, 33, 34, 36, 42, 43, 46};
    std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(expectedFrames)) << "nothing runs after quit";
    for (size_t i = 0; i < dumps.size(); ++i) {
        EXPECT_EQ(dumps[i]["f"], expectedFrames[i]) << "dump " << i;
        // The clock is written in whole milliseconds: 34 frames are 566.67 ms, so "t" is 0.567.
        EXPECT_EQ(dumps[i]["t"].get<double>(), std::round(expectedFrames[i] * 1000.0 / 60.0) / 1000.0) << "dump " << i;
    }

    // The drag from (10, 10) to (100, 200) in 4 moves advances by 22.5 and 47.5 each time. The
    // last move reaches the end point and the up repeats it. The first touch is in frame 35
    // because the dump before the tap stood at 34.
    struct Touch {
        const char* phase;
        float x, y;
        int f;
    } touches[] = {
        {"down", 5, 5, 35}, {"up", 5, 5, 36},
        {"down", 10, 10, 37}, {"move", 32.5f, 57.5f, 38}, {"move", 55, 105, 39}, {"move", 77.5f, 152.5f, 40},
        {"move", 100, 200, 41}, {"up", 100, 200, 42},
        {"down", 1, 2, 44}, {"move", 3, 4, 45}, {"up", 5, 6, 46},
    };
    std::vector<nlohmann::json> lines = run.events("touch");
    ASSERT_EQ(lines.size(), std::size(touches));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["phase"], touches[i].phase) << i;
        // Exact comparison works because these coordinates are whole or half numbers, which a
        // float holds without rounding.
        EXPECT_EQ(lines[i]["x"].get<float>(), touches[i].x) << i;
        EXPECT_EQ(lines[i]["y"].get<float>(), touches[i].y) << i;
        EXPECT_EQ(lines[i]["f"], touches[i].f) << i << ": written in the frame that delivers it";
        EXPECT_TRUE(lines[i]["delivered"].is_boolean()) << i;
    }
    std::vector<nlohmann::json> keys = run.events("key");
    ASSERT_EQ(keys.size(), 1u);
    // The name "back" in the script is reported as key code 6.
    EXPECT_EQ(keys[0]["code"], 6);
    EXPECT_EQ(keys[0]["f"], 43);
}

TEST(ScriptCommands, EveryTraceLineStartsWithClockFramesAndKind) {
    ggtest::Run run = ggtest::runGame({}, "wait 2\ntap 384 512\nkey back\nwait 1.25\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.traceText);
    std::string line;
    size_t n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_TRUE(hasTraceHead(line)) << line;
    }
    // The raw lines and the parsed events match in number, so no line was dropped on parsing.
    EXPECT_EQ(n, run.trace.size());
    EXPECT_GT(n, 5u);
    // 120 frames of waiting, 2 for the tap, 1 for the key and 75 more of waiting make 198, and
    // 198/60 is 3.300 s. The padded zeros are part of the format, so the text is searched and not
    // a parsed number.
    EXPECT_NE(run.traceText.find(R"({"t":3.300,"f":198,"ev":"dump",)"), std::string::npos);
}

TEST(ScriptCommands, SameScriptAndSeedGiveTheSameTraceByteForByte) {
    // Covers the monkey both without a seed of its own (monkey 40) and with one (monkey 20 99).
    const std::string script =
        "wait 16\ntap 680 380\nwait 1.5\ndrag 100 100 600 900 7\nkey back\nwait 0.3\n"
        "monkey 40\nwait 2\ndump\nmonkey 20 99\ndump\n";
    ggtest::Run first = ggtest::runGame({}, script);
    ggtest::Run second = ggtest::runGame({}, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Makes sure the equality below compares runs with plenty of input and not two nearly empty
    // traces.
    EXPECT_GT(first.events("touch").size(), 40u);
    EXPECT_EQ(first.traceText, second.traceText);

    // The monkey's own seed changes what it does.
    ggtest::Run other = ggtest::runGame({}, "monkey 20 7\n");
    ggtest::Run same = ggtest::runGame({}, "monkey 20 7\n");
    ggtest::Run seeded = ggtest::runGame({}, "monkey 20 8\n");
    EXPECT_EQ(other.traceText, same.traceText);
    // Only the touch events are compared, so the difference must lie in the input the monkey made.
    EXPECT_NE(other.events("touch"), seeded.events("touch"));
}

TEST(ScriptCommands, AssetEventsOnlyWhenAsked) {
    ggtest::Run plain = ggtest::runGame({}, "wait 1\n");
    ggtest::Run traced = ggtest::runGame({"--trace-assets"}, "wait 1\n");
    EXPECT_TRUE(plain.events("asset").empty());
    EXPECT_FALSE(traced.events("asset").empty());
}

TEST(ScriptCommands, ScreenshotWritesADesignSizePictureOrSaysWhyNot) {
    const std::string shot = ggtest::tempPath("shot.png");
    ggtest::Run run = ggtest::runGame({}, "wait 1\nscreenshot " + shot + "\n");
#ifdef GG_HAVE_OFFSCREEN
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The picture is read back from disk, which checks that the file is a PNG that can be loaded
    // as well as its size.
    std::optional<gg::Image> image = gg::Image::loadPng(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 768);
    EXPECT_EQ(image->height, 1024);
#else
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "script:2: screenshot: offscreen rendering unavailable\n");
#endif
}

}  // namespace
