#pragma once
// One log line from the desktop backend: through the engine's log when an engine exists (it
// may not yet while the window and the sound device are opened), else on the kept terminal
// (Terminal.h). On the main thread only: the engine's log is not shared between threads.

#include <string>

#include "gg/Log.h"

namespace gg::desktop {

/// Writes text under the tag "desktop".
void desktopLog(LogPriority priority, const std::string& text);

}  // namespace gg::desktop
