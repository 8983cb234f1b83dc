/*
 * Writes a whole output file through writeFileAtomically, after resolving an existing path to the
 * regular file behind any links.
 */
#include "gg/OutputFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "gg/FileOps.h"

namespace gg {

bool writeOutputFile(const std::string& path, const std::string& data, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::string target = path;
    struct stat st {};
    // stat follows links, so a link to a regular file passes and one to a folder is refused. When
    // stat fails, as for a new file, the path is used as given.
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail("not a regular file");
        // The rename must replace the file a link names, not the link.
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        if (ec) return fail(ec.message());
        target = real.string();
    }
    PosixFileOps fs;
    std::string reason;
    if (!writeFileAtomically(fs, target, data, &reason)) return fail(reason);
    return true;
}

}  // namespace gg
