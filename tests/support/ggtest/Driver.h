#pragma once
// The shared test harness: runs the glimmerglow player headless with a script and hands the
// test its exit code, output, trace lines and scene dumps.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ggtest {

/// What one headless run of the player produced. Inside a TEST body write `ggtest::Run`: the
/// plain name finds testing::Test::Run first.
struct Run {
    int exitCode = 0;                    ///< the player's exit code (128 + signal when killed)
    std::string out;                     ///< raw standard output
    std::string err;                     ///< raw standard error
    std::string traceText;               ///< the trace file exactly as written (byte comparisons)
    std::vector<nlohmann::json> trace;   ///< parsed trace lines, in order

    /// Every trace line whose "ev" is ev, in order.
    [[nodiscard]] std::vector<nlohmann::json> events(std::string_view ev) const;
    /// The "text" of every log event, in order.
    [[nodiscard]] std::vector<std::string> logs() const;
    /// Whether some log event has exactly this text.
    [[nodiscard]] bool hasLog(std::string_view text) const;
    /// How many log events have exactly this text.
    [[nodiscard]] size_t countLog(std::string_view text) const;
    /// Every {"ev":"dump"} line, in order.
    [[nodiscard]] std::vector<nlohmann::json> dumps() const;
    /// The last dump line, or null json when there is none.
    [[nodiscard]] nlohmann::json lastDump() const;
};

/// Finds the first node (depth-first, drawing order) named `name` in a dump or subtree; null json
/// if none.
[[nodiscard]] nlohmann::json findNode(const nlohmann::json& dumpOrNode, std::string_view name);

/// Runs `glimmerglow --headless --trace <tmp> [--assets <pack>] [--store <tmp>] [--seed 1] args...`
/// with `script` on standard input. Adds --store with a fresh temp file unless args contain
/// --store, --assets with the build's pack unless args contain --assets, --seed 1 unless args
/// contain --seed, and reads the trace from args' own --trace FILE when given.
[[nodiscard]] Run runGame(const std::vector<std::string>& args, const std::string& script);

/// A fresh path (nothing there yet) in this test's own temp folder; the folder is created.
[[nodiscard]] std::string tempPath(std::string_view name);

/// Reads a JSON file (e.g. written by `dump FILE`); null json when it is missing or broken.
[[nodiscard]] nlohmann::json readJsonFile(const std::string& path);

/// The player executable the harness runs.
[[nodiscard]] std::string playerPath();

}  // namespace ggtest
