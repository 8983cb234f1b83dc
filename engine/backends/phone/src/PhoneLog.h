#pragma once
// The platform's own log (logcat on a phone, standard error elsewhere), for what the library says
// outside the engine: refused calls, a surface that cannot be made.

#include <string>

#include "gg/Log.h"

namespace gg::phone {

/// One line under the tag "glimmerglow".
void phoneLog(LogPriority priority, const std::string& text);

}  // namespace gg::phone
