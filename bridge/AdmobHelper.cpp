#include "bridge/AdmobHelper.h"

#include <iterator>

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Engine.h"

namespace {

/// Every host method the bridge calls, with its signature.
constexpr gg::HostMethodName kHostMethods[] = {
    {"getScaleLevel", "()F"},  {"displayVideoAds", "()V"}, {"AppLovin_FullAd", "()V"},
    {"showChartboost_FULLAD", "()V"}, {"extiDialog", "()V"}, {"moreGames", "()V"},
    {"rateUs", "()V"},         {"shareApp", "()V"},
};

/// Calls the host activity's static void method `method` ("()V") when the host has it; a host
/// without it is skipped without error. Writes `line` afterwards either way, when there is one.
void callHost(const char* method, const char* line) {
    auto& java = gg::Engine::get().java();
    gg::JavaMethodInfo info;
    if (java.getStaticMethodInfo(info, AppActivityClassName, method, "()V")) {
        java.callStaticVoidMethod(info);
        java.deleteLocalRef(info);
    }
    if (line) game_log("%s", line);
}

}  // namespace

void AdmobHelper::getScale_View() {
    // Whether the host's last answer was refused: a host that keeps answering nonsense is
    // reported once, not every frame it is polled.
    static bool refusing = false;
    auto& java = gg::Engine::get().java();
    gg::JavaMethodInfo info;
    if (!java.getStaticMethodInfo(info, AppActivityClassName, "getScaleLevel", "()F")) return;
    const float scale = java.callStaticFloatMethod(info);
    java.deleteLocalRef(info);
    // Only a factor in [0.25, 1] squeezes the screens: 0 or a tiny one would flatten them to
    // nothing (a banner never takes three quarters of the screen), a negative one turn them
    // upside down, one above 1 or NaN push them out of the window. Anything else counts as "no
    // factor yet", so scale_view stays as it is and the screens poll on.
    constexpr float kLeastFactor = 0.25f;
    if (!(scale >= kLeastFactor && scale <= 1.0f)) {
        if (!refusing) game_log("Get Scale Height %f refused: not a factor in [0.25, 1]; polling goes on", static_cast<double>(scale));
        refusing = true;
        return;
    }
    refusing = false;
    scale_view = scale;
    game_log("Get Scale Height %f", scale_view);
}

void AdmobHelper::showVideo() { callHost("displayVideoAds", "showVideo"); }

void AdmobHelper::AppLovin_FullAd() { callHost("AppLovin_FullAd", "AppLovin_FullAd CALLED"); }

void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() { callHost("showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED"); }

void AdmobHelper::exitDialog() { callHost("extiDialog", nullptr); }

void AdmobHelper::moreGames() { callHost("moreGames", nullptr); }

void AdmobHelper::rateUs() { callHost("rateUs", nullptr); }

void AdmobHelper::shareApp() { callHost("shareApp", nullptr); }

gg::HostContract gg::hostContract() { return {AppActivityClassName, kHostMethods, std::size(kHostMethods)}; }
