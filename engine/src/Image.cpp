#include "gg/Image.h"

#include "gg/AssetSource.h"
#include "gg/FileOps.h"
#include "png/PngCodec.h"

namespace gg {

namespace {

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

namespace png {

bool sizeAllowed(uint32_t width, uint32_t height, std::string* error) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || uint64_t(width) * height > kMaxPixels) {
        setError(error, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is refused (1 to " + std::to_string(kMaxSide) + " per side, at most " +
                            std::to_string(kMaxPixels) + " in all)");
        return false;
    }
    return true;
}

void premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
    }
}

std::vector<uint8_t> straightPixels(const Image& image) {
    std::vector<uint8_t> straight(image.pixels);
    for (size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0 : (straight[i + c] * 255u + a / 2) / a;
            straight[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    return straight;
}

}  // namespace png

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    ReadError readError;
    const std::optional<std::string> bytes = readRegularFile(path, kMaxAssetBytes, &readError);
    if (!bytes) {
        setError(error, readError.reason);
        return std::nullopt;
    }
    return decodePng(bytes->data(), bytes->size(), error);
}

std::optional<Image> Image::decodePng(const void* data, size_t size, std::string* error) {
    if (!data || size == 0) {
        setError(error, "no data");
        return std::nullopt;
    }
#if GG_PNG_STB
    return png::stbDecode(data, size, error);
#else
    return png::libpngDecode(data, size, error);
#endif
}

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) return false;
    const std::vector<uint8_t> straight = png::straightPixels(*this);
#if GG_PNG_STB
    return png::stbWrite(path, width, height, straight.data());
#else
    return png::libpngWrite(path, width, height, straight.data());
#endif
}

}  // namespace gg
