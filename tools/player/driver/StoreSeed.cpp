// --set values.

#include "StoreSeed.h"

#include "InputFile.h"
#include "Printable.h"
#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"

namespace player {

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
    using Store = gg::KeyValueStore;
    gg::PosixFileOps fs;
    std::map<std::string, int32_t> merged;
    bool damaged = false;
    if (fs.exists(path)) {
        std::string text, why;
        if (!readRegularFile(path, gg::kMaxStoreBytes, text, why)) {
            error = "--set: cannot read the store file " + printable(path) + ": " + why;
            return false;
        }
        // A damaged file stays for the game, which sets it aside at start and reads the backup
        // instead: the values go over the backup's.
        damaged = !Store::parse(text, merged);
        if (damaged) (void)Store::readFile(fs, Store::backupPath(path), merged);
    }
    for (const auto& [key, value] : values) merged[key] = value;
    if (std::string why; !Store::writeFiles(fs, path, merged, /*backupOnly=*/damaged, &why)) {
        error = "--set: cannot write the store file " + printable(path) + ": " + printable(why);
        return false;
    }
    return true;
}

}  // namespace player
