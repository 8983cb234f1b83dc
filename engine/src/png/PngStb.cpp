// The stb_image codec: stb_image and stb_image_write compiled into this file (static, PNG only,
// no stdio), for builds that carry their decoder inside: the phone's library and the browser.
// The build puts the folder holding stb_image.h on the include path.

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ImageLimits.h"
#include "png/PngCodec.h"

namespace gg::png::stb {
namespace {

// No allocation of stb_image may exceed what the largest picture allowed needs: its rows of
// 16-bit RGBA with their filter bytes (the inflated data, the decoded picture), with room to
// spare. Larger requests come from lengths a damaged file claims; they are refused, and the
// decode fails with "outofmem".
constexpr size_t kMostBytes = size_t(imagelimits::kMaxPixels) * 8 + (size_t(1) << 20);

void* boundedMalloc(size_t size) { return size <= kMostBytes ? std::malloc(size) : nullptr; }
void* boundedRealloc(void* p, size_t size) { return size <= kMostBytes ? std::realloc(p, size) : nullptr; }

}  // namespace
}  // namespace gg::png::stb

#define STBI_MALLOC(size) gg::png::stb::boundedMalloc(size)
#define STBI_REALLOC(p, size) gg::png::stb::boundedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace gg::png::stb {
namespace {

void setError(std::string* error, const char* fallback) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : fallback;
}

bool fitsInt(size_t size, std::string* error) {
    if (size <= size_t(INT_MAX)) return true;
    if (error) *error = "too many bytes for a picture";
    return false;
}

}  // namespace

bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error) {
    if (!fitsInt(size, error)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), int(size), &w, &h, &channels)) {
        setError(error, "not a PNG picture");
        return false;
    }
    width = uint32_t(w);
    height = uint32_t(h);
    return true;
}

bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error) {
    if (!fitsInt(size, error)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), int(size), &w, &h, &channels, 4);
    if (rgba == nullptr) {
        setError(error, "cannot decode the picture");
        return false;
    }
    const bool fits = size_t(w) * size_t(h) * 4 == outSize;
    if (fits) std::copy_n(rgba, outSize, out);
    else if (error) *error = "the picture's size changed between reads";
    stbi_image_free(rgba);
    return fits;
}

bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error) {
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba, width * 4, width, height, 4, &length);
    if (png == nullptr) {
        if (error) *error = "cannot encode the picture";
        return false;
    }
    out.assign(reinterpret_cast<const char*>(png), size_t(length));
    STBIW_FREE(png);
    return true;
}

uint32_t crc32(const uint8_t* data, size_t size) {
    // Asset files are far below INT_MAX bytes; a larger span gets a checksum no chunk matches.
    if (size > size_t(INT_MAX)) return 0;
    return stbiw__crc32(const_cast<unsigned char*>(data), int(size));
}

}  // namespace gg::png::stb
