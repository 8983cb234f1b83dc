#pragma once
// The terminal the desktop game writes its own lines to. While the sound device opens on a thread
// of its own, standard error (file descriptor 2, one for the whole process) is set aside to keep
// the sound library's lines off the terminal; the game's lines of that time go to a duplicate of
// it taken before, so they are not lost with the library's.

#include <cstdio>

namespace gg::desktop {

/// Keeps a duplicate of standard error as it is now, once: later calls leave the first one.
/// Called on the main thread before anything sets standard error aside.
void keepTerminal();

/// The kept duplicate; standard error itself until keepTerminal() has been called (or when no
/// duplicate could be made). Unbuffered, like standard error.
[[nodiscard]] std::FILE* terminal();

}  // namespace gg::desktop
