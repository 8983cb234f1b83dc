#pragma once
// The static methods of the host activity class: the wire contract between the game's bridge
// and the host, and what the desktop hosts do for each.

#include <string_view>

namespace host {

/// What the desktop hosts do when a method is called.
enum class HostEffect {
    ScaleFactor,  ///< answers the vertical factor
    Notice,       ///< shows a notice of what a phone's host would open
    ConfirmExit,  ///< asks whether to quit
};

/// One static method of the host class.
struct HostMethod {
    std::string_view name;       ///< method name, exactly as the bridge asks for it
    std::string_view signature;  ///< JNI signature
    HostEffect effect;           ///< what the desktop hosts do
    std::string_view notice;     ///< the notice shown for HostEffect::Notice
};

/// Every method the host class has, one per row.
inline constexpr HostMethod kHostMethods[] = {
    {"getScaleLevel", "()F", HostEffect::ScaleFactor, ""},
    {"displayVideoAds", "()V", HostEffect::Notice, "Rewarded video"},
    {"AppLovin_FullAd", "()V", HostEffect::Notice, "Advertisement (AppLovin)"},
    {"showChartboost_FULLAD", "()V", HostEffect::Notice, "Advertisement (Chartboost)"},
    {"extiDialog", "()V", HostEffect::ConfirmExit, ""},
    {"moreGames", "()V", HostEffect::Notice, "More games"},
    {"rateUs", "()V", HostEffect::Notice, "Rate this app"},
    {"shareApp", "()V", HostEffect::Notice, "Share this app"},
};

/// The row of a method by name, or null.
constexpr const HostMethod* findHostMethod(std::string_view name) {
    for (const auto& method : kHostMethods)
        if (method.name == name) return &method;
    return nullptr;
}

}  // namespace host
