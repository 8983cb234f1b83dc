// --set values.

#include "StoreSeed.h"

#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"

namespace player {

bool seedStore(const std::string& path, const std::map<std::string, int32_t>& values, std::string& error) {
    if (values.empty()) return true;
    if (path.empty()) {
        error = "--set: there is no store file (no home folder); give one with --store FILE";
        return false;
    }
    using Store = gg::KeyValueStore;
    gg::PosixFileOps fs;
    std::map<std::string, int32_t> merged;
    std::string why;
    const Store::FileState state = Store::readFile(fs, path, merged, &why);
    if (state == Store::FileState::Unreadable) {
        error = "--set: cannot read the store file " + path + ": " + why;
        return false;
    }
    // A damaged file stays for the game, which sets it aside at start and reads the backup
    // instead: the values go over the backup's.
    const bool intoBackup = state == Store::FileState::Damaged;
    if (intoBackup) (void)Store::readFile(fs, Store::backupPath(path), merged);
    for (const auto& [key, value] : values) merged[key] = value;
    if (!Store::writeFiles(fs, path, merged, intoBackup)) {
        error = "--set: cannot write the store file " + path;
        return false;
    }
    return true;
}

}  // namespace player
