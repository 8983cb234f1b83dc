/*
 * Checks how Cairo surfaces become PNG bytes by encoding small pictures and reading them back with
 * libpng, zlib and a plain walk over the chunks. The pixel tests compare the decoded RGBA with
 * known colours or with straight_rgba of the same surface. The cache test replaces the stored
 * deflate stream by hand to find out when it is used, so its steps depend on their order. The
 * cache directory it sets applies to later encode_png calls, so it is reset before the test ends.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>

#include "png_writer.hpp"

namespace assetgen {
namespace {

// Uses EXPECT, not ASSERT, because a fatal assertion needs a function that returns void.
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

std::set<std::string> chunk_types(const std::vector<uint8_t>& bytes) {
    std::set<std::string> types;
    // The 8-byte signature comes first. A chunk is 4 bytes of big-endian length, 4 of type, the
    // body and 4 of CRC, hence 12 + length: after IHDR's 13-byte body the next one starts at 33.
    size_t at = 8;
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
    // Cairo wants a flush before the pixels are written directly and a mark_dirty after, or it may
    // work from stale contents.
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
    // Straight colour is premultiplied * 255 / alpha: green 128 at alpha 128 gives 255, and 1 at
    // alpha 1 gives 255 in all three channels. The tolerance of 1 allows for rounding.
    const uint8_t expected[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 255, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(rgba[i * 4 + k], expected[i][k], 1) << "pixel " << i << " channel " << k;
}

TEST(PngWriter, WritesTheSameBytesEveryTimeWithoutTimeOrText) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.9, 0.3, 0.6, 0.7);
    cairo_arc(cr, 32, 16, 14, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> a = encode_png(s), b = encode_png(s);
    cairo_surface_destroy(s);
    EXPECT_EQ(a, b);
    std::set<std::string> types = chunk_types(a);
    EXPECT_EQ(types, (std::set<std::string>{"IHDR", "IDAT", "IEND"}));
}

/// A busy picture (gradients, noise, shapes: every row filter gets used), opaque or with a
/// see-through corner.
cairo_surface_t* busy_picture(bool opaque) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 97, 61);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 97, 61);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.2, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.6, 0.9);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 0.3, 0.6);
    cairo_arc(cr, 40, 30, 22, 0, 6.3);
    cairo_fill(cr);
    if (!opaque) {
        // Clearing sets 17 by 12 pixels to alpha 0; the noise loop then skips them because it
        // touches only fully opaque pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 80, 0, 17, 12);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // The fixed seed gives the same picture each time, and seed >> 8 fits in 24 bits, so it cannot
    // reach the alpha byte.
    uint32_t seed = 12345;
    for (int i = 0; i < 97 * 30; i += 3) {  // noise in the top half, keeping alpha
        seed = seed * 1664525u + 1013904223u;
        if ((px[i] >> 24) == 255) px[i] = (px[i] & 0xff000000u) | (seed >> 8);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Byte 25 follows the signature (8), the IHDR length and type (8), width and height (8) and bit
// depth (1). Type 2 is RGB, 6 is RGBA; the 0 for a short file matches neither.
uint8_t colour_type(const std::vector<uint8_t>& png) { return png.size() > 25 ? png[25] : 0; }

/// The body of the file's (first) IDAT chunk.
std::vector<uint8_t> idat(const std::vector<uint8_t>& png) {
    for (size_t at = 8; at + 8 <= png.size();) {
        uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) return {png.begin() + long(at + 8), png.begin() + long(at + 8 + length)};
        at += 12 + length;
    }
    return {};
}

TEST(PngWriter, KeepsEveryPixelAndDropsTheAlphaChannelOnlyWhenAllAreOpaque) {
    for (bool opaque : {true, false}) {
        cairo_surface_t* s = busy_picture(opaque);
        std::vector<uint8_t> png = encode_png(s), drawn = straight_rgba(s);
        cairo_surface_destroy(s);
        EXPECT_EQ(colour_type(png), opaque ? 2 : 6) << (opaque ? "opaque" : "see-through");
        int w = 0, h = 0;
        EXPECT_TRUE(decode_rgba(png, w, h) == drawn) << (opaque ? "opaque" : "see-through");
    }
}

TEST(PngWriter, TakesDeflatedPicturesFromItsCacheOnlyWhenTheyHoldThePicture) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("png_cache_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    cairo_surface_t* s = busy_picture(false);
    // Encoded before a cache is set, as the reference for the later results.
    const std::vector<uint8_t> fresh = encode_png(s);
    use_png_cache(dir);
    EXPECT_EQ(encode_png(s), fresh);  // written to the cache
    EXPECT_EQ(encode_png(s), fresh);  // read back
    ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // What the cache holds is what goes into the file: the same rows deflated otherwise (by
    // zlib, quickly) come back from it.
    fs::path entry = fs::directory_iterator(dir)->path();
    // Ample room: 61 rows of one filter byte and 97 * 4 pixel bytes make 23729. uncompress takes
    // the capacity in rows_size and returns the true length there.
    std::vector<uint8_t> rows(1 << 20);
    uLongf rows_size = uLongf(rows.size());
    std::vector<uint8_t> stream = idat(fresh);
    ASSERT_EQ(uncompress(rows.data(), &rows_size, stream.data(), uLong(stream.size())), Z_OK);
    std::vector<uint8_t> quick(compressBound(rows_size));
    uLongf quick_size = uLongf(quick.size());
    ASSERT_EQ(compress2(quick.data(), &quick_size, rows.data(), rows_size, 1), Z_OK);
    quick.resize(quick_size);
    std::ofstream(entry, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(quick.data()), std::streamsize(quick.size()));
    // Shows that the cache was read, since deflating the rows again would give the stream in
    // fresh.
    EXPECT_EQ(idat(encode_png(s)), quick);
    // A damaged entry is not used (and is written anew).
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << "x\x9c garbage that is no deflate stream";
    EXPECT_EQ(encode_png(s), fresh);
    EXPECT_EQ(encode_png(s), fresh);
    // A run that no longer makes a picture prunes it.
    use_png_cache(dir);
    EXPECT_EQ(prune_png_cache(), 1u);
    use_png_cache({});
    cairo_surface_destroy(s);
    fs::remove_all(dir);
}

TEST(PngWriter, RefusesSurfacesThatAreNotArgb32) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    // RGB24 leaves the top byte of each pixel unused, so there is no alpha to read.
    EXPECT_THROW((void)encode_png(s), std::runtime_error);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace assetgen
