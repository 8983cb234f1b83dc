#pragma once
// Helpers the game tests share on top of the headless driver: reading a run's trace and dumps,
// writing script lines, and a partial copy of the asset pack.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ggtest/Driver.h"

namespace gametest {

/// A number of the trace as the float the game wrote (the trace prints floats shortest-exact).
inline float num(const nlohmann::json& v) { return static_cast<float>(v.get<double>()); }

/// The script line "tap X Y".
inline std::string tap(double x, double y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

/// The screens of the run's scene events, in order.
inline std::vector<std::string> screens(const ggtest::Run& run) {
    std::vector<std::string> out;
    for (const nlohmann::json& e : run.events("scene")) out.push_back(e.at("screen").get<std::string>());
    return out;
}

/// How many host calls of the run are to `method`.
inline size_t hostCalls(const ggtest::Run& run, const std::string& method) {
    size_t n = 0;
    for (const nlohmann::json& e : run.events("host"))
        if (e["method"] == method) ++n;
    return n;
}

/// The files of the run's sound effects, in order.
inline std::vector<std::string> sounds(const ggtest::Run& run) {
    std::vector<std::string> out;
    for (const nlohmann::json& e : run.events("sfx")) out.push_back(e["file"].get<std::string>());
    return out;
}

/// The children of the dump's menu layer (HelloWorld) named `name`.
inline std::vector<nlohmann::json> menuChildrenNamed(const nlohmann::json& dump, const std::string& name) {
    std::vector<nlohmann::json> out;
    const nlohmann::json menu = ggtest::findNode(dump, "HelloWorld");
    for (const nlohmann::json& child : menu.value("children", nlohmann::json::array()))
        if (child["name"] == name) out.push_back(child);
    return out;
}

/// A folder holding links to every file of the pack except the excluded ones.
inline std::string partialPack(const std::string& name, const std::set<std::string>& excluded) {
    namespace fs = std::filesystem;
    const std::string dir = ggtest::tempPath(name);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(GG_ASSET_DIR)) {
        const std::string file = entry.path().filename().string();
        if (!excluded.count(file)) fs::create_symlink(entry.path(), fs::path(dir) / file);
    }
    return dir;
}

}  // namespace gametest
