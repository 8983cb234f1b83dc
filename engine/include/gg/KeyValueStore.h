#pragma once
// The persistent integer key-value store.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace gg {

class FileOps;
class Log;
class Trace;

/// The most bytes a store file may have; the game stores a handful of keys, so a larger file
/// is no store of this game and is refused unread.
inline constexpr size_t kMaxStoreBytes = size_t(1) << 20;

/// Integer values by key, kept in one file. set() changes the values in memory; flush() writes
/// them crash-safely under a lock, to the file and to a backup beside it. A missing file reads
/// as empty. A damaged (or unreadable, or oversized) file is kept under another name, never
/// overwritten, and the backup is read in its place; each step writes one log line.
class KeyValueStore {
public:
    /// What a store file on disk holds.
    enum class FileState { Absent, Good, Damaged, Unreadable };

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

    /// Reads a store file without changing anything: its values in out when Good (else out is
    /// empty), and why it could not be read in why when Unreadable.
    [[nodiscard]] static FileState readFile(FileOps& fs, const std::string& path, std::map<std::string, int32_t>& out,
                                            std::string* why = nullptr);
    /// Writes the values to the backup and then to the file (or to the backup only), each
    /// atomically, holding the store's lock; also removes temporary files that writers killed
    /// half-way left behind. False when a step failed.
    [[nodiscard]] static bool writeFiles(FileOps& fs, const std::string& path, const std::map<std::string, int32_t>& values,
                                         bool backupOnly = false);
    /// The backup, lock and set-aside files beside a store file.
    [[nodiscard]] static std::string backupPath(const std::string& path) { return path + ".bak"; }
    [[nodiscard]] static std::string lockPath(const std::string& path) { return path + ".lock"; }
    [[nodiscard]] static std::string damagedPath(const std::string& path, int n) {
        return path + ".damaged-" + std::to_string(n);
    }

private:
    // A file that did not read as Good: set it aside, read the backup instead.
    void recover(FileState state, const std::string& why);
    // Keeps the file under the first free damaged name; that name, or "" when it could not.
    std::string setAside();

    std::string path_;
    FileOps& fs_;
    Log& log_;
    Trace& trace_;
    std::map<std::string, int32_t> values_;
    bool mustSetAside_ = false;  ///< the damaged file is still where the store is written
};

}  // namespace gg
