#pragma once
// File access the engine needs, behind an interface so that tests can fail any step.

#include <cstddef>
#include <optional>
#include <string>

namespace gg {

/// Why a read gave no bytes.
struct ReadError {
    bool missing = false;  ///< there is no such file (as opposed to one that cannot be read or is refused)
    std::string reason;    ///< in words, for log lines
};

/// Reads a whole regular file of at most maxBytes bytes. Anything else is refused without
/// waiting on it: a FIFO or a device (opened non-blocking, checked before any read), a folder,
/// a file larger than maxBytes. Nullopt, and why in error, when there are no bytes.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes,
                                                         ReadError* error = nullptr);

/// Whether path names a regular file (what readRegularFile would open).
[[nodiscard]] bool isRegularFile(const std::string& path);

/// File operations. Every step reports failure by returning false.
class FileOps {
public:
    virtual ~FileOps() = default;
    /// The whole file, or nullopt when it cannot be read (absent, unreadable, not a regular file).
    virtual std::optional<std::string> read(const std::string& path) = 0;
    /// Whether the file exists.
    virtual bool exists(const std::string& path) = 0;
    /// Creates (truncating) and opens a file for writing; returns a handle or -1.
    virtual int create(const std::string& path) = 0;
    virtual bool write(int handle, const std::string& data) = 0;
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    /// Atomically renames from over to.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    /// Makes a rename in the folder durable.
    virtual bool syncDirectory(const std::string& dir) = 0;
    /// Creates the folder and its parents.
    virtual bool makeDirectories(const std::string& dir) = 0;
    virtual bool remove(const std::string& path) = 0;
};

/// The real file system (POSIX).
class PosixFileOps : public FileOps {
public:
    std::optional<std::string> read(const std::string& path) override;
    bool exists(const std::string& path) override;
    int create(const std::string& path) override;
    bool write(int handle, const std::string& data) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncDirectory(const std::string& dir) override;
    bool makeDirectories(const std::string& dir) override;
    bool remove(const std::string& path) override;
};

/// Writes data to path so that a crash at any moment leaves either the old or the new
/// contents: write a temporary file beside it, sync it, rename it over the old one, sync the
/// folder. False when a step failed: the old contents are then still in place, unless only the
/// last step (the folder sync) failed, when the new contents are in place but may not be durable.
bool writeFileAtomically(FileOps& fs, const std::string& path, const std::string& data);

}  // namespace gg
