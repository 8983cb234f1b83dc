/*
 * Turns trace events and host notices into the lines of one story that tests compare as a whole.
 * The rig is handed to the engine as trace sink and to the host as notices and clock, so both
 * append to the same vector and their order is kept.
 */
#include "BridgeRig.h"

#include <gtest/gtest.h>

#include <cstdio>

#if BRIDGE_HAS_JVM
#include "TestJvm.h"
#endif

namespace bridgetest {
namespace {

// A missing field gives "?", a value of no listed type "null". %g keeps six significant digits, so
// a float 0.85 widened to double still reads "0.85".
std::string text(const gg::TraceValue* value) {
    if (!value) return "?";
    if (auto* s = std::get_if<std::string>(value)) return *s;
    if (auto* b = std::get_if<bool>(value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(value)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", *d);
        return buffer;
    }
    return "null";
}

}  // namespace

std::string hostLine(const std::string& className, const std::string& method, const std::string& sig, bool found,
                     const std::string& result) {
    std::string line = "host " + className + " " + method + " " + sig + (found ? " found" : " missing");
    if (!result.empty()) line += " = " + result;
    return line;
}

BridgeRig::BridgeRig() = default;

// engine_ is the last member declared and so is destroyed first, while story and clock still
// exist.
BridgeRig::~BridgeRig() = default;

host::HostConfig BridgeRig::config(host::HostConfig base) {
    base.notices = this;
    // The clock is read at each call, so a test may change it after the start. The lambda holds
    // this rig, which must outlive the host.
    base.gameTime = [this] { return clock; };
    return base;
}

void BridgeRig::start(std::unique_ptr<gg::HostChannel> channel) {
    ASSERT_TRUE(channel);
    // Destroys the old engine before the new one is built; assigning alone would have both alive
    // for a moment.
    engine_.reset();
    gg::EngineConfig config;
    config.host = std::move(channel);
    config.traceSink = this;
    engine_ = std::make_unique<gg::Engine>(std::move(config));
}

void BridgeRig::start(Channel channel, host::HostConfig config) {
#if BRIDGE_HAS_JVM
    // The test machine first, so that makeHost joins it rather than starting its own.
    if (channel == Channel::Jvm) (void)testJvm();
#endif
    std::string error;
    auto made = host::makeHost(channel == Channel::Jvm ? host::HostKind::Jvm : host::HostKind::Builtin, config, &error);
    // Returns on failure, so the other overload never gets a null host from here.
    ASSERT_TRUE(made) << error;
    start(std::move(made));
}

// Events other than "host" and "log" are dropped. A call without a result gets no "=" part.
void BridgeRig::onEvent(const gg::TraceEvent& event) {
    if (event.ev == "host") {
        const auto* found = event.get("found");
        const auto* result = event.get("result");
        story.push_back(hostLine(text(event.get("class")), text(event.get("method")), text(event.get("sig")),
                                 found && std::get_if<bool>(found) && std::get<bool>(*found),
                                 result ? text(result) : ""));
    } else if (event.ev == "log") {
        story.push_back("log " + text(event.get("tag")) + " " + text(event.get("text")));
    }
}

void BridgeRig::notice(const std::string& text) { story.push_back("shown " + text); }

void BridgeRig::confirmExit() { story.push_back("shown exit confirmation"); }

}  // namespace bridgetest
