// Output files (screenshot FILE, dump FILE) are written whole or not at all: a write that fails
// leaves what was there before, and a path that is no regular file is not replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ggtest/Driver.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Limited {
    int exitCode;
    std::string err;
};

/// Plays `script` with files limited to 4 KiB each (ulimit -f, the signal SIGXFSZ left as it
/// comes: the player itself must not die of it, writes beyond fail with EFBIG as on a full
/// disk); the trace goes to /dev/null, which the limit does not touch.
Limited playWithSmallFileLimit(const std::string& script) {
    const std::string scriptPath = ggtest::tempPath("script.gg");
    const std::string errPath = ggtest::tempPath("err.txt");
    std::ofstream(scriptPath) << script;
    const std::string command = "trap - XFSZ; ulimit -f 4; exec '" + ggtest::playerPath() + "' --headless --seed 1 --assets '" +
                                GG_ASSET_DIR + "' --store '" + ggtest::tempPath("store.txt") + "' --script '" + scriptPath +
                                "' 2>'" + errPath + "' >/dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(errPath)};
}

TEST(OutputFiles, FailedWriteLeavesWhatWasThere) {
    const std::string shot = ggtest::tempPath("shot.png");
    const std::string dump = ggtest::tempPath("dump.json");
    std::ofstream(shot) << "the picture of an earlier run";
    std::ofstream(dump) << "the dump of an earlier run";
#ifdef GG_HAVE_OFFSCREEN
    {
        Limited run = playWithSmallFileLimit("wait 10.5\nscreenshot " + shot + "\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "script:2: screenshot: cannot write " + shot + ": File too large\n");
        EXPECT_EQ(readAll(shot), "the picture of an earlier run");
    }
#endif
    Limited run = playWithSmallFileLimit("wait 10.5\ndump " + dump + "\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "script:2: dump: cannot write " + dump + ": File too large\n");
    EXPECT_EQ(readAll(dump), "the dump of an earlier run");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dump).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "a temporary file is left: " << entry.path();
}

TEST(OutputFiles, PathThatIsNoRegularFileIsNotReplaced) {
    const std::string folder = ggtest::tempPath("folder");
    std::filesystem::create_directories(folder);
    const std::string fifo = ggtest::tempPath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder, fifo}) {
        ggtest::Run run = ggtest::runGame({}, "dump " + path + "\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "script:1: dump: cannot write " + path + ": not a regular file\n");
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(OutputFiles, WriteThroughALinkReplacesTheFileItNames) {
    const std::string real = ggtest::tempPath("real.json");
    const std::string link = ggtest::tempPath("link.json");
    std::ofstream(real) << "old";
    std::filesystem::create_symlink(real, link);
    ggtest::Run run = ggtest::runGame({}, "wait 1\ndump " + link + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ggtest::readJsonFile(real)["t"], 1.0);
}

}  // namespace
