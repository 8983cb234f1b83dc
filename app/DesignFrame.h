#pragma once
// The portrait design frame every screen is laid out in, and the notation for positions and
// scales in it: design point (x, y) = (W/768 * x, H/1024 * y) for the window size W x H.

#include "gg/Math.h"

namespace app {

/// Width of the design frame.
inline constexpr float kDesignWidth = 768.0f;
/// Height of the design frame.
inline constexpr float kDesignHeight = 1024.0f;

/// The design scale of a window: sx = W/768, sy = H/1024.
struct DesignScale {
    float x = 1.0f;  ///< sx
    float y = 1.0f;  ///< sy

    /// The scale pair of a window size.
    [[nodiscard]] static DesignScale of(gg::Size window) {
        return {window.width / kDesignWidth, window.height / kDesignHeight};
    }
    /// The mean design scale m = (sx + sy) / 2, in single precision.
    [[nodiscard]] float mean() const { return (x + y) / 2.0f; }
};

/// A single-precision ratio times a constant: the ratio is widened, multiplied in double
/// precision and rounded back. For integral constants this equals the single-precision product
/// (the double product of a float and a small integer is exact), so one helper serves both.
[[nodiscard]] inline float scaled(float ratio, double constant) {
    return static_cast<float>(static_cast<double>(ratio) * constant);
}

/// Design point (x, y) under a design scale.
[[nodiscard]] inline gg::Vec2 designPoint(DesignScale s, double x, double y) {
    return {scaled(s.x, x), scaled(s.y, y)};
}

}  // namespace app
