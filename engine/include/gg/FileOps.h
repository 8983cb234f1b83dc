#pragma once
// File access the engine needs, behind an interface so that tests can fail any step.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gg {

/// Why a read gave no bytes.
struct ReadError {
    bool missing = false;  ///< there is no such file (as opposed to one that cannot be read or is refused)
    std::string reason;    ///< in words, for log lines
    /// What refused it, for callers with words of their own.
    enum class Refusal { None, NotRegular, TooLarge } refusal = Refusal::None;
};

/// Reads a whole regular file of at most maxBytes bytes. Anything else is refused without
/// waiting on it: a FIFO or a device (opened non-blocking, checked before any read), a folder,
/// a file larger than maxBytes. Nullopt, and why in error, when there are no bytes.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes,
                                                         ReadError* error = nullptr);

/// Whether path names a regular file (what readRegularFile would open).
[[nodiscard]] bool isRegularFile(const std::string& path);

/// File operations. Every step reports failure by returning false (or -1 for a handle).
class FileOps {
public:
    virtual ~FileOps() = default;
    /// The whole file, if it is a regular file of at most maxBytes bytes (see readRegularFile).
    virtual std::optional<std::string> read(const std::string& path, size_t maxBytes, ReadError* error = nullptr) = 0;
    /// Whether the file exists.
    virtual bool exists(const std::string& path) = 0;
    /// Creates and opens a new file for writing whose name is prefix followed by characters
    /// chosen so that no other process or write uses the same name; the handle (or -1), and
    /// the name in path.
    virtual int createTemporary(const std::string& prefix, std::string& path) = 0;
    virtual bool write(int handle, const std::string& data) = 0;
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    /// Atomically renames from over to.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    /// Keeps the file from under the name keep too (a hard link where the file system has
    /// them, else a rename), never replacing a file that is already called keep.
    virtual bool keepAs(const std::string& from, const std::string& keep) = 0;
    /// Makes a rename in the folder durable.
    virtual bool syncDirectory(const std::string& dir) = 0;
    /// Creates the folder and its parents.
    virtual bool makeDirectories(const std::string& dir) = 0;
    virtual bool remove(const std::string& path) = 0;
    /// The names of the entries of a folder (none when it cannot be read).
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    /// Takes an exclusive lock on the lock file at path (created when absent), waiting a few
    /// seconds at most for another process to release it and not at all for one that is
    /// stopped; a handle, or -1 and why.
    virtual int lock(const std::string& path, std::string* why = nullptr) = 0;
    virtual void unlock(int handle) = 0;
};

/// The real file system (POSIX).
class PosixFileOps : public FileOps {
public:
    std::optional<std::string> read(const std::string& path, size_t maxBytes, ReadError* error = nullptr) override;
    bool exists(const std::string& path) override;
    int createTemporary(const std::string& prefix, std::string& path) override;
    bool write(int handle, const std::string& data) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool keepAs(const std::string& from, const std::string& keep) override;
    bool syncDirectory(const std::string& dir) override;
    bool makeDirectories(const std::string& dir) override;
    bool remove(const std::string& path) override;
    std::vector<std::string> list(const std::string& dir) override;
    int lock(const std::string& path, std::string* why = nullptr) override;
    void unlock(int handle) override;
};

/// The prefix of the temporary files writeFileAtomically creates beside path.
[[nodiscard]] std::string temporaryPrefix(const std::string& path);

/// The folder a file lies in ("." for a bare name).
[[nodiscard]] std::string folderOf(const std::string& path);

/// Writes data to path so that a crash at any moment leaves either the old or the new
/// contents: write a temporary file of its own beside it (two writers never share one), sync
/// it, rename it over the old one, sync the folder. False when a step failed: the old contents are then still in place, unless only the
/// last step (the folder sync) failed, when the new contents are in place but may not be durable.
/// why says which step failed and the system's reason.
bool writeFileAtomically(FileOps& fs, const std::string& path, const std::string& data, std::string* why = nullptr);
/// Makes writes past a file-size limit fail with EFBIG instead of ending the process with
/// SIGXFSZ (unless the process handles that signal itself). writeFileAtomically calls it.
void ignoreFileSizeSignal();

}  // namespace gg
