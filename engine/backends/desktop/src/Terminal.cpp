/*
 * Duplicates standard error once, so that lines can still reach it after descriptor 2 is
 * redirected.
 */
#include "gg/desktop/Terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace gg::desktop {
namespace {

std::atomic<std::FILE*> kept{nullptr};  ///< lives as long as the process
std::once_flag keeping;

}  // namespace

void keepTerminal() {
    // A failed attempt counts too: later calls do not retry.
    std::call_once(keeping, [] {
        std::fflush(stderr);
        // Numbered from 3 up, so the copy never fills a closed standard descriptor's slot.
        const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (fd < 0) return;
        std::FILE* f = ::fdopen(fd, "w");
        if (f == nullptr) {
            ::close(fd);
            return;
        }
        std::setvbuf(f, nullptr, _IONBF, 0);
        kept.store(f, std::memory_order_release);
    });
}

std::FILE* terminal() {
    std::FILE* f = kept.load(std::memory_order_acquire);
    // Without a kept copy, output follows descriptor 2 wherever it points.
    return f != nullptr ? f : stderr;
}

}  // namespace gg::desktop
