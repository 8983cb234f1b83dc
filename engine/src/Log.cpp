#include "gg/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "gg/Printable.h"
#include "gg/Trace.h"

namespace gg {

namespace {

// Formats with printf rules into a string of any length.
std::string formatV(const char* format, va_list args) {
    char small[256];
    va_list copy;
    // The first pass uses up its va_list, so it runs on a copy and leaves args intact for a second
    // pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};  // an encoding error: nothing sensible to show
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    // One char more for the terminating zero that vsnprintf writes; the resize below drops it
    // again.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace

bool Log::wanted(LogPriority priority) const { return trace_.sink() != nullptr || (console_ && priority >= least_); }

void Log::print(LogPriority priority, const char* tag, const char* format, ...) {
    if (!wanted(priority)) return;
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        text = formatV(format, args);
        va_end(args);
    }
    write(priority, tag ? tag : "", text);
}

void Log::write(LogPriority priority, std::string_view rawTag, std::string_view rawText) {
    // A line may quote outside bytes (a file name, a decoder's reason): what is not printable
    // UTF-8 reaches neither the trace nor the terminal as it is.
    const std::string tag = printable(rawTag), text = printable(rawText);
    if (trace_.sink() != nullptr) {
        TraceEvent e{"log", {}};
        e.add("tag", tag).add("text", text);
        trace_.emit(e);
    }
    if (console_ && priority >= least_) console_(priority, tag, text);
}

}  // namespace gg
