#pragma once
// What the desktop hosts answer and show, from the player's options. The built-in host and the
// Java host class both defer to it, so the two behave alike by construction.

#include <string_view>
#include <utility>

#include "HostFactory.h"
#include "HostMethods.h"

namespace host {

/// The host's answers under one HostConfig.
class HostBehaviour {
public:
    explicit HostBehaviour(HostConfig config) : config_(std::move(config)) {}

    /// Whether the host class leaves out this method (--host-without).
    [[nodiscard]] bool omits(std::string_view method) const;
    /// The method of the host class with exactly this name and signature, or null.
    [[nodiscard]] const HostMethod* method(std::string_view name, std::string_view signature) const;
    /// "getScaleLevel": 1.0 until the game clock reaches scaleAfter, then the configured scale.
    [[nodiscard]] float scaleLevel() const;
    /// Does what the named method does: a notice, or the exit confirmation.
    void perform(std::string_view method) const;

private:
    HostConfig config_;
};

}  // namespace host
