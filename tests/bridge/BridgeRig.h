#pragma once
// An engine over one host channel for bridge tests, recording what happens as one story: host
// calls, what the host shows, and the game's debug lines, in order.

#include <memory>
#include <string>
#include <vector>

#include "HostFactory.h"
#include "gg/Engine.h"

namespace bridgetest {

/// Which channel a test runs against.
enum class Channel { Builtin, Jvm };

/// The engine, the host's notices and the game clock of one test.
class BridgeRig : public gg::TraceSink, public gg::PlatformNotices {
public:
    BridgeRig();
    ~BridgeRig() override;

    /// `base` (scale, scaleAfter, without) with this rig as notices and game clock.
    [[nodiscard]] host::HostConfig config(host::HostConfig base = {});
    /// Starts the engine over this channel (replacing an earlier one).
    void start(std::unique_ptr<gg::HostChannel> channel);
    /// Starts the engine over the host makeHost builds for this channel.
    void start(Channel channel, host::HostConfig config);

    /// What happened so far, one line each: "host CLASS METHOD SIG found|missing [= RESULT]",
    /// "shown TEXT", "log TAG TEXT".
    std::vector<std::string> story;
    /// The game clock the host reads, in seconds.
    double clock = 0.0;

    void onEvent(const gg::TraceEvent& event) override;
    void notice(const std::string& text) override;
    void confirmExit() override;

private:
    std::unique_ptr<gg::Engine> engine_;
};

/// "host CLASS METHOD SIG found", as the story writes it (result appended for a value).
[[nodiscard]] std::string hostLine(const std::string& className, const std::string& method, const std::string& sig,
                                   bool found, const std::string& result = "");

}  // namespace bridgetest
