// The game's start through the driver: first-run markers, --set, sound at launch.

#include <gtest/gtest.h>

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
    ASSERT_EQ(ggtest::runGame({"--store", store}, "").exitCode, 0);

    ggtest::Run run = ggtest::runGame({"--store", store, "--set", "temp2=5", "--set", "extra=-7"}, "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"set temp2 1", "flush"}));
    EXPECT_EQ(run.lastDump()["store"], nlohmann::json::parse(R"({"extra":-7,"temp":1,"temp2":1})"));
}

TEST(AppStart, MusicAndVolumesAtLaunchBeforeTheFirstScene) {
    ggtest::Run run = ggtest::runGame({}, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> order;
    for (const nlohmann::json& line : run.trace) {
        const std::string ev = line["ev"];
        if (ev == "log" || ev == "host" || ev == "input") continue;
        EXPECT_EQ(line["f"], 0) << line;
        EXPECT_EQ(line["t"], 0.0) << line;
        order.push_back(ev);
    }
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

}  // namespace
