// The headless driver's speed: the player runs a long script (half an hour of game time with
// taps through the menus, drags and random input) and we report game seconds per second of
// wall time. Goal: at least 1000.

#include <chrono>
#include <cstdio>
#include <string>

#include "ggtest/Driver.h"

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
    const std::string script = longScript(target);
    const auto start = std::chrono::steady_clock::now();
    ggtest::Run run = ggtest::runGame({}, script);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.exitCode != 0) {
        std::fprintf(stderr, "bench_driver: the player failed (exit %d): %s\n", run.exitCode, run.err.c_str());
        return 1;
    }
    nlohmann::json last = run.lastDump();
    const double game = last.is_null() ? 0.0 : last["t"].get<double>();
    const long long frames = last.is_null() ? 0 : last["f"].get<long long>();
    std::printf("bench_driver: %.0f s of game time (%lld frames, %zu trace lines) in %.3f s of wall time\n", game,
                frames, run.trace.size(), wall);
    std::printf("bench_driver: %.0f game seconds per wall-clock second (goal >= 1000)\n", game / wall);
    return 0;
}
