#pragma once
// The persistent integer key-value store.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gg {

class FileOps;
class Log;
class Trace;

/// The most bytes a store file may have; the game stores a handful of keys, so a larger file
/// is no store of this game and is refused unread.
inline constexpr size_t kMaxStoreBytes = size_t(1) << 20;

/// Integer values by key, kept in one file. set() changes the values in memory; flush() writes
/// them crash-safely under a lock, to the file and to a backup beside it. A missing file reads
/// as empty, unless its backup is there: then the backup is read. A damaged (or unreadable, or
/// oversized) file is kept under another name, never overwritten, and the backup is read in its
/// place; a damaged backup is kept aside the same way. A path (or backup) that is not a regular
/// file is refused: the values live in memory only. A flush that cannot write (the lock is held
/// by a stopped or hung process, the disk is full) keeps the values and writes them at the next
/// flush, at flushPending() (the engine calls it when the game goes to the background) or at
/// the end. Each step writes one log line.
class KeyValueStore {
public:
    /// What a store file on disk holds.
    enum class FileState { Absent, Good, Damaged, Unreadable, NotRegular };

    /// An empty path keeps the store in memory only.
    KeyValueStore(std::string path, FileOps& fs, Log& log, Trace& trace);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The value, 0 when absent.
    [[nodiscard]] int32_t getInteger(const std::string& key) const;
    [[nodiscard]] bool contains(const std::string& key) const;
    /// Sets a value in memory (keys are non-empty, without '=', control characters or spaces).
    void setInteger(const std::string& key, int32_t value);
    /// Writes the values to the file; false when writing failed (the file then holds the old
    /// values, and the new ones are written at the next chance).
    bool flush();
    /// Writes values an earlier flush could not; true when none are left unwritten.
    bool flushPending();
    /// Whether values wait to be written.
    [[nodiscard]] bool pending() const { return pending_; }
    /// The file ("" when the store lives in memory only).
    [[nodiscard]] const std::string& path() const { return path_; }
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
                                         bool backupOnly = false, std::string* why = nullptr);
    /// The backup, lock and set-aside files beside a store file.
    [[nodiscard]] static std::string backupPath(const std::string& path) { return path + ".bak"; }
    [[nodiscard]] static std::string lockPath(const std::string& path) { return path + ".lock"; }
    [[nodiscard]] static std::string damagedPath(const std::string& path, int n) {
        return path + ".damaged-" + std::to_string(n);
    }

private:
    // A missing file: read the backup when there is one, and put the file back from it.
    void readBackupOfMissingFile();
    // A file that did not read as Good: set it aside, read the backup instead.
    void recover(FileState state, const std::string& why);
    // Sets a damaged file aside (or notes it for later when it cannot be), with its log line;
    // whether it was.
    bool setAsideDamaged(const std::string& file, FileState state, const std::string& why);
    // Keeps the file under the first free damaged name; that name, or "" when it could not.
    std::string setAside(const std::string& file);
    // Writes the values; on failure keeps them pending, with a log line. last: at the end.
    bool writePending(bool last);

    std::string path_;
    FileOps& fs_;
    Log& log_;
    Trace& trace_;
    std::map<std::string, int32_t> values_;
    std::vector<std::string> stillToSetAside_;  ///< damaged files still where the store writes
    bool pending_ = false;                      ///< values a flush could not write
};

}  // namespace gg
