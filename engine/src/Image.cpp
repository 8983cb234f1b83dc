#include "gg/Image.h"

#include <png.h>

#include <cstring>

#include "gg/AssetSource.h"
#include "gg/FileOps.h"

#include "gg/OutputFile.h"

namespace gg {

namespace {

// Larger pictures are refused before any pixel memory is taken: at most this many pixels a side
// and 4096 x 4096 in all (64 MiB decoded), whatever the header claims.
constexpr png_uint_32 kMaxSide = 8192;
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Finishes a read that png_image_begin_read_* started: checks the size, decodes to straight RGBA
// and premultiplies.
std::optional<Image> finishRead(png_image& png, std::string* error) {
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide ||
        uint64_t(png.width) * png.height > kMaxPixels) {
        setError(error, "picture of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                            " pixels is refused (1 to " + std::to_string(kMaxSide) + " per side, at most " +
                            std::to_string(kMaxPixels) + " in all)");
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        setError(error, png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) image.pixels[i + c] = uint8_t((image.pixels[i + c] * a + 127) / 255);
    }
    return image;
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
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        setError(error, png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return finishRead(png, error);
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) {
        setError(error, "no picture to write");
        return false;
    }
    std::vector<uint8_t> straight(pixels);
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0 : (straight[i + c] * 255u + a / 2) / a;
            straight[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    // Encoded in memory first: libpng's own file writer removes the file it could not finish.
    png_alloc_size_t size = 0;
    std::string encoded;
    bool ok = png_image_write_to_memory(&png, nullptr, &size, 0, straight.data(), 0, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&png, encoded.data(), &size, 0, straight.data(), 0, nullptr) != 0;
        encoded.resize(size);
    }
    if (!ok) setError(error, png.message);
    png_image_free(&png);
    return ok && writeOutputFile(path, encoded, error);
}

}  // namespace gg
