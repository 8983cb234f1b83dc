// The two desktop hosts alike: which look-ups they answer, and the factor over game time.

#include "BridgeTest.h"
#include "app/GameGlobals.h"
#include "bridge/AdmobHelper.h"

namespace bridgetest {
namespace {

using HostChannels = BridgeTestWithParam<Channel>;

/// A look-up and whether the host finds it.
struct LookupCase {
    const char* className;  ///< null: the host class
    const char* method;
    const char* signature;
    bool found;
};

TEST_P(HostChannels, FindsExactlyItsOwnMethods) {
    const LookupCase cases[] = {
        {nullptr, "getScaleLevel", "()F", true},
        {nullptr, "displayVideoAds", "()V", true},
        {nullptr, "AppLovin_FullAd", "()V", true},
        {nullptr, "showChartboost_FULLAD", "()V", true},
        {nullptr, "extiDialog", "()V", true},
        {nullptr, "moreGames", "()V", true},
        {nullptr, "shareApp", "()V", true},
        {nullptr, "rateUs", "()V", false},          // left out of the host class
        {nullptr, "getScaleLevel", "()I", false},   // the right name, another signature
        {nullptr, "getScaleLevel", "()V", false},
        {nullptr, "shareApp", "()F", false},
        {nullptr, "exitDialog", "()V", false},      // the host spells it "extiDialog"
        {nullptr, "moregames", "()V", false},       // names are case-sensitive
        {nullptr, "scaleLevel", "()F", false},      // the Java host's native side is no host method
        {"org/glimmerglow/app/Elsewhere", "rateUs", "()V", false},
        {"", "shareApp", "()V", false},
    };
    host::HostConfig base;
    base.without = {"rateUs"};
    rig.start(GetParam(), rig.config(base));
    auto& channel = gg::Engine::get().java().channel();

    for (const auto& c : cases) {
        gg::JavaMethodInfo info;
        info.className = c.className ? c.className : AppActivityClassName;
        info.methodName = c.method;
        info.signature = c.signature;
        const bool found = channel.findStaticMethod(info);
        EXPECT_EQ(found, c.found) << info.className << " " << c.method << " " << c.signature;
        if (found) channel.releaseLocalRef(info);
    }
}

TEST_P(HostChannels, ScaleIsOneUntilTheConfiguredGameTime) {
    const struct {
        double time;
        float scale;
        const char* line;
    } cases[] = {
        {0.0, 1.0f, "Get Scale Height 1.000000"},
        {1.99, 1.0f, "Get Scale Height 1.000000"},
        {2.0, 0.85f, "Get Scale Height 0.850000"},
        {30.0, 0.85f, "Get Scale Height 0.850000"},
    };
    host::HostConfig base;
    base.scale = 0.85f;
    base.scaleAfter = 2.0;
    rig.start(GetParam(), rig.config(base));

    for (const auto& c : cases) {
        rig.clock = c.time;
        rig.story.clear();
        AdmobHelper::getScale_View();
        EXPECT_EQ(scale_view, c.scale) << "at " << c.time << " s";
        ASSERT_EQ(rig.story.size(), 2u);
        EXPECT_EQ(rig.story[1], std::string("log glimmerglow ") + c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, HostChannels, ::testing::ValuesIn(buildChannels()),
                         [](const auto& info) { return channelName(info.param); });

}  // namespace
}  // namespace bridgetest
