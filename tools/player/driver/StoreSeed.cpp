// --set values.

#include "StoreSeed.h"

#include <filesystem>

#include "InputFile.h"
#include "Printable.h"
#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"

namespace player {
namespace {

// Far more than the few keys the game stores; a larger file is no store of this game.
constexpr size_t kMaxStoreBytes = size_t(1) << 20;

}  // namespace

bool seedStore(const std::string& path, const std::map<std::string, int32_t>& values, std::string& error) {
    // The game opens the store blocking: a FIFO or device there would stall it for ever.
    if (std::string why; !path.empty() && !absentOrRegular(path, why)) {
        error = "--store: " + printable(path) + " " + why;
        return false;
    }
    if (values.empty()) return true;
    if (path.empty()) {
        error = "--set: there is no store file (no home folder); give one with --store FILE";
        return false;
    }
    gg::PosixFileOps fs;
    std::map<std::string, int32_t> merged;
    if (fs.exists(path)) {
        std::string text, why;
        if (!readRegularFile(path, kMaxStoreBytes, text, why)) {
            error = "--set: cannot read the store file " + printable(path) + ": " + why;
            return false;
        }
        if (!gg::KeyValueStore::parse(text, merged)) merged.clear();  // the game too reads a damaged file as empty
    }
    for (const auto& [key, value] : values) merged[key] = value;
    std::string folder = std::filesystem::path(path).parent_path().string();
    if ((!folder.empty() && !fs.makeDirectories(folder)) ||
        !gg::writeFileAtomically(fs, path, gg::KeyValueStore::serialize(merged))) {
        error = "--set: cannot write the store file " + printable(path);
        return false;
    }
    return true;
}

}  // namespace player
