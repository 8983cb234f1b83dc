// --set values.

#include "StoreSeed.h"

#include <filesystem>

#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"

namespace player {

bool seedStore(const std::string& path, const std::map<std::string, int32_t>& values, std::string& error) {
    if (values.empty()) return true;
    if (path.empty()) {
        error = "--set: there is no store file (no home folder); give one with --store FILE";
        return false;
    }
    gg::PosixFileOps fs;
    std::map<std::string, int32_t> merged;
    if (fs.exists(path)) {
        std::optional<std::string> text = fs.read(path);
        if (!text) {
            error = "--set: cannot read the store file " + path;
            return false;
        }
        if (!gg::KeyValueStore::parse(*text, merged)) merged.clear();  // the game too reads a damaged file as empty
    }
    for (const auto& [key, value] : values) merged[key] = value;
    std::string folder = std::filesystem::path(path).parent_path().string();
    if ((!folder.empty() && !fs.makeDirectories(folder)) ||
        !gg::writeFileAtomically(fs, path, gg::KeyValueStore::serialize(merged))) {
        error = "--set: cannot write the store file " + path;
        return false;
    }
    return true;
}

}  // namespace player
