// Fuzz target: the PNG load path (header check, size limits, decode, premultiplication). Any
// bytes either decode or are refused with a reason; a decoded picture is inside the size limits,
// holds exactly width x height RGBA pixels, and is premultiplied (no colour above its alpha).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "gg/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<gg::Image> image = gg::Image::decodePng(data, size, &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > 8192 || image->height > 8192 ||
        int64_t(image->width) * image->height > int64_t(4096) * 4096)
        std::abort();
    if (image->pixels.size() != size_t(image->width) * size_t(image->height) * 4) std::abort();
    for (size_t i = 0; i < image->pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (image->pixels[i + c] > image->pixels[i + 3]) std::abort();
    return 0;
}
