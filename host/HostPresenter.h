#pragma once
// How the built-in host shows what a real host activity would do. The desktop window shows
// notices and a real exit confirmation; headless runs show nothing.

#include <string>

namespace host {

/// Shows the built-in host's answers to the player.
class HostPresenter {
public:
    virtual ~HostPresenter() = default;
    /// A short notice of what the host would do ("Advertisement", "Share this app", ...).
    virtual void notice(const std::string& text) = 0;
    /// The exit confirmation; the game quits when the player says yes.
    virtual void confirmExit() = 0;
};

/// Shows nothing (headless runs).
class SilentPresenter : public HostPresenter {
public:
    void notice(const std::string&) override {}
    void confirmExit() override {}
};

}  // namespace host
