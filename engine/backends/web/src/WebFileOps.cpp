#include "gg/web/WebFileOps.h"

#include "PageCalls.h"

namespace gg::web {

bool WebFileOps::syncDirectory(const std::string& dir) {
    const bool synced = PosixFileOps::syncDirectory(dir);
    pagePersistStore();
    return synced;
}

}  // namespace gg::web
