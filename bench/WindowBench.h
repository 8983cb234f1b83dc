#pragma once
// What the window benchmark's programs share: the clocks, the frame statistics they report in
// one RESULT line, and the sprite list of a screen (bench_window.cpp writes it from the scene
// dump; bench_window_sdl and bench_window_sfml draw it).

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace windowbench {

constexpr int kWidth = 768, kHeight = 1024;
constexpr double kInterval = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;

inline double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/// Resident memory now, in KiB.
inline long rssNowKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

inline long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

/// The frames that count: their work times and the processor time they took.
struct FrameStats {
    std::vector<double> ms;
    double cpu = 0;
    double firstFrameMs = -1;  ///< from the process start; -1 when not measured

    [[nodiscard]] double percentile(double p) const {
        if (ms.empty()) return 0;
        std::vector<double> v = ms;
        const size_t k = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
        std::nth_element(v.begin(), v.begin() + ptrdiff_t(k), v.end());
        return v[k];
    }
    [[nodiscard]] std::string line() const {
        const double worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
        const auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kBudgetMs; });
        const struct mallinfo2 heap = mallinfo2();
        char buf[320];
        std::snprintf(buf, sizeof buf,
                      "RESULT frames=%zu cpu_ms=%.3f median_ms=%.3f p99_ms=%.3f max_ms=%.3f over=%ld rss_kb=%ld end_rss_kb=%ld heap_kb=%zu first_ms=%.1f",
                      ms.size(), ms.empty() ? 0 : cpu * 1000 / double(ms.size()), percentile(0.5), percentile(0.99), worst,
                      long(over), peakRssKb(), rssNowKb(), (heap.uordblks + heap.hblkhd) / 1024, firstFrameMs);
        return buf;
    }
};

/// When this process started, as the parent wrote it before the fork; now when not given.
inline double processStart() {
    const char* t0 = std::getenv("GG_BENCH_T0");
    return t0 ? std::atof(t0) : monotonicNow();
}

/// One picture of a screen as drawn: centre and size in design points (y up), rotation in
/// degrees clockwise, opacity 0-255.
struct SpriteLine {
    std::string picture;
    float cx, cy, w, h, rotation;
    int opacity;
};

/// Reads a sprite list written by the game's session.
inline std::vector<SpriteLine> readSprites(const std::string& file) {
    std::vector<SpriteLine> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("screen\t", 0) == 0) continue;
        std::istringstream fields(line);
        SpriteLine s;
        std::getline(fields, s.picture, '\t');
        fields >> s.cx >> s.cy >> s.w >> s.h >> s.rotation >> s.opacity;
        if (fields) out.push_back(s);
    }
    return out;
}

/// Runs frames of draw() (which presents), pacing them as the game's window does.
inline FrameStats paceFrames(int frames, const std::function<void()>& draw) {
    FrameStats stats;
    const double t0 = processStart();
    draw();
    stats.firstFrameMs = (monotonicNow() - t0) * 1000;
    for (int i = 0; i < 9; ++i) draw();  // as in the game's session, the first frames do not count
    const double cpu0 = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const double start = monotonicNow();
        draw();
        const double spent = monotonicNow() - start;
        stats.ms.push_back(spent * 1000);
        if (spent < kInterval) std::this_thread::sleep_for(std::chrono::duration<double>(kInterval - spent));
    }
    stats.cpu = cpuSeconds() - cpu0;
    return stats;
}


}  // namespace windowbench
