#pragma once
// Where the game's assets (pictures, particle files, sounds) are read from, as bytes: a folder
// by default; an archive, a phone's asset manager, preloaded files or a test's failing reader
// can stand behind the same interface. Every asset load goes through the engine's one source.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "gg/FileOps.h"

namespace gg {

/// The most bytes one asset file may have; a larger one is refused unread.
inline constexpr size_t kMaxAssetBytes = size_t(64) << 20;

/// Reads asset files by name ("click.mp3", "particles/star.plist").
class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// The whole file, or nullopt (and why in error) when it is missing, unreadable or refused.
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& file, ReadError* error = nullptr) = 0;
    /// Whether the file is there to be read.
    [[nodiscard]] virtual bool exists(const std::string& file) = 0;
    /// Where the file is, as log lines name it (a full path for a folder).
    [[nodiscard]] virtual std::string location(const std::string& file) const = 0;
};

/// Asset files in a folder of the file system: regular files of at most maxBytes bytes.
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string folder, size_t maxBytes = kMaxAssetBytes);
    [[nodiscard]] std::optional<std::string> read(const std::string& file, ReadError* error = nullptr) override;
    [[nodiscard]] bool exists(const std::string& file) override;
    [[nodiscard]] std::string location(const std::string& file) const override;
    [[nodiscard]] const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    size_t maxBytes_;
};

/// Asset files held in memory, by name (files preloaded by the platform, tests).
class MemoryAssetSource : public AssetSource {
public:
    /// Adds or replaces a file.
    void add(const std::string& file, std::string bytes) { files_[file] = std::move(bytes); }
    [[nodiscard]] std::optional<std::string> read(const std::string& file, ReadError* error = nullptr) override;
    [[nodiscard]] bool exists(const std::string& file) override { return files_.count(file) != 0; }
    [[nodiscard]] std::string location(const std::string& file) const override { return file; }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace gg
