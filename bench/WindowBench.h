#pragma once
// What the window benchmark's programs share: the clocks, the frame statistics they report in
// one RESULT line, and the quads of a screen's frame (bench_window.cpp writes them as the game
// draws them, particles included; the comparison programs draw them) with the atlas pages the
// batching programs draw them from.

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
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gg/Image.h"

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

/// One quad of a screen's frame as the game asks for it (before batching): its picture ("-" for
/// plain colour), blend mode, corners in design points (y up: bottom-left, bottom-right,
/// top-right, top-left), the part of the picture it shows in the picture's pixels from its
/// top-left corner, and its premultiplied colour.
struct QuadLine {
    std::string picture;
    bool additive = false;
    float x[4], y[4];
    float px, py, pw, ph;
    uint8_t r, g, b, a;
    [[nodiscard]] bool plain() const { return picture == "-"; }
};

inline std::string quadLineText(const QuadLine& q) {
    std::ostringstream out;
    out << q.picture << '\t' << (q.additive ? "add" : "alpha");
    for (int i = 0; i < 4; ++i) out << '\t' << q.x[i] << '\t' << q.y[i];
    out << '\t' << q.px << '\t' << q.py << '\t' << q.pw << '\t' << q.ph << '\t' << int(q.r) << '\t' << int(q.g) << '\t'
        << int(q.b) << '\t' << int(q.a);
    return out.str();
}

/// Reads a frame's quads written by the game's session (a first line names the screen).
inline std::vector<QuadLine> readQuads(const std::string& file) {
    std::vector<QuadLine> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("screen\t", 0) == 0) continue;
        std::istringstream fields(line);
        QuadLine q;
        std::string blend;
        int c[4] = {};
        std::getline(fields, q.picture, '\t');
        fields >> blend;
        for (int i = 0; i < 4; ++i) fields >> q.x[i] >> q.y[i];
        fields >> q.px >> q.py >> q.pw >> q.ph >> c[0] >> c[1] >> c[2] >> c[3];
        q.additive = blend == "add";
        q.r = uint8_t(c[0]), q.g = uint8_t(c[1]), q.b = uint8_t(c[2]), q.a = uint8_t(c[3]);
        if (fields) out.push_back(q);
    }
    return out;
}

/// A quad as a picture turned about its centre: centre, size (design points, y up) and the
/// clockwise rotation in degrees that the corners give.
struct TurnedBox {
    float cx, cy, w, h, degrees;
    bool mirrored;  ///< left and right swapped
};
inline TurnedBox turnedBox(const QuadLine& q) {
    const float ex = q.x[1] - q.x[0], ey = q.y[1] - q.y[0];  // bottom edge, left to right
    const float fx = q.x[3] - q.x[0], fy = q.y[3] - q.y[0];  // left edge, bottom to top
    return {(q.x[0] + q.x[2]) / 2, (q.y[0] + q.y[2]) / 2, std::hypot(ex, ey), std::hypot(fx, fy),
            -std::atan2(ey, ex) * 180.0f / float(M_PI), ex * fy - ey * fx < 0};
}

/// The pictures of a frame packed into atlas pages of their own (rows of pictures, a page no
/// taller than its rows; plain colour a white block of 4 x 4 on the first page), for the
/// programs that draw a frame from pages.
struct Atlas {
    static constexpr int kPageWidth = 2048, kMaxPageHeight = 2048;
    struct Spot {
        int page = -1, x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<gg::Image> pages;
    std::map<std::string, Spot> spots;

    /// Where quad q's part lies on its page, in texel coordinates; page -1 when it has no picture.
    [[nodiscard]] Spot spotOf(const QuadLine& q) const {
        const auto it = spots.find(q.picture);
        if (it == spots.end()) return {};
        Spot s = it->second;
        if (q.plain()) return {s.page, s.x + 1, s.y + 1, 2, 2};
        s.x += int(q.px), s.y += int(q.py), s.w = int(q.pw), s.h = int(q.ph);
        return s;
    }
};

inline Atlas packAtlas(const std::vector<QuadLine>& quads, const std::string& assetDir) {
    std::map<std::string, gg::Image> images;
    gg::Image white;
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    images["-"] = white;
    for (const QuadLine& q : quads)
        if (!images.count(q.picture))
            if (std::optional<gg::Image> img = gg::Image::loadPng(assetDir + "/" + q.picture); img && img->width <= Atlas::kPageWidth && img->height <= Atlas::kMaxPageHeight)
                images[q.picture] = std::move(*img);
    // Tallest first, in rows left to right.
    std::vector<const std::pair<const std::string, gg::Image>*> order;
    for (const auto& entry : images) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->second.height > b->second.height; });
    Atlas atlas;
    std::vector<int> heights;
    int x = 0, y = 0, rowHeight = 0;
    for (const auto* entry : order) {
        const gg::Image& img = entry->second;
        if (x + img.width > Atlas::kPageWidth) x = 0, y += rowHeight, rowHeight = 0;
        if (heights.empty() || y + img.height > Atlas::kMaxPageHeight) heights.push_back(0), x = 0, y = 0, rowHeight = 0;
        atlas.spots[entry->first] = {int(heights.size()) - 1, x, y, img.width, img.height};
        x += img.width;
        rowHeight = std::max(rowHeight, img.height);
        heights.back() = std::max(heights.back(), y + img.height);
    }
    for (const int h : heights) {
        gg::Image page;
        page.width = Atlas::kPageWidth;
        page.height = h;
        page.pixels.assign(size_t(page.width) * size_t(h) * 4, 0);
        atlas.pages.push_back(std::move(page));
    }
    for (const auto& [name, spot] : atlas.spots) {
        const gg::Image& img = images[name];
        gg::Image& page = atlas.pages[size_t(spot.page)];
        for (int row = 0; row < img.height; ++row)
            std::copy_n(&img.pixels[size_t(row) * size_t(img.width) * 4], size_t(img.width) * 4,
                        &page.pixels[(size_t(spot.y + row) * size_t(page.width) + size_t(spot.x)) * 4]);
    }
    return atlas;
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
