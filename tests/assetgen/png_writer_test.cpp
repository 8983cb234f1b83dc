/*
 * Builds small Cairo surfaces, encodes them with encode_png and inspects the result. Pixel values
 * are checked by decoding with libpng, while the chunk list is read straight from the bytes, since
 * a decoder would not show extra chunks.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <set>
#include <string>

#include "png_writer.hpp"

namespace assetgen {
namespace {

std::vector<uint8_t> decode_rgba(const std::vector<uint8_t>& bytes, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

// Walks the chunks after the 8-byte signature. Each has a big-endian length, a four-letter type,
// the data and a 4-byte checksum, hence 12 + length: IHDR at 8 holds 13 bytes, so the next chunk
// starts at 33.
std::set<std::string> chunk_types(const std::vector<uint8_t>& bytes) {
    std::set<std::string> types;
    size_t at = 8;
    // Keeps the length and type fields inside the buffer, so a truncated file ends the walk.
    while (at + 8 <= bytes.size()) {
        uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        types.insert(std::string(reinterpret_cast<const char*>(&bytes[at + 4]), 4));
        at += 12 + length;
    }
    return types;
}

TEST(PngWriter, UnpremultipliesCairoPixels) {
    // Cairo keeps premultiplied ARGB in native-endian words; the PNG holds straight RGBA.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 1);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    px[0] = 0xFFFF0000;  // opaque red
    px[1] = 0x80008000;  // green at half alpha (premultiplied 128)
    px[2] = 0x00000000;  // transparent
    px[3] = 0x01010101;  // alpha 1: the smallest that still holds a colour
    cairo_surface_mark_dirty(s);
    std::vector<uint8_t> png = encode_png(s);
    cairo_surface_destroy(s);

    int w = 0, h = 0;
    std::vector<uint8_t> rgba = decode_rgba(png, w, h);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 1);
    // Straight colour is premultiplied * 255 / alpha: 128 * 255 / 128 = 255 for the green, and 1 *
    // 255 / 1 = 255 for the last pixel.
    const uint8_t expected[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 255, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(rgba[i * 4 + k], expected[i][k], 1) << "pixel " << i << " channel " << k;
}

TEST(PngWriter, WritesTheSameBytesEveryTimeWithoutTimeOrText) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.9, 0.3, 0.6, 0.7);
    // 6.3 is just over two pi, so the circle closes; its smoothed edge adds many different alphas.
    cairo_arc(cr, 32, 16, 14, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> a = encode_png(s), b = encode_png(s);
    cairo_surface_destroy(s);
    EXPECT_EQ(a, b);
    std::set<std::string> types = chunk_types(a);
    // A time or text chunk would appear here as a further type.
    EXPECT_EQ(types, (std::set<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngWriter, RefusesSurfacesThatAreNotArgb32) {
    // RGB24 also uses 32-bit words, but its top byte is undefined and cannot serve as alpha.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    EXPECT_THROW((void)encode_png(s), std::runtime_error);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace assetgen
