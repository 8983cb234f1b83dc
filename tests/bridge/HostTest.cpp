// The two desktop hosts alike: which look-ups they answer, and the factor over game time.

#include <limits>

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

// A host answer outside [0.25, 1] is no factor: scale_view keeps 1.0 (the screens poll on) and one
// line says why, however often the host repeats it. A good answer in between starts over.
TEST_P(HostChannels, AnswerOutsideAQuarterToOneIsNoFactorYet) {
    const struct {
        float answer;
        const char* refused;  ///< the one line, or null when the answer is a factor
    } cases[] = {
        {0.0f, "Get Scale Height 0.000000 refused: not a factor in [0.25, 1]; polling goes on"},
        {-0.0f, "Get Scale Height -0.000000 refused: not a factor in [0.25, 1]; polling goes on"},
        {-0.9f, "Get Scale Height -0.900000 refused: not a factor in [0.25, 1]; polling goes on"},
        {1.5f, "Get Scale Height 1.500000 refused: not a factor in [0.25, 1]; polling goes on"},
        {std::numeric_limits<float>::quiet_NaN(), "Get Scale Height nan refused: not a factor in [0.25, 1]; polling goes on"},
        {std::numeric_limits<float>::infinity(), "Get Scale Height inf refused: not a factor in [0.25, 1]; polling goes on"},
        {-std::numeric_limits<float>::infinity(), "Get Scale Height -inf refused: not a factor in [0.25, 1]; polling goes on"},
        {1e-45f, "Get Scale Height 0.000000 refused: not a factor in [0.25, 1]; polling goes on"},  // squashes to nothing
        {0.2499f, "Get Scale Height 0.249900 refused: not a factor in [0.25, 1]; polling goes on"},
        {0.25f, nullptr},  // the least factor taken
    };
    auto logs = [&] {
        std::vector<std::string> out;
        for (const std::string& line : rig.story)
            if (line.rfind("log ", 0) == 0) out.push_back(line.substr(std::string("log glimmerglow ").size()));
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : "a factor");
        host::HostConfig base;
        base.scale = c.answer;
        base.scaleAfter = 2.0;  // 1.0 first, then the answer
        scale_view = 1.0f;
        rig.clock = 0.0;
        rig.start(GetParam(), rig.config(base));
        AdmobHelper::getScale_View();
        rig.clock = 2.0;
        rig.story.clear();
        for (int poll = 0; poll < 3; ++poll) AdmobHelper::getScale_View();
        if (c.refused) {
            EXPECT_EQ(logs(), std::vector<std::string>{c.refused});
            EXPECT_EQ(scale_view, 1.0f);
        } else {
            EXPECT_EQ(logs().size(), 3u);
            EXPECT_EQ(scale_view, c.answer);
        }
        EXPECT_EQ(rig.story.size() - logs().size(), 3u) << "every poll asks the host";
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, HostChannels, ::testing::ValuesIn(buildChannels()),
                         [](const auto& info) { return channelName(info.param); });

}  // namespace
}  // namespace bridgetest
