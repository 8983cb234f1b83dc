#include "gg/KeyValueStore.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "gg/FileOps.h"
#include "gg/Log.h"
#include "gg/Trace.h"

namespace gg {

// The file is text:
//   glimmerglow-store 1
//   key=value            one line per key, keys in ascending byte order, values in decimal
//   end <count> <fnv1a>  the number of key lines and the FNV-1a 32-bit hash (8 hex digits)
//                        of every byte before this line
// Every line ends with '\n'. Anything else is a damaged file.

namespace {

constexpr std::string_view kHeader = "glimmerglow-store 1\n";

uint32_t fnv1a32(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A decimal integer exactly as serialize() writes it: no sign but '-', no leading zeros, no "-0".
bool parseCanonicalInt(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    const bool negative = text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || (negative && digits == "0"))
        return false;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path, FileOps& fs, Log& log, Trace& trace)
    : path_(std::move(path)), fs_(fs), log_(log), trace_(trace) {
    if (path_.empty() || !fs_.exists(path_)) return;
    const std::optional<std::string> text = fs_.read(path_);
    if (!text) {
        log_.print(LogPriority::Warn, "engine", "store file '%s' cannot be read; starting empty", path_.c_str());
        return;
    }
    if (!parse(*text, values_)) {
        values_.clear();
        log_.print(LogPriority::Warn, "engine", "store file '%s' is damaged; starting empty", path_.c_str());
    }
}

int32_t KeyValueStore::getInteger(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool KeyValueStore::contains(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::setInteger(const std::string& key, int32_t value) {
    if (!validKey(key)) {
        log_.print(LogPriority::Warn, "engine", "store key '%s' refused: keys are non-empty, without '=', spaces or control characters",
                   key.c_str());
        return;
    }
    values_[key] = value;
    TraceEvent e{"store_set", {}};
    e.add("key", key).add("value", int64_t(value));
    trace_.emit(e);
}

bool KeyValueStore::flush() {
    trace_.emit(TraceEvent{"store_flush", {}});
    if (path_.empty()) return true;
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!fs_.makeDirectories(folder) || !writeFileAtomically(fs_, path_, serialize(values_))) {
        log_.print(LogPriority::Warn, "engine", "cannot write store file '%s'", path_.c_str());
        return false;
    }
    return true;
}

std::string KeyValueStore::serialize(const std::map<std::string, int32_t>& values) {
    std::string text(kHeader);
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08" PRIx32 "\n", values.size(), fnv1a32(text));
    return text + end;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, int32_t>& out) {
    const std::string_view all(text);
    if (all.substr(0, kHeader.size()) != kHeader) return false;
    std::map<std::string, int32_t> values;
    size_t pos = kHeader.size();
    const std::string* previousKey = nullptr;
    for (;;) {
        const size_t newline = all.find('\n', pos);
        if (newline == std::string_view::npos) return false;  // no end line, or a cut-off line
        const std::string_view line = all.substr(pos, newline - pos);
        if (line.substr(0, 4) == "end ") {
            if (newline + 1 != all.size()) return false;  // bytes after the end line
            const std::string_view rest = line.substr(4);
            const size_t space = rest.find(' ');
            if (space == std::string_view::npos) return false;
            int64_t count = 0;
            if (!parseCanonicalInt(rest.substr(0, space), 0, INT64_MAX, count) || size_t(count) != values.size())
                return false;
            const std::string_view hash = rest.substr(space + 1);
            char expected[9];
            std::snprintf(expected, sizeof expected, "%08" PRIx32, fnv1a32(all.substr(0, pos)));
            if (hash != expected) return false;
            out = std::move(values);
            return true;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string key(line.substr(0, eq));
        int64_t value = 0;
        if (!validKey(key) || !parseCanonicalInt(line.substr(eq + 1), INT32_MIN, INT32_MAX, value)) return false;
        if (previousKey && !(*previousKey < key)) return false;  // out of order or repeated
        previousKey = &values.emplace(key, int32_t(value)).first->first;
        pos = newline + 1;
    }
}

bool KeyValueStore::validKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c <= ' ' || c == '=' || c == 0x7f) return false;
    return true;
}

}  // namespace gg
