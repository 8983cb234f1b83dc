#pragma once
// The PNG codecs behind gg::Image: size from the header, decode to straight RGBA, encode straight
// RGBA to memory, and the chunk checksum. libpng on the desktop (PngLibpng.cpp); stb_image where
// libpng is not at hand (the phone's library, which carries its decoder inside, and the browser
// build: PngStb.cpp). The size limits, premultiplication and file writing are Image's, the same
// for both.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gg::png {

namespace libpng {
/// The picture's width and height from its header; false with the reason.
[[nodiscard]] bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error);
/// Decodes to straight (not premultiplied) RGBA, top row first, into out, which holds exactly
/// width * height * 4 bytes of the size readSize gave; false with the reason.
[[nodiscard]] bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error);
/// Encodes width x height straight RGBA pixels, top row first; false with the reason.
[[nodiscard]] bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error);
/// The CRC-32 of a chunk's type and data, as the PNG format computes it (zlib's crc32).
[[nodiscard]] uint32_t crc32(const uint8_t* data, size_t size);
}  // namespace libpng

namespace stb {
/// The same three calls on stb_image and stb_image_write.
[[nodiscard]] bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error);
[[nodiscard]] bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error);
[[nodiscard]] bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error);
/// stb_image_write's own CRC-32 (these builds have no zlib).
[[nodiscard]] uint32_t crc32(const uint8_t* data, size_t size);
}  // namespace stb

/// The codec the program decodes and encodes with: the same four calls, defined by the codec
/// library it links (gg_png_libpng: UseLibpng.cpp, gg_png_stb: UseStb.cpp; engine/CMakeLists.txt).
namespace codec {
[[nodiscard]] bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error);
[[nodiscard]] bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error);
[[nodiscard]] bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error);
[[nodiscard]] uint32_t crc32(const uint8_t* data, size_t size);
}  // namespace codec

}  // namespace gg::png
