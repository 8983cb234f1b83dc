#pragma once
// Easing curves as pure functions of the normalised time t in [0, 1]; every curve maps 0 to 0
// and 1 to 1 exactly.

namespace gg::ease {

[[nodiscard]] float linear(float t);
[[nodiscard]] float backOut(float t);
[[nodiscard]] float backInOut(float t);

}  // namespace gg::ease
