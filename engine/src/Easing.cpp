/*
 * Easing curves that map progress from 0 to 1; the back curves swing beyond that range on the way.
 */
#include "gg/Easing.h"

namespace gg::ease {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 1.70158f * 1.525f;
}  // namespace

float linear(float t) { return t; }

float backOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}

float backInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float u = t * 2.0f;
    // Dips below 0 first: t = 0.25 gives u = 0.5 and a result of about -0.1.
    if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
    u -= 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

}  // namespace gg::ease
