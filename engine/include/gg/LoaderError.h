#pragma once
// What the dynamic loader last said went wrong (dlopen, dlsym), as one line for a log or an
// error message.

#include <string>

namespace gg {

/// dlerror()'s text with its line breaks made spaces, or "unknown reason" when it has none.
[[nodiscard]] std::string lastLoaderError();

}  // namespace gg
