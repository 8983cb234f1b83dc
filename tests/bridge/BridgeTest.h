#pragma once
// The fixture of every bridge test: the game's globals are put back after each test, and a
// test that used the Java machine must leave no exception pending and no JNI check report.

#include <gtest/gtest.h>

#include "BridgeRig.h"

namespace bridgetest {

/// Saves and restores scale_view and AppActivityClassName; checks the Java machine afterwards.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    BridgeRig rig;

private:
    const char* savedClassName_ = nullptr;
};

/// A parameterised bridge test.
template <class Param>
class BridgeTestWithParam : public BridgeTest, public ::testing::WithParamInterface<Param> {};

/// The channels this build can run: the built-in host, and the Java machine when built with one.
std::vector<Channel> buildChannels();
/// "Builtin" or "Jvm", for test names.
std::string channelName(Channel channel);
/// Prints a channel by name in test failures.
inline void PrintTo(Channel channel, std::ostream* os) { *os << channelName(channel); }

}  // namespace bridgetest
