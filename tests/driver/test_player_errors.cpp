// Every bad option, value, file or script line ends the player with exit code 2 and one clear
// line on standard error; a bad script line names its line, and the lines before it have run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ggtest/Driver.h"

namespace {

// Counts newline characters, so a count of 1 means one line that is properly ended; text without a
// final newline would count one less.
size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

TEST(PlayerErrors, BadOptionsAndValuesExitWithOneLine) {
    // An existing folder given as the script: the path can be found but not read as a file, unlike
    // the /nonexistent case.
    const std::string folder = ggtest::tempPath("folder");
    std::filesystem::create_directories(folder);
    // Each entry breaks one rule. For example, 4294967296 is 2^32, one more than 32 bits can hold,
    // and "=3" has the right KEY=VALUE shape but an empty key. A missing value, as with a lone
    // --seed, is reported differently from a bad one.
    struct Case {
        std::vector<std::string> args;
        std::string says;  // a part of the error line
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed"}, "--seed: missing value"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--seed", "12x"}, "--seed: '12x'"},
        {{"--host-scale", "abc"}, "--host-scale: 'abc' is not a number"},
        {{"--host-scale", "1e7"}, "--host-scale: '1e7' is not a number"},
        {{"--host-scale-after", "-3"}, "--host-scale-after: '-3'"},
        {{"--window", "1080"}, "--window: '1080' is not a size WxH"},
        {{"--window", "0x100"}, "--window: '0x100'"},
        {{"--window", "10x10x10"}, "--window: '10x10x10'"},
        {{"--set", "temp2"}, "--set: 'temp2' is not KEY=VALUE"},
        {{"--set", "temp2=five"}, "--set: 'five' is not a 32-bit integer"},
        {{"--set", "temp2=4294967296"}, "--set: '4294967296' is not a 32-bit integer"},
        {{"--set", "=3"}, "--set: '' cannot be a store key"},
        {{"--language", "deu"}, "--language: 'deu' is not a two-letter"},
        {{"--host", "python"}, "--host: unknown host 'python'"},
        {{"--script", "/nonexistent/script.txt"}, "--script: cannot read /nonexistent/script.txt"},
        {{"--script", folder}, "--script: cannot read " + folder},
        {{"--assets", "/nonexistent/pack"}, "--assets: /nonexistent/pack is not a folder"},
        {{"--trace", "/nonexistent/trace.jsonl"}, "--trace: cannot write /nonexistent/trace.jsonl"},
        {{"--store", "/proc/none/store.txt", "--set", "temp=1"}, "--set: cannot write the store file /proc/none/store.txt"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        // The script passed along is valid, so the arguments under test are what makes the run
        // fail.
        ggtest::Run run = ggtest::runGame(c.args, "wait 1\n");
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(lineCount(run.err), 1u) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << "\n" << run.err;
        // Even the one-second wait would be evidence of a started game, so an empty trace shows
        // that arguments are checked before anything runs.
        EXPECT_TRUE(run.trace.empty()) << shown << ": the game must not start";
    }
}

TEST(PlayerErrors, BadScriptLineNamesItsLineAfterTheLinesBeforeRan) {
    const std::string unwritable = "/nonexistent/dump.json";
    struct Case {
        std::string script;
        std::string says;  // the whole error line
    } cases[] = {
        {"wait 1\ndump\njump 3\n", "script:3: unknown command 'jump'"},
        {"wait 1\ndump\ntap 10\n", "script:3: tap needs 2 arguments (tap X Y), got 1"},
        {"wait 1\ndump\ndrag 1 2 3 4\n", "script:3: drag needs 5 arguments (drag X1 Y1 X2 Y2 N), got 4"},
        {"wait 1\ndump\nbackground now\n", "script:3: background needs 0 arguments (background), got 1"},
        {"# comment\n\nwait 1 # one second\ndump\n  \nwait soon\n", "script:6: wait: 'soon' is not a number of seconds >= 0"},
        {"wait 1\ndump\nwait -2\n", "script:3: wait: '-2' is not a number of seconds >= 0"},
        {"wait 1\ndump\nmove 1e9 5\n", "script:3: move: 1e9 is out of range"},
        {"wait 1\ndump\nframes 2.5\n", "script:3: frames: '2.5' is not a whole number >= 0"},
        {"wait 1\ndump\nkey menu\n", "script:3: key: 'menu' is neither 'back' nor a key code >= 0"},
        {"wait 1\ndump\ndump " + unwritable + "\n", "script:3: dump: cannot write " + unwritable + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        ggtest::Run run = ggtest::runGame({}, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        // The whole error text is compared, final newline included, so any further output fails
        // the test as well.
        EXPECT_EQ(run.err, c.says + "\n") << c.script;
        // Exactly one: the bad line adds no dump of its own, not even in the last case, where the
        // bad line is itself a dump to a file. This is an ASSERT because lastDump() below needs a
        // dump to read.
        ASSERT_EQ(run.dumps().size(), 1u) << c.script << ": the lines before the bad one run";
        // The clock stands at exactly 1 s, so the wait ran in full and the bad line moved no time.
        EXPECT_EQ(run.lastDump()["t"], 1.0) << c.script;
    }
}

TEST(PlayerErrors, ScriptFromAFileStopsAtTheBadLineToo) {
    const std::string path = ggtest::tempPath("script.txt");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the player opens it. The dump after the bad line would show up as a second dump if
    // the player carried on.
    std::ofstream(path) << "dump\nfly away\ndump\n";
    ggtest::Run run = ggtest::runGame({"--script", path}, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "script:2: unknown command 'fly'\n");
    EXPECT_EQ(run.dumps().size(), 1u);
}

TEST(PlayerErrors, HelpListsEveryOptionAndCommand) {
    ggtest::Run run = ggtest::runGame({"--help"}, "");
    EXPECT_EQ(run.exitCode, 0);
    // The words are searched as substrings of standard output. A bare "--host" would also be found
    // inside "--host-scale", so that entry carries its value "jvm".
    for (const char* word :
         {"--headless", "--script", "--assets", "--store", "--language", "--host-scale", "--host-scale-after",
          "--host-without", "--host jvm", "--set", "--seed", "--trace", "--window", "--trace-assets", "wait S",
          "frames N", "tap X Y", "drag X1 Y1 X2 Y2 N", "key back", "background", "foreground", "dump [FILE]",
          "screenshot FILE", "monkey N [SEED]", "quit"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
