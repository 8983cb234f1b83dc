// Fuzz target: the driver's script parser, over a whole script split into lines as the driver
// reads it. Every line parses or is refused with one printable message of bounded length, and
// what parses stays inside the driver's limits.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Printable.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    // A message quotes at most two inputs, each escaped (up to 4 bytes a byte) and cut.
    constexpr size_t kLongestMessage = 4 * 2 * (player::kQuoteLimit + 3) + 200;
    while (!script.empty()) {
        const size_t newline = script.find('\n');
        const std::string_view line = script.substr(0, newline);
        script = newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);

        player::Command command;
        std::string error;
        if (!player::parseCommand(line, command, error)) {
            if (error.empty() || error.size() > kLongestMessage) std::abort();
            for (unsigned char c : error)
                if (c < 0x20 || c == 0x7f) std::abort();  // raw control characters reach the terminal
            continue;
        }
        using K = player::Command::Kind;
        if ((command.kind == K::Wait || command.kind == K::Frames) && command.count > player::kMaxWaitFrames) std::abort();
        if (command.kind == K::Monkey && command.count > player::kMaxMonkeyEvents) std::abort();
        if ((command.kind == K::Dump || command.kind == K::Screenshot) &&
            command.file.find_first_of(" \t\r\n") != std::string::npos)
            std::abort();
    }
    return 0;
}
