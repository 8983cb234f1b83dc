/*
 * Reads assets by name, from a folder on disk with a size limit passed to each read, or from a map
 * held in memory.
 */
#include "gg/AssetSource.h"

#include <cerrno>
#include <cstring>

namespace gg {

FolderAssetSource::FolderAssetSource(std::string folder, size_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::optional<std::string> FolderAssetSource::read(const std::string& file, ReadError* error) {
    return readRegularFile(location(file), maxBytes_, error);
}

bool FolderAssetSource::exists(const std::string& file) { return isRegularFile(location(file)); }

std::string FolderAssetSource::location(const std::string& file) const { return folder_ + "/" + file; }

std::optional<std::string> MemoryAssetSource::read(const std::string& file, ReadError* error) {
    if (const auto it = files_.find(file); it != files_.end()) return it->second;
    // Marked as missing, so a caller can tell an absent file from one that was refused; error may
    // be null.
    if (error) *error = ReadError{true, std::strerror(ENOENT)};
    return std::nullopt;
}

}  // namespace gg
