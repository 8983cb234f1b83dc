/*
 * Turns the pending dlerror() message into a single line, with line breaks replaced by spaces.
 */
#include "gg/LoaderError.h"

#include <dlfcn.h>

namespace gg {

std::string lastLoaderError() {
    const char* text = dlerror();
    std::string line = text ? text : "unknown reason";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace gg
