#pragma once
// Compares a screenshot with its golden image within a small per-pixel tolerance and draws a
// picture of where they differ.

#include <cstddef>
#include <string>

#include "gg/Image.h"

namespace ggshot {

/// How different two screenshots may be and still match.
struct Tolerance {
    int channel = 8;          ///< a pixel differs when some channel differs by more than this
    double fraction = 0.005;  ///< at most this share of the pixels may differ
};

/// The outcome of one comparison.
struct Comparison {
    bool sameSize = false;
    size_t differing = 0;  ///< pixels beyond the channel tolerance
    size_t total = 0;
    int maxChannelDiff = 0;
    bool matches = false;
    /// The expected image dimmed to grey, with differing pixels in opaque red (empty when the
    /// sizes differ).
    gg::Image diff;

    /// One line for a failure message.
    [[nodiscard]] std::string summary() const;
};

/// Compares actual with expected.
[[nodiscard]] Comparison compareImages(const gg::Image& actual, const gg::Image& expected, Tolerance tolerance = {});

}  // namespace ggshot
