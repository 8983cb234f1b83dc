// The stb_image decoder and stb_image_write writer. Where the build links a prebuilt stb
// library (Debian's libstb) the headers are used as they are; where it does not (the browser
// build) GG_STB_IMPLEMENTATION compiles stb's PNG code into this file.

#ifdef GG_STB_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#endif
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PngCodec.h"

namespace gg::png {

std::optional<Image> stbDecode(const void* data, size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (size > size_t(INT_MAX)) return fail("PNG data too large");
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = int(size);
    // The header alone first: an over-large picture is refused before any pixel memory is taken.
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0 || width < 0 || height < 0) {
        const char* why = stbi_failure_reason();
        return fail(std::string("not a PNG file: ") + (why ? why : "unreadable header"));
    }
    if (!sizeAllowed(uint32_t(width), uint32_t(height), error)) return std::nullopt;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes, length, &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        return fail(std::string("broken PNG data: ") + (why ? why : "cannot decode"));
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels.get(), pixels.get() + size_t(width) * size_t(height) * 4);
    premultiply(image.pixels);
    return image;
}

bool stbWrite(const std::string& path, int width, int height, const uint8_t* straight) {
#ifdef GG_STB_IMPLEMENTATION
    // Without stdio in stb, the encoded bytes are written here.
    struct Out {
        std::string bytes;
    } out;
    auto append = [](void* context, void* data, int size) {
        static_cast<Out*>(context)->bytes.append(static_cast<const char*>(data), size_t(size));
    };
    if (stbi_write_png_to_func(append, &out, width, height, 4, straight, width * 4) == 0) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
    return (std::fclose(f) == 0) && written;
#else
    return stbi_write_png(path.c_str(), width, height, 4, straight, width * 4) != 0;
#endif
}

}  // namespace gg::png
