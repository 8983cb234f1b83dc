/*
 * Counts pixels whose worst channel strays past the tolerance, painting the diff picture in the
 * same pass, then passes or fails the pair on the share counted.
 */
#include "ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace ggshot {

std::string Comparison::summary() const {
    if (!sameSize) return "the images differ in size";
    return std::to_string(differing) + " of " + std::to_string(total) + " pixels differ (largest channel difference " +
           std::to_string(maxChannelDiff) + ")";
}

Comparison compareImages(const gg::Image& actual, const gg::Image& expected, Tolerance tolerance) {
    Comparison c;
    const size_t pixels = size_t(std::max(0, expected.width)) * size_t(std::max(0, expected.height));
    // Buffer lengths are checked too, since the loop indexes both by the expected size; a short
    // buffer is reported as a size difference, with matches left false.
    c.sameSize = actual.width == expected.width && actual.height == expected.height &&
                 actual.pixels.size() == pixels * 4 && expected.pixels.size() == pixels * 4;
    if (!c.sameSize) return c;
    c.total = pixels;
    c.diff.width = expected.width;
    c.diff.height = expected.height;
    c.diff.pixels.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* a = &actual.pixels[i * 4];
        const uint8_t* e = &expected.pixels[i * 4];
        int worst = 0;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(e[k])));
        // Taken before the tolerance test, so the summary can show 0 pixels differing beside a
        // nonzero largest difference.
        c.maxChannelDiff = std::max(c.maxChannelDiff, worst);
        uint8_t* d = &c.diff.pixels[i * 4];
        if (worst > tolerance.channel) {
            ++c.differing;
            d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
        } else {
            // A third of the mean brightness: white gives 765 / 9 = 85, so red stands out.
            const auto grey = uint8_t((int(e[0]) + int(e[1]) + int(e[2])) / 9);
            d[0] = d[1] = d[2] = grey, d[3] = 255;
        }
    }
    // Two empty images match, as 0 <= 0.
    c.matches = double(c.differing) <= tolerance.fraction * double(c.total);
    return c;
}

}  // namespace ggshot
