// Files and script lines that could stall, exhaust or garble the player: FIFOs, devices, huge
// and sparse files, endless lines, absurd counts, control characters. Each ends with one
// printable error line and exit code 2, before the game starts where it is a file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ggtest/Driver.h"

namespace {

// Counts newline characters, so text after the last newline adds nothing.
size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

/// A FIFO nobody writes to: opening it blocking would wait for ever.
std::string makeFifo(const std::string& name) {
    const std::string path = ggtest::tempPath(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

/// A sparse file of `bytes` (no disk blocks taken).
std::string makeSparse(const std::string& name, off_t bytes) {
    const std::string path = ggtest::tempPath(name);
    // The file has to exist before truncate can grow it. One byte is written and the rest up to
    // the wanted size is a hole.
    std::ofstream(path).put('x');
    EXPECT_EQ(::truncate(path.c_str(), bytes), 0);
    return path;
}

// Each case pairs the arguments with the complete error line. The script on standard input would
// produce trace events if the game ran, so an empty trace shows that the refusal came first.
TEST(HostileInput, FilesThatAreNoRegularFileOrTooLargeAreRefusedBeforeTheGameStarts) {
    const std::string fifo = makeFifo("script.fifo");
    const std::string storeFifo = makeFifo("store.fifo");
    // The cast comes before the shift because 20 << 30 does not fit in an int.
    const std::string huge = makeSparse("huge.gg", off_t(20) << 30);  // 20 GiB
    // 16777217 bytes, the smallest size that must be refused; the test after this one covers the
    // largest size that is accepted.
    const std::string justOver = makeSparse("over.gg", (off_t(16) << 20) + 1);
    // Stores have a lower limit than scripts, 1 MiB instead of 16, so the message differs.
    const std::string hugeStore = makeSparse("store.txt", off_t(20) << 30);
    struct Case {
        std::vector<std::string> args;
        std::string says;  // the whole error line
    } cases[] = {
        {{"--script", fifo}, "glimmerglow: --script: cannot read " + fifo + ": is not a regular file"},
        {{"--script", "/dev/zero"}, "glimmerglow: --script: cannot read /dev/zero: is not a regular file"},
        {{"--script", huge}, "glimmerglow: --script: cannot read " + huge + ": is larger than 16 MiB"},
        {{"--script", justOver}, "glimmerglow: --script: cannot read " + justOver + ": is larger than 16 MiB"},
        {{"--store", storeFifo}, "glimmerglow: --store: " + storeFifo + " is not a regular file"},
        {{"--store", "/dev/null", "--set", "temp=1"}, "glimmerglow: --store: /dev/null is not a regular file"},
        {{"--store", hugeStore, "--set", "temp=1"},
         "glimmerglow: --set: cannot read the store file " + hugeStore + ": is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        ggtest::Run run = ggtest::runGame(c.args, "wait 1\n");
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_EQ(run.err, c.says + "\n");
        EXPECT_TRUE(run.trace.empty()) << c.says << ": the game must not start";
    }
}

// The limit is inclusive: 16777216 bytes still run.
TEST(HostileInput, ScriptOfExactlySixteenMiBIsRead) {
    const std::string path = ggtest::tempPath("big.gg");
    std::string text = "dump\n";
    // Pads the 5 bytes of the dump line with 16777211 '#' characters, so the file ends inside a
    // comment without a newline. The single dump proves that the command ahead of it was read and
    // run.
    text.resize(size_t(16) << 20, '#');  // one long comment to the limit
    std::ofstream(path, std::ios::binary) << text;
    ggtest::Run run = ggtest::runGame({"--script", path}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.dumps().size(), 1u);
}

// Most cases sit just past a bound: 24 hours are 86400 s, which at 60 frames a second makes
// 5184000 frames. The 1e9 and 1000000000000000 cases check that far larger values get the same
// message, quoting the number as it was typed.
TEST(HostileInput, CountsBeyondTheirBoundAreBadLines) {
    struct Case {
        std::string line;
        std::string says;  // the whole error line
    } cases[] = {
        {"wait 1e9", "script:2: wait: 1e9 seconds is more than 24 hours of game time (86400 s)"},
        {"wait 86400.01", "script:2: wait: 86400.01 seconds is more than 24 hours of game time (86400 s)"},
        {"frames 5184001", "script:2: frames: 5184001 is more than 5184000 frames (24 hours of game time)"},
        {"monkey 10000001", "script:2: monkey: 10000001 is more than 10000000 events"},
        {"monkey 1000000000000000 3", "script:2: monkey: 1000000000000000 is more than 10000000 events"},
        {"drag 1 2 3 4 1000001", "script:2: drag: 1000001 is more than 1000000 moves"},
    };
    for (const Case& c : cases) {
        // The bad line is the second of three, hence script:2 in the messages. The dump before it
        // runs and the one after it must not, which leaves exactly one.
        ggtest::Run run = ggtest::runGame({}, "dump\n" + c.line + "\ndump\n");
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.err, c.says + "\n");
        EXPECT_EQ(run.dumps().size(), 1u) << c.line << ": the line before ran, none after";
    }
}

// Input is quoted in the message with control bytes spelled out, so ESC becomes the four
// characters \x1b and a terminal does not act on it. Quoted words stop after 200 characters,
// followed by three dots, so 10485760 characters of input still give a short line.
TEST(HostileInput, MessagesEscapeControlCharactersAndCutLongInput) {
    const std::string longWord(10 << 20, 'x');  // 10 MB
    struct Case {
        std::string script;
        std::string says;  // the whole error line
    } cases[] = {
        {"jump\x1b[2J\x07\x7f\n", "script:1: unknown command 'jump\\x1b[2J\\x07\\x7f'"},
        {"wait 1\x01\n", "script:1: wait: '1\\x01' is not a number of seconds >= 0"},
        {longWord + "\n", "script:1: unknown command '" + std::string(200, 'x') + "...'"},
        {"tap 5 " + longWord + "\n", "script:1: tap: '" + std::string(200, 'x') + "...' is not a number"},
        {"dump /nonexistent/\x1b]0;title\x07.json\n",
         "script:1: dump: cannot write /nonexistent/\\x1b]0;title\\x07.json: No such file or directory"},
    };
    for (const Case& c : cases) {
        ggtest::Run run = ggtest::runGame({}, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_EQ(run.err, c.says + "\n");
    }
    // Option values too.
    ggtest::Run run = ggtest::runGame({"--language", "d\ne"}, "");
    EXPECT_EQ(run.exitCode, 2);
    // The newline inside the value is printed as a backslash and an n, which keeps the message on
    // one line.
    EXPECT_EQ(run.err, "glimmerglow: --language: 'd\\ne' is not a two-letter language code (e.g. de)\n");
}

TEST(HostileInput, EndlessLineOnStandardInputIsCutAndRefused) {
    // 17 MiB without a newline: read in bounded memory and refused as one bad line.
    ggtest::Run run = ggtest::runGame({}, "dump\n" + std::string(17 << 20, 'w'));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "script:2: the line is longer than 16 MiB\n");
    EXPECT_EQ(run.dumps().size(), 1u);
    EXPECT_EQ(lineCount(run.err), 1u);
}

}  // namespace
