#pragma once
// The persistent integer key-value store.

#include <cstdint>
#include <map>
#include <string>

namespace gg {

class FileOps;
class Log;
class Trace;

/// Integer values by key, kept in one file. set() changes the values in memory; flush() writes
/// them crash-safely. A missing file reads as empty; a damaged file reads as empty and is logged.
class KeyValueStore {
public:
    /// An empty path keeps the store in memory only.
    KeyValueStore(std::string path, FileOps& fs, Log& log, Trace& trace);

    /// The value, 0 when absent.
    [[nodiscard]] int32_t getInteger(const std::string& key) const;
    [[nodiscard]] bool contains(const std::string& key) const;
    /// Sets a value in memory (keys are non-empty, without '=', control characters or spaces).
    void setInteger(const std::string& key, int32_t value);
    /// Writes the values to the file; false when writing failed (the file then holds the old values).
    bool flush();
    [[nodiscard]] const std::map<std::string, int32_t>& values() const { return values_; }

    /// The file's text for a set of values.
    [[nodiscard]] static std::string serialize(const std::map<std::string, int32_t>& values);
    /// Parses a file's text; false when it is damaged.
    [[nodiscard]] static bool parse(const std::string& text, std::map<std::string, int32_t>& out);
    /// Whether a key can be stored.
    [[nodiscard]] static bool validKey(const std::string& key);

private:
    std::string path_;
    FileOps& fs_;
    Log& log_;
    Trace& trace_;
    std::map<std::string, int32_t> values_;
};

}  // namespace gg
