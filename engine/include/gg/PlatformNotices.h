#pragma once
// How a platform shows what a host activity would put on a device's screen: short notices and
// the exit confirmation. The desktop window draws them; headless runs show nothing.

#include <string>

namespace gg {

/// Shows a host's notices and its exit confirmation to the player.
class PlatformNotices {
public:
    virtual ~PlatformNotices() = default;
    /// A short notice of what the host would do ("Advertisement", "Share this app", ...).
    virtual void notice(const std::string& text) = 0;
    /// The exit confirmation; the game quits when the player says yes.
    virtual void confirmExit() = 0;
};

/// Shows nothing.
class SilentNotices : public PlatformNotices {
public:
    void notice(const std::string&) override {}
    void confirmExit() override {}
};

}  // namespace gg
