#include "gg/web/WebFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "PageCalls.h"

namespace gg::web {

bool WebFileOps::rename(const std::string& from, const std::string& to) {
    if (!PosixFileOps::rename(from, to)) return false;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    lastStampMs_ = std::max(now, lastStampMs_ + 1);
    timespec times[2];
    times[0].tv_sec = time_t(lastStampMs_ / 1000);
    times[0].tv_nsec = long(lastStampMs_ % 1000) * 1000000L;
    times[1] = times[0];
    // A file whose time cannot be set is still renamed; at worst a same-millisecond write waits
    // for the next one to be kept.
    (void)::utimensat(AT_FDCWD, to.c_str(), times, 0);
    return true;
}

bool WebFileOps::syncDirectory(const std::string& dir) {
    const bool synced = PosixFileOps::syncDirectory(dir);
    pagePersistStore();
    return synced;
}

}  // namespace gg::web
