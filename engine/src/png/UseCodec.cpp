// The program's PNG codec (PngCodec.h's codec calls) bound to one of the two: compiled into
// gg_png_libpng with GG_PNG_CODEC=libpng and into gg_png_stb with GG_PNG_CODEC=stb, so that the
// program takes the codec with the library it links.

#include "png/PngCodec.h"

#ifndef GG_PNG_CODEC
#error "GG_PNG_CODEC names the codec: libpng or stb"
#endif

namespace gg::png::codec {
namespace chosen = ::gg::png::GG_PNG_CODEC;

bool readSize(const void* data, size_t size, uint32_t& width, uint32_t& height, std::string* error) {
    return chosen::readSize(data, size, width, height, error);
}

bool decodeRgba(const void* data, size_t size, uint8_t* out, size_t outSize, std::string* error) {
    return chosen::decodeRgba(data, size, out, outSize, error);
}

bool encodeRgba(int width, int height, const uint8_t* rgba, std::string& out, std::string* error) {
    return chosen::encodeRgba(width, height, rgba, out, error);
}

uint32_t crc32(const uint8_t* data, size_t size) { return chosen::crc32(data, size); }

}  // namespace gg::png::codec
