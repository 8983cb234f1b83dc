#pragma once
// The size limits every picture decode and check applies, from the PNG header alone.

#include <cstdint>
#include <string>

namespace gg::imagelimits {

// Larger pictures are refused before any pixel memory is taken: at most this many pixels a side
// and 4096 x 4096 in all (64 MiB decoded), whatever the header claims.
inline constexpr uint32_t kMaxSide = 8192;
inline constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

/// True for a size within the limits.
[[nodiscard]] inline bool allowed(uint32_t w, uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && uint64_t(w) * h <= kMaxPixels;
}

/// The reason a picture of w x h pixels is refused.
[[nodiscard]] inline std::string refusal(uint32_t w, uint32_t h) {
    return "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is refused (1 to " +
           std::to_string(kMaxSide) + " per side, at most " + std::to_string(kMaxPixels) + " in all)";
}

}  // namespace gg::imagelimits
