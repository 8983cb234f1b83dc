#pragma once
// Keeps a library's own lines off the terminal while it is opened: the sound library prints
// its configuration errors straight to standard error, where the game says it once itself.
// Standard error is one for the whole process, so whatever another thread writes to it meanwhile
// is hidden too: the game's own lines go to the terminal kept before (Terminal.h).

namespace gg::desktop {

/// While it lives, standard error (file descriptor 2) goes to /dev/null; it is put back when
/// it goes. The terminal is kept first (keepTerminal()), so it is never the /dev/null. One at a
/// time: two on different threads would put back each other's.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  ///< the real standard error, -1 when it could not be moved aside
};

}  // namespace gg::desktop
