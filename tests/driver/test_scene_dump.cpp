// The scene dump: its fields in their order, node names, boxes in window coordinates, and the
// design frame on a device of another size.

#include <gtest/gtest.h>

#include <sstream>

#include "ggtest/Driver.h"

namespace {

// Takes ordered_json because it keeps fields in the order they were written; plain nlohmann::json
// sorts its keys, and the order could not be tested.
std::vector<std::string> keysInOrder(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

/// The first dump line of the trace, keeping its field order.
nlohmann::ordered_json firstDumpInOrder(const ggtest::Run& run) {
    // Works on the raw trace text, since the written order is lost once a line has been parsed
    // into plain json.
    std::istringstream lines(run.traceText);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(R"("ev":"dump")") != std::string::npos) return nlohmann::ordered_json::parse(line);
    // Without a dump line the result is a null value, which has no keys, so the callers' field
    // checks fail.
    return {};
}

// Checks one node and then, through its children, the whole tree below it. "enabled" and "state"
// are optional, but when present they must stand in this order between "actions" and "children".
// The full key list is compared, so an added or renamed field has to be entered here too.
void expectNodeFields(const nlohmann::ordered_json& node) {
    std::vector<std::string> keys = keysInOrder(node);
    std::vector<std::string> expected = {"name", "type", "picture", "x", "y", "sx", "sy", "rot", "opacity", "visible",
                                         "z", "tag", "box", "world_box", "actions"};
    if (node.contains("enabled")) expected.push_back("enabled");
    if (node.contains("state")) expected.push_back("state");
    expected.push_back("children");
    EXPECT_EQ(keys, expected) << node["name"];
    EXPECT_TRUE(node["name"].is_string() && !node["name"].get<std::string>().empty());
    EXPECT_EQ(node["box"].size(), 4u);
    EXPECT_EQ(node["world_box"].size(), 4u);
    for (const auto& child : node["children"]) expectNodeFields(child);
}

TEST(SceneDump, FieldsInOrderWithTheScreenLayerNamedAfterItsClass) {
    // The stored value 3 appears in the dump's "store", while the global LanguageID is still 0
    // after one second. "temp" and "temp2" are in the store as 1 although the arguments do not set
    // them.
    ggtest::Run run = ggtest::runGame({"--set", "set_language=3"}, "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::ordered_json dump = firstDumpInOrder(run);
    EXPECT_EQ(keysInOrder(dump), (std::vector<std::string>{"t", "f", "ev", "screen", "input_enabled", "globals",
                                                            "store", "view", "root"}));
    EXPECT_EQ(keysInOrder(dump["globals"]), (std::vector<std::string>{"scale_view", "is_music_on", "FullScreen_ad",
                                                                       "setting_panel_open_mode", "LanguageID"}));
    EXPECT_EQ(dump["globals"], nlohmann::ordered_json::parse(
                                   R"({"scale_view":1,"is_music_on":true,"FullScreen_ad":0,"setting_panel_open_mode":0,"LanguageID":0})"));
    EXPECT_EQ(dump["store"], nlohmann::ordered_json::parse(R"({"set_language":3,"temp":1,"temp2":1})"));
    EXPECT_EQ(dump["view"], nlohmann::ordered_json::parse(R"({"frame":[768,1024],"design":[768,1024]})"));

    EXPECT_EQ(dump["screen"], "Loading_Screen");
    const auto& root = dump["root"];
    EXPECT_EQ(root["type"], "Scene");
    ASSERT_FALSE(root["children"].empty());
    // The screen layer is the scene's first child, and its node name matches the dump's "screen"
    // field.
    const auto& screen = root["children"][0];
    EXPECT_EQ(screen["name"], "Loading_Screen");
    EXPECT_TRUE(screen["state"].is_object()) << "screens report their fields";
    expectNodeFields(root);
}

TEST(SceneDump, DumpToFileHoldsTheSameFieldsAsTheTraceLine) {
    const std::string file = ggtest::tempPath("dump.json");
    // No frame runs between the two dumps, so both describe the same moment: 2.5 s at 60 frames a
    // second, which is frame 150.
    ggtest::Run run = ggtest::runGame({}, "wait 2.5\ndump " + file + "\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json fromFile = ggtest::readJsonFile(file);
    nlohmann::json fromTrace = run.lastDump();
    ASSERT_TRUE(fromFile.is_object());
    // The trace line carries the event kind and the file does not; apart from that field the two
    // must be equal. Plain json is used, so this compares the values and not the order.
    fromTrace.erase("ev");
    EXPECT_EQ(fromFile, fromTrace);
    EXPECT_EQ(fromFile["f"], 150);
}

TEST(SceneDump, TallDeviceStillReportsTheDesignFrameAndCentresTheMiddle) {
    ggtest::Run run = ggtest::runGame({"--window", "1080x1920"}, "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json dump = run.lastDump();
    EXPECT_EQ(dump["view"]["frame"], nlohmann::json::parse("[1080,1920]"));
    EXPECT_EQ(dump["view"]["design"], nlohmann::json::parse("[768,1024]"));

    // The loading screen's background stands at design point (384, 512).
    nlohmann::json background = ggtest::findNode(dump, "background");
    ASSERT_FALSE(background.is_null()) << "the loading screen's background picture is in the pack";
    const auto& box = background["world_box"];
    // The box holds two opposite corners as x, y, x, y, so its centre is the mean of entries 0 and
    // 2 for x and of entries 1 and 3 for y.
    const float cx = (box[0].get<float>() + box[2].get<float>()) / 2, cy = (box[1].get<float>() + box[3].get<float>()) / 2;
    EXPECT_FLOAT_EQ(cx, 384);
    EXPECT_FLOAT_EQ(cy, 512);
    // Through the exact-fit scale that is the device frame's centre.
    EXPECT_FLOAT_EQ(cx * 1080.0f / 768.0f, 540);
    // Each axis has its own scale: 1080/768 = 1.40625 takes 384 to 540, and 1920/1024 = 1.875
    // takes 512 to 960. The box itself stays in design units whatever the device size.
    EXPECT_FLOAT_EQ(cy * 1920.0f / 1024.0f, 960);
}

}  // namespace
