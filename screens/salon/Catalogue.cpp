#include "screens/salon/Catalogue.h"

#include <cstdio>

#include "app/GameGlobals.h"
#include "bridge/AdmobHelper.h"

namespace salon {

namespace {
constexpr int32_t kTapsPerAd = 10;  // the count at which the next tap asks for an advertisement
}  // namespace

void countFullScreenAd() {
    if (FullScreen_ad == kTapsPerAd) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    ++FullScreen_ad;
}

float pulseTarget(app::DesignScale scale, double f) {
    return static_cast<float>(static_cast<double>(scale.x + scale.y) * f / 2.0);
}

std::string pictureName(const char* pattern, int n) {
    if (pattern == nullptr) return {};
    char name[256];
    // The patterns are the tables' own constants, each holding one %d (tableFaults checks them).
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    const int length = std::snprintf(name, sizeof name, pattern, n);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    if (length < 0) return {};
    return name;
}

}  // namespace salon
