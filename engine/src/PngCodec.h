#pragma once
// The PNG codec behind gg::Image: size from the header, decode to straight RGBA, encode straight
// RGBA. libpng on the desktop (PngCodecLibpng.cpp); the phone's library, which carries its codec
// inside, builds stb_image in its place (engine/backends/phone/src/PngCodecStb.cpp).

#include <cstddef>
#include <cstdint>
#include <string>

namespace gg::png {

/// The picture's width and height from its header; false with the reason.
[[nodiscard]] bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error);
/// Decodes to straight (not premultiplied) RGBA, top row first, into out, which holds exactly
/// width * height * 4 bytes of the size readSize gave; false with the reason.
[[nodiscard]] bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error);
/// Encodes width x height straight RGBA pixels, top row first; false with the reason.
[[nodiscard]] bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error);

}  // namespace gg::png
