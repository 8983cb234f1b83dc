#pragma once
// The PNG decoders behind gg::Image: libpng on the desktop and in tests, stb_image where libpng
// is not at hand (the browser build). The build picks one for Image::decodePng and
// Image::savePng (GG_PNG_STB); both follow the same rules, written once here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gg/Image.h"

namespace gg::png {

// Larger pictures are refused before any pixel memory is taken: at most this many pixels a side
// and 4096 x 4096 in all (64 MiB decoded), whatever the header claims.
inline constexpr uint32_t kMaxSide = 8192;
inline constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

/// Whether a picture of this size may be decoded; false with the reason in error.
bool sizeAllowed(uint32_t width, uint32_t height, std::string* error);
/// Straight RGBA to premultiplied, in place.
void premultiply(std::vector<uint8_t>& rgba);
/// The image's pixels as straight RGBA (for writing a file).
[[nodiscard]] std::vector<uint8_t> straightPixels(const Image& image);

/// libpng: decodes PNG bytes (data non-null, size > 0) to premultiplied RGBA.
[[nodiscard]] std::optional<Image> libpngDecode(const void* data, size_t size, std::string* error);
/// libpng: writes straight RGBA rows as a PNG file.
[[nodiscard]] bool libpngWrite(const std::string& path, int width, int height, const uint8_t* straight);

/// stb_image: the same contract as libpngDecode.
[[nodiscard]] std::optional<Image> stbDecode(const void* data, size_t size, std::string* error);
/// stb_image_write: the same contract as libpngWrite.
[[nodiscard]] bool stbWrite(const std::string& path, int width, int height, const uint8_t* straight);

}  // namespace gg::png
