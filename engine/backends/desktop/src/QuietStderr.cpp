/*
 * Points standard error at /dev/null for the object's life, then restores it from a saved
 * duplicate.
 */
#include "QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "gg/desktop/Terminal.h"

namespace gg::desktop {

QuietStderr::QuietStderr() {
    keepTerminal();
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed while descriptor 2 is still /dev/null, so text buffered meanwhile stays hidden.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace gg::desktop
