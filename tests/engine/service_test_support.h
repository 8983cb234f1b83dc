#pragma once
// Small helpers for the engine service tests: a temporary folder, a trace recorder, file and
// picture writers.

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gg/Image.h"
#include "gg/Math.h"
#include "gg/Trace.h"

namespace ggtest {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gg-services-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }
    /// The full path of a file in the folder.
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Keeps every event it receives.
class RecordingSink : public gg::TraceSink {
public:
    void onEvent(const gg::TraceEvent& event) override { events.push_back(event); }
    /// The events of one kind, in order.
    [[nodiscard]] std::vector<gg::TraceEvent> ofKind(const std::string& ev) const {
        std::vector<gg::TraceEvent> out;
        for (const auto& e : events)
            if (e.ev == ev) out.push_back(e);
        return out;
    }
    std::vector<gg::TraceEvent> events;
};

/// A text field of an event ("" when absent or not text).
inline std::string text(const gg::TraceEvent& e, const std::string& key) {
    const gg::TraceValue* v = e.get(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

/// An event as one line: "ev key=value ..." (floats with six decimals).
inline std::string describe(const gg::TraceEvent& e) {
    std::string s = e.ev;
    for (const auto& [k, v] : e.fields) {
        s += " " + k + "=";
        if (const auto* t = std::get_if<std::string>(&v)) s += *t;
        else if (const auto* b = std::get_if<bool>(&v)) s += *b ? "true" : "false";
        else if (const auto* i = std::get_if<int64_t>(&v)) s += std::to_string(*i);
        else if (const auto* d = std::get_if<double>(&v)) s += std::to_string(*d);
    }
    return s;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes a w x h picture of one straight (not premultiplied) colour.
inline void writeSolidPng(const std::string& path, int w, int h, gg::Color4B straight = {255, 255, 255, 255}) {
    gg::Image image;
    image.width = w;
    image.height = h;
    const unsigned a = straight.a;
    const auto pm = [a](unsigned c) { return uint8_t((c * a + 127) / 255); };
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {pm(straight.r), pm(straight.g), pm(straight.b), straight.a});
    if (!image.savePng(path)) std::abort();
}

/// PNG data with the data of its first chunk of `type` replaced by `data` and the chunk's length
/// and checksum made right again, so that only what reads the data can tell it is wrong.
inline std::string withChunk(const std::string& png, const std::string& type, const std::string& data) {
    const auto read32 = [&png](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = read32(at);
        if (png.compare(at + 4, 4, type) == 0) {
            const std::string body = type + data;
            const auto crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
            return png.substr(0, at) + be32(uint32_t(data.size())) + body + be32(crc) + png.substr(at + 12 + length);
        }
        at += 12 + size_t(length);
    }
    std::abort();  // no such chunk
}

}  // namespace ggtest
