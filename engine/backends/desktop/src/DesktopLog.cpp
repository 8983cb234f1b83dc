/*
 * Passes a line to the engine's log or, without an engine, prints it with neither priority nor
 * tag.
 */
#include "DesktopLog.h"

#include <cstdio>

#include "gg/Engine.h"
#include "gg/desktop/Terminal.h"

namespace gg::desktop {

void desktopLog(LogPriority priority, const std::string& text) {
    if (Engine::exists()) {
        Engine::get().log().write(priority, "desktop", text);
    } else {
        std::fprintf(terminal(), "glimmerglow: %s\n", text.c_str());
    }
}

}  // namespace gg::desktop
