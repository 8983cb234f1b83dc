// Image::checkPng: a PNG file's structure checked chunk by chunk without inflating its pixels,
// so that a picture can be known good (and its size known) long before it is decoded.

#include <cstring>

#include "gg/Image.h"
#include "ImageLimits.h"
#include "png/PngCodec.h"

namespace gg {

namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7fffffffu;  // the format's own limit

uint32_t read32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

/// True for a bit depth the colour type allows.
bool depthFits(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;  // grey
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                 // palette
        case 2: case 4: case 6: return depth == 8 || depth == 16;  // colour, grey + alpha, colour + alpha
        default: return false;
    }
}

}  // namespace

bool Image::checkPng(const void* data, size_t size, int& width, int& height, std::string* error) {
    if (!data || size == 0) return fail(error, "no data");
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return fail(error, "not a PNG file");
    size_t at = sizeof kSignature;
    bool first = true, palette = false, pixels = false;
    uint8_t colourType = 0;
    while (true) {
        if (size - at < 12) return fail(error, at == size ? "no IEND chunk at the end" : "the file ends inside a chunk");
        const uint32_t length = read32(bytes + at);
        char type[5] = {};
        std::memcpy(type, bytes + at + 4, 4);
        if (length > kMaxChunkLength || length > size - at - 12)
            return fail(error, std::string("chunk ") + type + " runs past the end of the file");
        const uint8_t* body = bytes + at + 8;
        if (png::codec::crc32(bytes + at + 4, size_t(length) + 4) != read32(body + length))
            return fail(error, std::string("chunk ") + type + " fails its checksum");
        at += size_t(length) + 12;
        const std::string name(type);
        if (first) {
            if (name != "IHDR" || length != 13) return fail(error, "the file does not start with a header chunk");
            const uint32_t w = read32(body), h = read32(body + 4);
            const uint8_t depth = body[8];
            colourType = body[9];
            if (!imagelimits::allowed(w, h)) return fail(error, imagelimits::refusal(w, h));
            if (!depthFits(colourType, depth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return fail(error, "unknown kind of picture (bit depth " + std::to_string(depth) + ", colour type " +
                                       std::to_string(colourType) + ")");
            width = int(w);
            height = int(h);
            first = false;
        } else if (name == "IHDR") {
            return fail(error, "a second header chunk");
        } else if (name == "PLTE") {
            palette = true;
        } else if (name == "IDAT") {
            if (colourType == 3 && !palette) return fail(error, "pixels before the palette");
            // No encoder writes one, and stb_image copies an empty first one from a null buffer.
            if (length == 0) return fail(error, "an empty pixel chunk");
            pixels = true;
        } else if (name == "IEND") {
            // Bytes after IEND are not looked at, as the decoders do not look at them either.
            if (!pixels) return fail(error, "no pixel data");
            return true;
        }
    }
}

}  // namespace gg
