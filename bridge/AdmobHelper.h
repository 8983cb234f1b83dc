#pragma once
// The game's only way to reach the host activity: static calls by name and signature.

/// Static functions that each call one static method of the host activity class.
class AdmobHelper {
public:
    AdmobHelper() = delete;
    /// "getScaleLevel" "()F": stores the host's factor in scale_view.
    static void getScale_View();
    /// "displayVideoAds" "()V": starts a rewarded video.
    static void showVideo();
    /// "AppLovin_FullAd" "()V": a full-screen advertisement.
    static void AppLovin_FullAd();
    /// "showChartboost_FULLAD" "()V": a full-screen advertisement of the other network.
    static void SHOW_CHARTBOOST_FULLSCREEN();
    /// "extiDialog" "()V": the host's exit confirmation.
    static void exitDialog();
    /// "moreGames" "()V".
    static void moreGames();
    /// "rateUs" "()V".
    static void rateUs();
    /// "shareApp" "()V".
    static void shareApp();
};
