// The engine's PNG codec in the phone's build: stb_image and stb_image_write in place of libpng
// (engine/src/Image.cpp), so that the app's library carries its decoder inside and needs no PNG
// or zlib library on the phone. Same limits, same premultiplied pixels, same messages.

#include <cstring>

#include "gg/AssetSource.h"
#include "gg/FileOps.h"
#include "gg/Image.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace gg {

namespace {

// Larger pictures are refused before any pixel memory is taken: at most this many pixels a side
// and 4096 x 4096 in all (64 MiB decoded), whatever the header claims.
constexpr int kMaxSide = 8192;
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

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
    if (size > size_t(INT32_MAX)) {
        setError(error, "too many bytes for a picture");
        return std::nullopt;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels)) {
        setError(error, stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || uint64_t(w) * uint64_t(h) > kMaxPixels) {
        setError(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is refused (1 to " +
                            std::to_string(kMaxSide) + " per side, at most " + std::to_string(kMaxPixels) + " in all)");
        return std::nullopt;
    }
    stbi_uc* rgba = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    if (rgba == nullptr) {
        setError(error, stbi_failure_reason() ? stbi_failure_reason() : "cannot decode the picture");
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
    stbi_image_free(rgba);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) image.pixels[i + c] = uint8_t((image.pixels[i + c] * a + 127) / 255);
    }
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) return false;
    std::vector<uint8_t> straight(pixels);
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0 : (straight[i + c] * 255u + a / 2) / a;
            straight[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(straight.data(), width * 4, width, height, 4, &length);
    if (png == nullptr) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(png, 1, size_t(length), f) == size_t(length);
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    STBIW_FREE(png);
    return ok;
}

}  // namespace gg
