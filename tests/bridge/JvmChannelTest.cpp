// The real Java native interface channel against fixture host classes: what a look-up accepts,
// what a failing class or method leaves behind, and threads that are not yet attached.

#include <thread>

#include "BridgeTest.h"
#include "TestJvm.h"
#include "app/GameGlobals.h"
#include "bridge/AdmobHelper.h"
#include "gg/jni/JniChannel.h"

namespace bridgetest {
namespace {

constexpr const char* kIntScaleHost = "glimmerglow/fixtures/IntScaleHost";
constexpr const char* kThrowingHost = "glimmerglow/fixtures/ThrowingHost";
constexpr const char* kBareHost = "glimmerglow/fixtures/BareHost";
constexpr const char* kNoSuchHost = "glimmerglow/fixtures/NoSuchHost";

void (*const kAllBridgeFunctions[])() = {
    &AdmobHelper::getScale_View, &AdmobHelper::showVideo, &AdmobHelper::AppLovin_FullAd,
    &AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, &AdmobHelper::exitDialog, &AdmobHelper::moreGames,
    &AdmobHelper::rateUs, &AdmobHelper::shareApp,
};

class JvmChannel : public BridgeTest {
protected:
    /// Runs the bridge against the fixture class `className` through a bare JNI channel.
    void startOn(const char* className) {
        AppActivityClassName = className;
        rig.start(std::make_unique<gg::jni::JniChannel>(testJvm()));
    }
};

TEST_F(JvmChannel, AnotherSignatureIsNotFoundAndNeverCalled) {
    startOn(kIntScaleHost);
    ASSERT_EQ(staticInt(kIntScaleHost, "calls"), 0);

    AdmobHelper::getScale_View();

    EXPECT_EQ(rig.story, (std::vector<std::string>{hostLine(kIntScaleHost, "getScaleLevel", "()F", false)}));
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_EQ(staticInt(kIntScaleHost, "calls"), 0);

    // The counter does see a call of the int method, so the zero above means something.
    gg::JavaMethodInfo info;
    ASSERT_TRUE(gg::Engine::get().java().getStaticMethodInfo(info, kIntScaleHost, "getScaleLevel", "()I"));
    JNIEnv* env = static_cast<JNIEnv*>(info.env);
    env->CallStaticIntMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    ASSERT_FALSE(env->ExceptionCheck());
    gg::Engine::get().java().deleteLocalRef(info);
    EXPECT_EQ(staticInt(kIntScaleHost, "calls"), 1);
}

TEST_F(JvmChannel, ThrowingHostMethodsLeaveNoExceptionPending) {
    startOn(kThrowingHost);

    for (auto* call : kAllBridgeFunctions) {
        call();
        ASSERT_FALSE(testEnv()->ExceptionCheck());
    }

    EXPECT_EQ(staticInt(kThrowingHost, "calls"), 8);
    // A factor the host failed to give is no factor: the screens go on polling.
    EXPECT_EQ(scale_view, 1.0f);
    const std::vector<std::string> firstTwo(rig.story.begin(), rig.story.begin() + 2);
    EXPECT_EQ(firstTwo, (std::vector<std::string>{hostLine(kThrowingHost, "getScaleLevel", "()F", true, "1"),
                                                  "log glimmerglow Get Scale Height 1.000000"}));
}

TEST_F(JvmChannel, MissingClassFindsNothing) {
    startOn(kNoSuchHost);

    for (auto* call : kAllBridgeFunctions) call();

    for (const auto& line : rig.story) {
        if (line.rfind("host ", 0) == 0) {
            EXPECT_NE(line.find(" missing"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(rig.story.size(), 8u + 3u);  // eight look-ups, three debug lines
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(JvmChannel, NoLocalReferenceOutlivesACall) {
    // Under the JNI checks, more than a few dozen live local references in this frame are
    // reported (and the fixture fails); a hundred rounds over every kind of host would exceed it.
    for (const char* className : {GG_HOST_CLASS_NAME, kBareHost, kIntScaleHost, kThrowingHost, kNoSuchHost}) {
        AppActivityClassName = className;
        if (std::string(className) == GG_HOST_CLASS_NAME) {
            rig.start(Channel::Jvm, rig.config());
        } else {
            rig.start(std::make_unique<gg::jni::JniChannel>(testJvm()));
        }
        for (int round = 0; round < 100; ++round)
            for (auto* call : kAllBridgeFunctions) call();
    }
    EXPECT_EQ(takeJvmMessages(), "");
}

int liveJavaThreads() {
    JNIEnv* env = testEnv();
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID activeCount = env->GetStaticMethodID(thread, "activeCount", "()I");
    const int count = env->CallStaticIntMethod(thread, activeCount);
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(thread);
    return count;
}

TEST_F(JvmChannel, AThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    rig.start(Channel::Jvm, rig.config());
    const int threadsBefore = liveJavaThreads();

    std::thread worker([] {
        AdmobHelper::rateUs();
        AdmobHelper::getScale_View();
    });
    worker.join();

    EXPECT_EQ(rig.story, (std::vector<std::string>{hostLine(GG_HOST_CLASS_NAME, "rateUs", "()V", true),
                                                   "shown Rate this app",
                                                   hostLine(GG_HOST_CLASS_NAME, "getScaleLevel", "()F", true, "1"),
                                                   "log glimmerglow Get Scale Height 1.000000"}));
    EXPECT_EQ(liveJavaThreads(), threadsBefore);
}

}  // namespace
}  // namespace bridgetest
