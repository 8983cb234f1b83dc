#pragma once
// What this build of the player runs on: the platform loops, the host and the offscreen
// screenshots. The one file that knows which backends were built; the player asks it only.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "ScriptRunner.h"
#include "gg/JavaInterface.h"
#include "gg/PlatformLoop.h"

namespace gg {
class Session;
}

namespace player {

struct Options;

/// The platform the options ask for: the headless loop, or the window connected to its
/// display (no surface yet). Null with the reason when it cannot be opened.
[[nodiscard]] std::unique_ptr<gg::PlatformLoop> openPlatform(const Options& options, std::string& error);

/// Where the player's own lines go: standard error, or once a window has opened, the window's
/// duplicate of it (the window sets standard error aside while its sound device opens on a
/// thread of its own, to keep the sound library's lines off the terminal).
[[nodiscard]] std::FILE* terminal();

/// False with the line to print when the options ask for a host this build lacks.
[[nodiscard]] bool hostAvailable(const Options& options, std::string& error);

/// The host channel the options ask for, showing its notices through `notices` and reading the
/// player's clock through `gameTime`. Null without error when this build has no host; null
/// with the line to print when the host cannot start.
[[nodiscard]] std::unique_ptr<gg::HostChannel> makeHost(const Options& options, gg::PlatformNotices& notices,
                                                         std::function<double()> gameTime, std::string& error);

/// The session's screenshots through the offscreen renderer; null with a reason.
[[nodiscard]] std::unique_ptr<Screenshooter> makeOffscreenShooter(gg::Session& session, std::string& error);

}  // namespace player
