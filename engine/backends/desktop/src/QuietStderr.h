#pragma once
// Keeps a library's own lines off the terminal while it is opened: the sound library prints
// its configuration errors straight to standard error, where the game says it once itself.

namespace gg::desktop {

/// While it lives, standard error (file descriptor 2) goes to /dev/null; it is put back when
/// it goes. Only for short, single-threaded stretches of the start-up.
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
