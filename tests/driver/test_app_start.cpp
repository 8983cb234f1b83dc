// The game's start through the driver: first-run markers, --set, sound at launch.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ggtest/Driver.h"

namespace {

/// The store events of a run as "set KEY VALUE" / "flush".
std::vector<std::string> storeWrites(const ggtest::Run& run) {
    std::vector<std::string> writes;
    for (const nlohmann::json& line : run.trace) {
        if (line["ev"] == "store_set")
            writes.push_back("set " + line["key"].get<std::string>() + " " + std::to_string(line["value"].get<int>()));
        else if (line["ev"] == "store_flush")
            writes.push_back("flush");
    }
    return writes;
}

// Both runs share one store file. The first finds neither marker and flushes after each write, so
// the order of the four entries matters. The second finds both at 1 and must leave the store
// untouched.
TEST(AppStart, FirstStartWritesBothMarkersAndASecondStartNothing) {
    const std::string store = ggtest::tempPath("store.txt");
    ggtest::Run first = ggtest::runGame({"--store", store}, "wait 0.5\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(storeWrites(first), (std::vector<std::string>{"set temp2 1", "flush", "set temp 1", "flush"}));

    ggtest::Run second = ggtest::runGame({"--store", store}, "wait 0.5\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(storeWrites(second).empty());
    EXPECT_EQ(second.lastDump()["store"], nlohmann::json::parse(R"({"temp":1,"temp2":1})"));
}

TEST(AppStart, SetValuesAreStoredBeforeTheStartWithoutShowingInTheTrace) {
    const std::string store = ggtest::tempPath("store.txt");
    // This run only creates the markers, so that in the next one temp is already 1 and temp2 alone
    // differs from what the start expects.
    ASSERT_EQ(ggtest::runGame({"--store", store}, "").exitCode, 0);

    ggtest::Run run = ggtest::runGame({"--store", store, "--set", "temp2=5", "--set", "extra=-7"}, "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The start puts temp2 back from 5 to 1 and leaves temp alone, so one write and one flush
    // appear. The --set values themselves give no event, and extra=-7 shows up only in the dump.
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"set temp2 1", "flush"}));
    EXPECT_EQ(run.lastDump()["store"], nlohmann::json::parse(R"({"extra":-7,"temp":1,"temp2":1})"));
}

// A hand-edited store: the game keeps it aside and reads the backup; --set values go over the
// backup's, and the language chosen earlier survives both.
TEST(AppStart, ADamagedStoreIsKeptAsideAndTheBackupReadAlsoWithSetValues) {
    const std::string store = ggtest::tempPath("store.txt");
    // Leaves set_language=7 in the store and in its backup. The 7 in the later dump can only come
    // from the backup, because the edited file says 8.
    ASSERT_EQ(ggtest::runGame({"--store", store, "--set", "set_language=7"}, "").exitCode, 0);
    std::string text;
    {
        std::ifstream in(store);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Both strings have 14 characters, so only the digit changes and the file keeps its length.
    // Were the entry absent, find would give npos and replace would throw, failing the test here.
    const std::string edited = text.replace(text.find("set_language=7"), 14, "set_language=8");
    // The temporary stream closes at the end of the statement, so the edit is on disk before the
    // player starts.
    std::ofstream(store) << edited;

    ggtest::Run run = ggtest::runGame({"--store", store, "--set", "extra=2"}, "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.lastDump()["store"], nlohmann::json::parse(R"({"extra":2,"set_language":7,"temp":1,"temp2":1})"));
    EXPECT_EQ(run.logs().at(0), "store file '" + store + "' is damaged; set aside as '" + store + ".damaged-1'");
    EXPECT_EQ(run.logs().at(1), "store file '" + store + "': read the backup '" + store + ".bak'");
    std::ifstream kept(store + ".damaged-1");
    // The file set aside must hold the edited text byte for byte, not a repaired copy.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), edited);
}

TEST(AppStart, MusicAndVolumesAtLaunchBeforeTheFirstScene) {
    ggtest::Run run = ggtest::runGame({}, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> order;
    for (const nlohmann::json& line : run.trace) {
        const std::string ev = line["ev"];
        // These kinds are left out of the order check; every other event must fall on frame 0 at
        // time 0, since the empty script lets no time pass.
        if (ev == "log" || ev == "host" || ev == "input") continue;
        EXPECT_EQ(line["f"], 0) << line;
        EXPECT_EQ(line["t"], 0.0) << line;
        order.push_back(ev);
    }
    // Guards the iterator arithmetic below: three sound events and at least the scene after them.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"music", "volume", "volume"}));
    EXPECT_EQ(order.back(), "scene");

    std::vector<nlohmann::json> music = run.events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["file"], "gala_mainsound.mp3");
    EXPECT_EQ(music[0]["loop"], true);
    std::vector<nlohmann::json> volumes = run.events("volume");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]["which"], "music");
    EXPECT_EQ(volumes[0]["v"], 0.5);
    EXPECT_EQ(volumes[1]["which"], "sfx");
    EXPECT_EQ(volumes[1]["v"], 1.0);
}

TEST(AppStart, HostAnswersFollowTheHostOptionsOnTheDriversClock) {
    // The loading screen polls the host every frame from its fifth second while the answer is 1.0.
    ggtest::Run run = ggtest::runGame({"--host-scale", "0.85", "--host-scale-after", "6"}, "wait 8\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t before = 0, after = 0;
    double firstOther = -1;
    for (const nlohmann::json& line : run.events("host")) {
        if (line["method"] != "getScaleLevel" || !line.contains("result")) continue;
        // Compared as float, because 0.85 parsed as a double is not equal to 0.85f.
        const float result = line["result"].get<float>();
        if (line["t"].get<double>() < 6.0) {
            EXPECT_EQ(result, 1.0f) << line;
            ++before;
        } else {
            EXPECT_EQ(result, 0.85f) << line;
            // The post-increment makes this true only for the first answer from 6 s on, so
            // firstOther keeps that frame's time.
            if (after++ == 0) firstOther = line["t"].get<double>();
        }
    }
    // Without an answer of 1.0 between the fifth and the sixth second, the switch at 6 s would
    // prove nothing.
    EXPECT_GT(before, 0u);
    EXPECT_EQ(after, 1u) << "polling ends with the first other answer";
    EXPECT_EQ(firstOther, 6.0) << "the first frame at 6 s of game time";
    EXPECT_EQ(run.lastDump()["globals"]["scale_view"].get<float>(), 0.85f);

    // With the method removed, the back key still causes the look-up, traced as not found, and the
    // player ends normally.
    ggtest::Run without = ggtest::runGame({"--host-without", "extiDialog"}, "key back\n");
    ASSERT_EQ(without.exitCode, 0) << without.err;
    std::vector<nlohmann::json> exits;
    for (const nlohmann::json& line : without.events("host"))
        if (line["method"] == "extiDialog") exits.push_back(line);
    ASSERT_EQ(exits.size(), 1u) << "the loading screen's back key asks for the exit dialog";
    EXPECT_EQ(exits[0]["found"], false);
}

}  // namespace
