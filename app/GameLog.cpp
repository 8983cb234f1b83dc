/*
 * Formats a debug line in two passes, measuring and then writing, and hands it to the engine's
 * log.
 */
#include "app/GameLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "gg/Engine.h"

namespace {
constexpr const char* kGameTag = "glimmerglow";
}

void game_log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it gets a copy and `args` stays fresh for writing.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // The extra char takes the terminating null: "abc" needs 4, then shrinks to 3.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    gg::Engine::get().log().write(gg::LogPriority::Debug, kGameTag, text);
}
