/*
 * Gives each bridge test fresh globals and checks the Java machine after it. The machine is
 * touched only if it is already running, so tests of the built-in host never start it.
 */
#include "BridgeTest.h"

#include "app/GameGlobals.h"
#if BRIDGE_HAS_JVM
#include "TestJvm.h"
#include "gg/jni/JavaMachine.h"
#endif

namespace bridgetest {

void BridgeTest::SetUp() {
    scale_view = 1.0f;
    savedClassName_ = AppActivityClassName;
#if BRIDGE_HAS_JVM
    // Discards earlier reports, so that TearDown sees only this test's own.
    if (gg::jni::JavaMachine::running()) (void)takeJvmMessages();
#endif
}

void BridgeTest::TearDown() {
    // A test may have pointed this at another host class.
    AppActivityClassName = savedClassName_;
    scale_view = 1.0f;
#if BRIDGE_HAS_JVM
    if (gg::jni::JavaMachine::running()) {
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_EQ(takeJvmMessages(), "") << "the JNI checks reported a misuse";
    }
#endif
}

std::vector<Channel> buildChannels() {
#if BRIDGE_HAS_JVM
    return {Channel::Builtin, Channel::Jvm};
#else
    return {Channel::Builtin};
#endif
}

std::string channelName(Channel channel) { return channel == Channel::Jvm ? "Jvm" : "Builtin"; }

}  // namespace bridgetest
