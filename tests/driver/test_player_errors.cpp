// Every bad option, value, file or script line ends the player with exit code 2 and one clear
// line on standard error; a bad script line names its line, and the lines before it have run.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "ggtest/Driver.h"

namespace {

// Runs the player on bad input and judges it from outside by its exit code, standard error, trace
// and dumps. Tables pair arguments or a script with the expected message, and most runs go through
// ggtest::runGame. Bad options must be refused before the game starts, so the trace stays empty;
// script errors come later, and a dump placed before the bad line shows that the earlier lines
// ran. This helper counts newline characters, so a count of 1 also requires the message to end its
// line.
size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

// Reads in binary so that the bytes compare unchanged. A file that cannot be opened gives an empty
// string, not an error, so a script that vanished fails the comparison with its text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlayerErrors, BadOptionsAndValuesExitWithOneLine) {
    const std::string folder = ggtest::tempPath("folder");
    // The folder must exist, so that the cases using it meet a real folder and not a missing path.
    std::filesystem::create_directories(folder);
    // Several values probe an edge of the parsing. 12x and 10x10x10 begin with something valid, so
    // reading a prefix and ignoring the rest would accept them; 4294967296 is 2^32, one more than
    // 32 bits can hold; 0x100 has the WxH form with a width of 0.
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
        // A store that can only be a folder, where every write would fail.
        {{"--store", folder + "/"}, "--store: '" + folder + "/' names a folder, not a file"},
        {{"--store", "/tmp/new-folder-of-stores/"}, "--store: '/tmp/new-folder-of-stores/' names a folder"},
        {{"--store", folder + "/.."}, "names a folder"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        // The script passed along is valid, so exit code 2 can only come from the arguments under
        // test.
        ggtest::Run run = ggtest::runGame(c.args, "wait 1\n");
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(lineCount(run.err), 1u) << shown << "\n" << run.err;
        // A search and not an equality, because many entries give just the start or the middle of
        // the message.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << "\n" << run.err;
        EXPECT_TRUE(run.trace.empty()) << shown << ": the game must not start";
    }
}

// A file the run writes (the trace, the store and its neighbours) that is one it reads (the
// script) or another it writes is refused up front: the script stays as it was.
TEST(PlayerErrors, AnOutputThatIsAnInputOfTheSameRunIsRefused) {
    const std::string folder = ggtest::tempPath("clashes");
    std::filesystem::create_directories(folder);
    const std::string script = folder + "/script.gg";
    // Differs from script as text but names the same file, so comparing the two strings would not
    // find the clash.
    const std::string scriptAgain = folder + "/../clashes/script.gg";  // the same file by another path
    const std::string backupScript = folder + "/store2.txt.bak";        // a script where a store's backup goes
    const std::string store = folder + "/store.txt";
    const struct {
        std::vector<std::string> args;
        // The message without the program name in front, which the check below adds; some entries
        // stop before its end.
        std::string line;
    } cases[] = {
        {{"--script", script, "--trace", script}, "--trace: '" + script + "' is also the --script of this run, which it would overwrite"},
        {{"--script", script, "--trace", scriptAgain}, "--trace: '" + scriptAgain + "' is also the --script of this run"},
        {{"--script", script, "--store", script}, "--store: '" + script + "' is also the --script of this run"},
        {{"--script", backupScript, "--store", folder + "/store2.txt"}, "--store: '" + backupScript + "' is also the --script"},
        {{"--script", script, "--store", store, "--trace", store + ".bak"}, "--trace: '" + store + ".bak' is also a file of the --store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Both files are written anew for each case, so damage done in one case cannot carry over
        // to the next. The temporary streams close at the end of the statement, before the player
        // starts.
        for (const std::string& f : {script, backupScript}) std::ofstream(f) << "wait 1\n";
        // Not through ggtest::runGame, which would read the trace file named here.
        std::string command = "'" + ggtest::playerPath() + "' --headless --assets '" GG_ASSET_DIR "'";
        // The single quotes keep the shell from splitting or expanding an argument. This holds as
        // long as no argument contains a single quote itself.
        for (const std::string& a : c.args) command += " '" + a + "'";
        // Standard input is empty and standard output is dropped; err.txt is truncated by the
        // redirection, so it holds the messages of this run alone.
        command += " </dev/null >/dev/null 2>'" + folder + "/err.txt'";
        const int status = std::system(command.c_str());
        const std::string err = readAll(folder + "/err.txt");
        // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as
        // 512. WIFEXITED comes first because WEXITSTATUS has a meaning only after a normal exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        EXPECT_EQ(lineCount(err), 1u) << err;
        EXPECT_NE(err.find("glimmerglow: " + c.line), std::string::npos) << err;
        // Opening a script for writing would already have emptied it, so unchanged text shows that
        // the refusal came before the output was opened.
        for (const std::string& f : {script, backupScript}) EXPECT_EQ(readAll(f), "wait 1\n");
    }
}

// The same for the files a script's `dump FILE` and `screenshot FILE` write: the script itself
// and the store are refused, and the script runs no further.
TEST(PlayerErrors, ADumpOrScreenshotOverAFileOfTheRunIsRefused) {
    const std::string script = ggtest::tempPath("own.gg");
    const std::string store = ggtest::tempPath("own-store.txt");
    // Only the first entry spells out the tuple type: the list's element type is deduced from it,
    // and the braced entries after it convert to that type.
    for (const auto& [command, file, what] :
         {std::tuple<std::string, std::string, std::string>{"dump", script, "the --script"},
          {"screenshot", script, "the --script"},
          {"dump", store + ".bak", "a file of the --store"}}) {
        SCOPED_TRACE(command + " " + file);
        // The offending command is the second line, hence script:2 in the message. The text
        // contains the output path, so it differs from case to case and is written again each
        // time.
        const std::string text = "wait 1\n" + command + " " + file + "\nwait 1\n";
        std::ofstream(script) << text;
        const ggtest::Run run = ggtest::runGame({"--script", script, "--store", store}, "");
        EXPECT_EQ(run.exitCode, 2);
        // Equality with the whole of standard error also rules out a second message from the line
        // after the refused one.
        EXPECT_EQ(run.err, "script:2: " + command + ": '" + file + "' is " + what + " of this run, which it would overwrite\n");
        EXPECT_EQ(readAll(script), text);
    }
}

TEST(PlayerErrors, BadScriptLineNamesItsLineAfterTheLinesBeforeRan) {
    // The parent folder does not exist, so opening the file fails with ENOENT, whose system text
    // ends the last expected message.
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
        EXPECT_EQ(run.err, c.says + "\n") << c.script;
        // Asserted, not just expected, because lastDump() below needs a dump to return. In the
        // case with the unwritable file the count is still 1, as the failed dump must leave no
        // record.
        ASSERT_EQ(run.dumps().size(), 1u) << c.script << ": the lines before the bad one run";
        // The dump follows wait 1, so a time of 1.0 shows that the wait had run in full by then.
        EXPECT_EQ(run.lastDump()["t"], 1.0) << c.script;
    }
}

TEST(PlayerErrors, ScriptFromAFileStopsAtTheBadLineToo) {
    const std::string path = ggtest::tempPath("script.txt");
    // The dumps on both sides of the bad line tell where the run stopped: one recorded dump means
    // it ended there, two would mean it went on.
    std::ofstream(path) << "dump\nfly away\ndump\n";
    ggtest::Run run = ggtest::runGame({"--script", path}, "");
    EXPECT_EQ(run.exitCode, 2);
    // The prefix is the word script and not the path of the file, the same as for the scripts
    // handed over directly above.
    EXPECT_EQ(run.err, "script:2: unknown command 'fly'\n");
    EXPECT_EQ(run.dumps().size(), 1u);
}

TEST(PlayerErrors, HelpListsEveryOptionAndCommand) {
    ggtest::Run run = ggtest::runGame({"--help"}, "");
    // Asking for help is no error, so it exits with 0 and the text is looked up in standard
    // output, not standard error.
    EXPECT_EQ(run.exitCode, 0);
    // The words are matched as plain substrings, so the help must spell the argument forms exactly
    // as here, such as drag X1 Y1 X2 Y2 N, but is free in order and layout.
    for (const char* word :
         {"--headless", "--script", "--assets", "--store", "--language", "--host-scale", "--host-scale-after",
          "--host-without", "--host jvm", "--set", "--seed", "--trace", "--window", "--trace-assets", "wait S",
          "frames N", "tap X Y", "drag X1 Y1 X2 Y2 N", "key back", "background", "foreground", "dump [FILE]",
          "screenshot FILE", "monkey N [SEED]", "quit"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
