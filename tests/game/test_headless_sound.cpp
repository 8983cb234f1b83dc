// Headless runs report a sound file that is missing, empty or no regular file with the line the
// window writes for it, once per file, and trace the sound calls as always.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"

namespace {

using gametest::partialPack;

TEST(HeadlessSound, MissingEmptyOrIrregularSoundFilesAreLoggedOncePerFile) {
    const std::string pack = partialPack("pack", {"play_btn.mp3", "gala_mainsound.mp3"});
    std::ofstream(pack + "/gala_mainsound.mp3").flush();  // the music: an empty file
    // Play twice (two sounds of a missing file), then the title menu again and the same again.
    ggtest::Run run = ggtest::runGame({"--assets", pack}, "wait 10.5\ntap 680 380\nwait 2\nkey back\nwait 1\ntap 680 380\nwait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.countLog("cannot play sound '" + pack + "/play_btn.mp3': no such file"), 1u);
    EXPECT_EQ(run.countLog("cannot play music '" + pack + "/gala_mainsound.mp3': empty file"), 1u);
    size_t soundLines = 0;
    for (const nlohmann::json& e : run.events("log"))
        if (e["text"].get<std::string>().rfind("cannot play ", 0) == 0) {
            EXPECT_EQ(e["tag"], "headless");
            ++soundLines;
        }
    EXPECT_EQ(soundLines, 2u);
    EXPECT_GE(gametest::sounds(run).size(), 2u) << "the calls are still traced";
    EXPECT_EQ(gametest::sounds(run).front(), "play_btn.mp3");

    // A FIFO where the play sound belongs is refused without waiting on it.
    ASSERT_EQ(::mkfifo((pack + "/play_btn.mp3").c_str(), 0644), 0);
    ggtest::Run fifo = ggtest::runGame({"--assets", pack}, "wait 10.5\ntap 680 380\nwait 1\n");
    ASSERT_EQ(fifo.exitCode, 0) << fifo.err;
    EXPECT_EQ(fifo.countLog("cannot play sound '" + pack + "/play_btn.mp3': not a regular file"), 1u);
}

TEST(HeadlessSound, TheFullPackPlaysWithoutASoundLine) {
    ggtest::Run run = ggtest::runGame({}, "wait 10.5\ntap 680 380\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& line : run.logs()) EXPECT_NE(line.rfind("cannot play ", 0), 0u) << line;
    EXPECT_FALSE(gametest::sounds(run).empty());
}

}  // namespace
