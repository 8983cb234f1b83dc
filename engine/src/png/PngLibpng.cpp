// The libpng codec (simplified png_image API).

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "png/PngCodec.h"

namespace gg::png::libpng {
namespace {

// Copies the text, because libpng's message lives inside the caller's PngImage and goes with it. A
// null error drops the reason.
void setError(std::string* error, const char* message) {
    if (error) *error = message;
}

/// A png_image that is freed whatever happens.
struct PngImage {
    png_image png;
    PngImage() {
        // libpng wants the structure zeroed and its version set before the first call. The null
        // state pointer also makes the destructor's free harmless when no read or write has begun.
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&png); }
    // A copy would share libpng's internal state and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image.png, data, size)) {
        setError(error, image.png.message);
        return false;
    }
    // Written on success alone, so a failed read leaves the caller's values as they were.
    width = image.png.width;
    height = image.png.height;
    return true;
}

bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image.png, data, size)) {
        setError(error, image.png.message);
        return false;
    }
    // Must come after the begin call, which sets the format to the file's own, and before the size
    // check, which depends on it: a 3x2 picture needs 3 * 2 * 4 = 24 bytes.
    image.png.format = PNG_FORMAT_RGBA;
    if (PNG_IMAGE_SIZE(image.png) != outSize) {
        setError(error, "the picture's size changed between reads");
        return false;
    }
    // A row stride of 0 means tightly packed rows, top row first.
    if (!png_image_finish_read(&image.png, nullptr, out, 0, nullptr)) {
        setError(error, image.png.message);
        return false;
    }
    return true;
}

bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error) {
    PngImage image;
    image.png.width = png_uint_32(width);
    image.png.height = png_uint_32(height);
    image.png.format = PNG_FORMAT_RGBA;
    // Encoded in memory: libpng's own file writer removes the file it could not finish.
    png_alloc_size_t size = 0;
    // With a null buffer this call just measures; the second one writes into a buffer of that
    // size.
    bool ok = png_image_write_to_memory(&image.png, nullptr, &size, 0, rgba, 0, nullptr) != 0;
    if (ok) {
        out.resize(size);
        ok = png_image_write_to_memory(&image.png, out.data(), &size, 0, rgba, 0, nullptr) != 0;
        // Trims the buffer to the byte count the second call reported.
        out.resize(size);
    }
    if (!ok) setError(error, image.png.message);
    return ok;
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    for (size_t done = 0; done < size;) {
        // The running checksum carries over between steps: 2.5 GiB goes in as 1, 1 and 0.5 GiB.
        // Zero bytes return the starting value, 0.
        const auto n = uInt(std::min<size_t>(size - done, 1u << 30));
        crc = ::crc32(crc, data + done, n);
        done += n;
    }
    return uint32_t(crc);
}

}  // namespace gg::png::libpng
