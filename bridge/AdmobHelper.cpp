#include "bridge/AdmobHelper.h"

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Engine.h"

namespace {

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
    auto& java = gg::Engine::get().java();
    gg::JavaMethodInfo info;
    if (!java.getStaticMethodInfo(info, AppActivityClassName, "getScaleLevel", "()F")) return;
    const float scale = java.callStaticFloatMethod(info);
    java.deleteLocalRef(info);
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
