/*
 * Decodes PNG data into RGBA pixels whose colours are premultiplied by alpha, and encodes such
 * pixels back to a PNG with straight alpha. Loading from a path reads the file whole and then
 * follows the same route as decoding from memory. The first step that fails ends the work with an
 * empty or false result.
 */
#include "gg/Image.h"

#include "gg/AssetSource.h"
#include "gg/FileOps.h"
#include "gg/OutputFile.h"
#include "ImageLimits.h"
#include "png/PngCodec.h"

namespace gg {

namespace {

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
    // Every decode is checked first, also of bytes checked when they were read: the decoders
    // trust chunk lengths (a length past the end has stb_image take gigabytes) and an empty
    // first pixel chunk has stb_image copy from a null pointer.
    int checkedWidth = 0, checkedHeight = 0;
    if (!checkPng(data, size, checkedWidth, checkedHeight, error)) return std::nullopt;
    uint32_t w = 0, h = 0;
    if (!png::codec::readSize(data, size, w, h, error)) return std::nullopt;
    // Past this test both sides are at most 8192, so the casts to int below cannot overflow.
    if (!imagelimits::allowed(w, h)) {
        setError(error, imagelimits::refusal(w, h));
        return std::nullopt;
    }
    if (w != uint32_t(checkedWidth) || h != uint32_t(checkedHeight)) {
        setError(error, "the decoder reads another size from the header");
        return std::nullopt;
    }
    Image image;
    image.width = int(w);
    image.height = int(h);
    image.pixels.resize(size_t(w) * h * 4);
    if (!png::codec::decodeRgba(data, size, image.pixels.data(), image.pixels.size(), error)) return std::nullopt;
    // Premultiplies with rounding: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) image.pixels[i + c] = uint8_t((image.pixels[i + c] * a + 127) / 255);
    }
    return image;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    // The encoder is given no buffer length, so the pixel count must match the size exactly.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) {
        setError(error, "no picture to write");
        return false;
    }
    std::vector<uint8_t> straight(pixels);
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Alpha 0 would divide by zero and gives black instead. Rounding loses a little: the
            // 100 at alpha 128 comes back as 199. A colour above its alpha, such as 200 at alpha
            // 100, gives 510 and is capped at 255.
            const unsigned v = a == 0 ? 0 : (straight[i + c] * 255u + a / 2) / a;
            straight[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    std::string encoded;
    return png::codec::encodeRgba(width, height, straight.data(), encoded, error) && writeOutputFile(path, encoded, error);
}

}  // namespace gg
