#pragma once
// Builds the host channel the player asked for: the built-in host (default) or a real JVM
// running the Java host class.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "gg/JavaInterface.h"
#include "gg/PlatformNotices.h"

namespace host {

/// How the host answers, from the player's options.
struct HostConfig {
    float scale = 1.0f;                 ///< what "getScaleLevel" answers (after scaleAfter)
    double scaleAfter = 0.0;            ///< game seconds during which it answers 1.0 first
    std::set<std::string> without;      ///< static methods the host class lacks
    std::function<double()> gameTime;   ///< the driver's clock in seconds
    gg::PlatformNotices* notices = nullptr; ///< where notices and the exit confirmation show (null: nowhere)
};

enum class HostKind { Builtin, Jvm };

/// The channel, or null with a one-line reason in error (e.g. no JVM could be started).
std::unique_ptr<gg::HostChannel> makeHost(HostKind kind, const HostConfig& config, std::string* error);

}  // namespace host
