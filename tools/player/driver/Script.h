#pragma once
// Script lines: parsing one command of the headless driver.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace player {

/// The longest a script runs in one command: 24 hours of game time, in frames of 1/60 s
/// (wait, frames).
inline constexpr uint64_t kMaxWaitFrames = 24ull * 3600 * 60;
/// The most inputs one monkey command makes.
inline constexpr uint64_t kMaxMonkeyEvents = 10'000'000;
/// The largest script file, and the longest script line, the driver reads (16 MiB).
inline constexpr size_t kMaxScriptBytes = size_t(16) << 20;

/// One parsed script line.
struct Command {
    enum class Kind {
        None,  ///< blank or comment
        Wait, Frames, Down, Move, Up, Tap, Drag, Key, Background, Foreground, Dump, Screenshot, Monkey, Quit,
    };
    Kind kind = Kind::None;
    uint64_t count = 0;            ///< frames (wait, frames), moves (drag), inputs (monkey)
    float x1 = 0, y1 = 0;          ///< the point (down, move, up, tap) or the drag's start
    float x2 = 0, y2 = 0;          ///< the drag's end
    int key = 0;                   ///< key code
    std::optional<uint64_t> seed;  ///< monkey seed
    std::string file;              ///< dump / screenshot file ("" = dump as a trace line)
};

/// Parses one line; false with a message (without the "script:LINE: " prefix) when it is bad.
[[nodiscard]] bool parseCommand(std::string_view line, Command& out, std::string& error);

}  // namespace player
