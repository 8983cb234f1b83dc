#pragma once
// The printf-style debug log with tag and priority.

#include <functional>
#include <string>
#include <string_view>

namespace gg {

class Trace;

enum class LogPriority : int { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

/// Formats log lines and hands them to the trace (event "log") and to an optional console.
class Log {
public:
    explicit Log(Trace& trace) : trace_(trace) {}
    /// Writes a line formatted with printf rules.
    void print(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void write(LogPriority priority, std::string_view tag, std::string_view text);
    /// Where lines also go (for example standard error in the window); none by default. It is
    /// handed only lines of at least priority least; a line that neither it nor the trace takes
    /// is not even formatted (the game writes some every frame).
    void setConsole(std::function<void(LogPriority, std::string_view tag, std::string_view text)> console,
                    LogPriority least = LogPriority::Verbose) {
        console_ = std::move(console);
        least_ = least;
    }

private:
    Trace& trace_;
    /// Whether anyone takes a line of this priority.
    [[nodiscard]] bool wanted(LogPriority priority) const;

    std::function<void(LogPriority, std::string_view, std::string_view)> console_;
    LogPriority least_ = LogPriority::Verbose;
};

}  // namespace gg
