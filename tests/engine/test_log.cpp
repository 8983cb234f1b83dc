// The printf-style debug log: formatting of any length, trace events and the console.

#include <gtest/gtest.h>

#include "gg/Log.h"
#include "service_test_support.h"

namespace {

// Checks how a formatted line travels from Log to its two outputs, the trace and an optional
// console callback. The rig wires a log to a trace and the trace to a recording sink, so a test
// prints a line and then reads the event it left. Members are built in the order sink, trace, log
// and destroyed in reverse, so the log never outlives its trace. Console tests also collect the
// callback's arguments in a vector and compare whole lines.
struct LogRig {
    LogRig() { trace.setSink(&sink); }
    ggtest::RecordingSink sink;
    gg::Trace trace;
    gg::Log log{trace};
};

TEST(Log, FormatsWithPrintfRulesIntoTraceEvents) {
    LogRig rig;
    rig.log.print(gg::LogPriority::Debug, "main", "ID%d %s %.2f %%", 3, "x", 0.125);
    rig.log.print(gg::LogPriority::Info, "main", "%s", "");
    ASSERT_EQ(rig.sink.events.size(), 2u);
    EXPECT_EQ(rig.sink.events[0].ev, "log");
    EXPECT_EQ(ggtest::text(rig.sink.events[0], "tag"), "main");
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the tie goes to the even
    // digit, giving 0.12.
    EXPECT_EQ(ggtest::text(rig.sink.events[0], "text"), "ID3 x 0.12 %");
    EXPECT_EQ(ggtest::text(rig.sink.events[1], "text"), "");
}

TEST(Log, LongLinesAreKeptWhole) {
    LogRig rig;
    // The brackets add two characters, so 254 to 257 make texts of 256 to 259, around a likely
    // buffer size; the closing bracket shows that no tail was cut.
    for (size_t n : {254u, 255u, 256u, 257u, 100000u}) {
        const std::string body(n, 'a');
        rig.log.print(gg::LogPriority::Debug, "t", "[%s]", body.c_str());
        EXPECT_EQ(ggtest::text(rig.sink.events.back(), "text"), "[" + body + "]") << n;
    }
}

TEST(Log, TheConsoleGetsPriorityTagAndText) {
    LogRig rig;
    std::vector<std::string> lines;
    rig.log.setConsole([&](gg::LogPriority p, std::string_view tag, std::string_view text) {
        lines.push_back(std::to_string(int(p)) + " " + std::string(tag) + ": " + std::string(text));
    });
    rig.log.print(gg::LogPriority::Warn, "engine", "n=%d", 7);
    // write takes its text as it is: the lone % would be a broken conversion in print.
    rig.log.write(gg::LogPriority::Error, "x", "plain % text");
    EXPECT_EQ(lines, (std::vector<std::string>{"5 engine: n=7", "6 x: plain % text"}));
    EXPECT_EQ(rig.sink.events.size(), 2u);
}

// A line quoting outside bytes (a crafted file's chunk type, a name in bad UTF-8) reaches the
// trace and the terminal escaped: no terminal sequence, no invalid UTF-8.
TEST(Log, BytesOutsidePrintableUtf8AreEscapedInTraceAndConsole) {
    LogRig rig;
    std::vector<std::string> lines;
    rig.log.setConsole([&](gg::LogPriority, std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + ": " + std::string(text));
    });
    // The literal is split after \xff because a hex escape takes as many hex digits as follow, and
    // the d would join it.
    rig.log.print(gg::LogPriority::Warn, "engine", "cannot load '%s': %s", "b\xff" "d.png", "\x1b]0;x\x07 PNG chunk not known");
    rig.log.write(gg::LogPriority::Warn, "t\x1b", "fine: \xc3\xbc");
    const std::string escaped = "cannot load 'b\\xffd.png': \\x1b]0;x\\x07 PNG chunk not known";
    EXPECT_EQ(ggtest::text(rig.sink.events.at(0), "text"), escaped);
    EXPECT_EQ(ggtest::text(rig.sink.events.at(1), "tag"), "t\\x1b");
    // The two bytes c3 bc are valid UTF-8 for one letter, so they pass unescaped, while the escape
    // byte in the tag does not.
    EXPECT_EQ(lines, (std::vector<std::string>{"engine: " + escaped, "t\\x1b: fine: \xc3\xbc"}));
}

// A console that takes warnings only, and no trace: quieter lines go nowhere; the trace, once
// set, still gets every line.
TEST(Log, AConsoleTakesLinesFromItsLeastPriorityOn) {
    gg::Trace trace;
    gg::Log log(trace);
    std::vector<std::string> lines;
    log.setConsole([&](gg::LogPriority, std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + ": " + std::string(text));
    }, gg::LogPriority::Warn);
    log.print(gg::LogPriority::Debug, "game", "scale %f", 1.0);
    log.write(gg::LogPriority::Info, "game", "info");
    // The limit is inclusive: Warn itself still reaches this console.
    log.print(gg::LogPriority::Warn, "engine", "n=%d", 7);
    log.write(gg::LogPriority::Error, "x", "broken");
    EXPECT_EQ(lines, (std::vector<std::string>{"engine: n=7", "x: broken"}));

    LogRig rig;
    rig.log.setConsole([](gg::LogPriority, std::string_view, std::string_view) {}, gg::LogPriority::Error);
    rig.log.print(gg::LogPriority::Debug, "game", "scale %.1f", 1.0);
    ASSERT_EQ(rig.sink.events.size(), 1u);
    EXPECT_EQ(ggtest::text(rig.sink.events.back(), "text"), "scale 1.0");
}

}  // namespace
