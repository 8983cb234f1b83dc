// The libpng decoder and writer (simplified png_image API).

#include <png.h>

#include <cstring>

#include "PngCodec.h"

namespace gg::png {

std::optional<Image> libpngDecode(const void* data, size_t size, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        if (error) *error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    if (!sizeAllowed(png.width, png.height, error)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        if (error) *error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    premultiply(image.pixels);
    return image;
}

bool libpngWrite(const std::string& path, int width, int height, const uint8_t* straight) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, straight, 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

}  // namespace gg::png
