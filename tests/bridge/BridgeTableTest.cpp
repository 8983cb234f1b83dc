// The bridge functions against both channels: each with its host method present, and against a
// host class that lacks it.

#include <tuple>

#include "BridgeTest.h"
#include "app/GameGlobals.h"
#include "bridge/AdmobHelper.h"
#if BRIDGE_HAS_JVM
#include "TestJvm.h"
#include "gg/jni/JniChannel.h"
#endif

namespace bridgetest {
namespace {

/// One bridge function and what it does with and without its host method.
struct BridgeCase {
    const char* function;     ///< for the test name
    void (*call)();
    const char* method;       ///< the host's static method
    const char* signature;
    const char* line;         ///< debug line when the host has the method (null: none)
    const char* lineWithout;  ///< debug line when it has not (null: none)
    const char* shown;        ///< what the host shows when called (null: nothing)
};

void PrintTo(const BridgeCase& c, std::ostream* os) { *os << "AdmobHelper::" << c.function; }

// The hosts of these tests answer "getScaleLevel" with 0.85.
const BridgeCase kBridgeCases[] = {
    {"getScale_View", &AdmobHelper::getScale_View, "getScaleLevel", "()F", "Get Scale Height 0.850000", nullptr, nullptr},
    {"showVideo", &AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo", "showVideo", "Rewarded video"},
    {"AppLovin_FullAd", &AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED",
     "AppLovin_FullAd CALLED", "Advertisement (AppLovin)"},
    {"SHOW_CHARTBOOST_FULLSCREEN", &AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V",
     "CHARTBOOST FULLAD CALLED", "CHARTBOOST FULLAD CALLED", "Advertisement (Chartboost)"},
    {"exitDialog", &AdmobHelper::exitDialog, "extiDialog", "()V", nullptr, nullptr, "exit confirmation"},
    {"moreGames", &AdmobHelper::moreGames, "moreGames", "()V", nullptr, nullptr, "More games"},
    {"rateUs", &AdmobHelper::rateUs, "rateUs", "()V", nullptr, nullptr, "Rate this app"},
    {"shareApp", &AdmobHelper::shareApp, "shareApp", "()V", nullptr, nullptr, "Share this app"},
};

constexpr float kHostScale = 0.85f;
constexpr const char* kBareHost = "glimmerglow/fixtures/BareHost";

bool isScale(const BridgeCase& c) { return std::string(c.signature) == "()F"; }

using BridgeTable = BridgeTestWithParam<std::tuple<Channel, BridgeCase>>;

TEST_P(BridgeTable, HostHasTheMethod) {
    const auto& [channel, c] = GetParam();
    host::HostConfig base;
    base.scale = kHostScale;
    rig.start(channel, rig.config(base));

    c.call();

    std::vector<std::string> expected{hostLine(AppActivityClassName, c.method, c.signature, true, isScale(c) ? "0.85" : "")};
    if (c.shown) expected.push_back(std::string("shown ") + c.shown);
    if (c.line) expected.push_back(std::string("log glimmerglow ") + c.line);
    EXPECT_EQ(rig.story, expected);
    // Only getScale_View writes the factor, although every host here has one.
    EXPECT_EQ(scale_view, isScale(c) ? kHostScale : 1.0f);
}

TEST_P(BridgeTable, HostLacksTheMethod) {
    const auto& [channel, c] = GetParam();
    host::HostConfig base;
    base.scale = kHostScale;
#if BRIDGE_HAS_JVM
    if (channel == Channel::Jvm) {
        // A real class without the method: the look-up itself fails in the Java machine.
        AppActivityClassName = kBareHost;
        rig.start(std::make_unique<gg::jni::JniChannel>(testJvm()));
    }
#endif
    if (channel == Channel::Builtin) {
        base.without = {c.method};
        rig.start(channel, rig.config(base));
    }

    c.call();

    std::vector<std::string> expected{hostLine(AppActivityClassName, c.method, c.signature, false)};
    if (c.lineWithout) expected.push_back(std::string("log glimmerglow ") + c.lineWithout);
    EXPECT_EQ(rig.story, expected);
    EXPECT_EQ(scale_view, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Channels, BridgeTable,
                         ::testing::Combine(::testing::ValuesIn(buildChannels()), ::testing::ValuesIn(kBridgeCases)),
                         [](const auto& info) {
                             return channelName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).function;
                         });

}  // namespace
}  // namespace bridgetest
