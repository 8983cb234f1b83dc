// The headless driver's speed: the player runs a long script (half an hour of game time with
// taps through the menus, drags and random input) and we report game seconds per second of
// wall time. Goal: at least 1000.

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ggtest/Driver.h"

extern char** environ;

namespace {

/// Half an hour of play: the loading show, the menus, the activities, random input.
std::string longScript(double gameSeconds) {
    std::string s;
    double t = 0;
    auto wait = [&](double seconds) {
        s += "wait " + std::to_string(seconds) + "\n";
        t += seconds;
    };
    wait(16);  // loading screen to the title menu
    for (int round = 0; t < gameSeconds; ++round) {
        s += "tap 680 380\n";  // play
        wait(2);
        s += "tap 384 700\n";  // an activity
        wait(3);
        s += "drag 100 300 600 700 20\n";
        s += "monkey 30 " + std::to_string(round + 1) + "\n";
        t += 30 * 0.5;  // the monkey waits half a second on average between inputs
        wait(5);
        s += "key back\n";
        wait(2);
        s += "key back\n";
        wait(2);
        s += "tap 700 150\n";  // the settings gear
        wait(2);
        s += "tap 700 150\n";
        wait(10);
    }
    s += "dump\n";
    return s;
}

}  // namespace

int main() {
    const double target = 30 * 60;
    const std::string scriptPath = ggtest::tempPath("long-script.txt");
    const std::string tracePath = ggtest::tempPath("trace.jsonl");
    std::ofstream(scriptPath) << longScript(target);

    // Only the player is timed: it reads the script file and writes its trace file.
    std::vector<std::string> args = {ggtest::playerPath(), "--headless", "--script", scriptPath, "--trace", tracePath,
                                     "--store", ggtest::tempPath("store.txt"), "--seed", "1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_driver: cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_driver: the player failed (status %d)\n", status);
        return 1;
    }

    std::ifstream trace(tracePath);
    std::string line, lastDump;
    size_t lines = 0;
    while (std::getline(trace, line)) {
        ++lines;
        if (line.find(R"("ev":"dump")") != std::string::npos) lastDump = line;
    }
    nlohmann::json last = nlohmann::json::parse(lastDump, nullptr, false);
    if (!last.is_object()) {
        std::fprintf(stderr, "bench_driver: the trace has no final dump\n");
        return 1;
    }
    const double game = last["t"].get<double>();
    std::printf("bench_driver: %.0f s of game time (%lld frames, %zu trace lines) in %.3f s of wall time\n", game,
                last["f"].get<long long>(), lines, wall);
    std::printf("bench_driver: %.0f game seconds per wall-clock second (goal >= 1000)\n", game / wall);
    return 0;
}
