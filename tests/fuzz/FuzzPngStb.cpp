// Fuzz target: the PNG decode path of the phone's library and the browser build, whose decoder is
// stb_image: the structure check every decode runs first (gg::Image::checkPng), then stb_image's
// size and decode with its bounded allocations. Any bytes either decode or are refused with a
// reason; a decoded picture has the size the check found and is inside the limits.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gg/Image.h"
#include "png/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    int width = 0, height = 0;
    if (!gg::Image::checkPng(data, size, width, height, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || int64_t(width) * height > int64_t(4096) * 4096)
        std::abort();
    uint32_t w = 0, h = 0;
    if (!gg::png::stb::readSize(data, size, w, h, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (w != uint32_t(width) || h != uint32_t(height)) std::abort();
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    if (!gg::png::stb::decodeRgba(data, size, rgba.data(), rgba.size(), &error) && error.empty()) std::abort();
    return 0;
}
