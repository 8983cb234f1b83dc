#pragma once
// The glimmerglow player: options, start sequence on the chosen platform loop, script, shut-down.

#include <functional>
#include <string>
#include <vector>


namespace player {

/// What the game library hands the player.
struct GameHooks {
    std::function<void()> nativeStart;  ///< the native start hook: creates the application
    std::function<void()> nativeStop;   ///< the native stop hook: destroys the application
};

/// Runs the player with the command-line arguments (without the program name); returns the
/// exit code: 0 done, 1 the game could not start, 2 a bad option, value, file or script line.
[[nodiscard]] int runPlayer(const std::vector<std::string>& args, const GameHooks& game);

}  // namespace player
