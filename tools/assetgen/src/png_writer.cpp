/*
 * Encodes a cairo image surface as an 8-bit RGBA PNG held in memory. encode_png first has
 * straight_rgba undo cairo's premultiplied alpha, then drives libpng, whose output arrives piece
 * by piece in append_bytes. A libpng error stores its message, jumps back into encode_png and
 * leaves as a std::runtime_error.
 */
#include "png_writer.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// libpng requires that an error handler does not return, hence the jump to the setjmp in
// encode_png. The message is copied first because the throw there needs it.
void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Must be given although there is nothing to flush: with a null pointer libpng would use its
// default, which treats the output pointer as a FILE.
void flush_nothing(png_structp) {}

// Straight RGBA rows from cairo's premultiplied native-endian ARGB32.
std::vector<uint8_t> straight_rgba(cairo_surface_t* surface, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride in bytes, which may be larger than width * 4, while the
        // output is packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint8_t* out = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a == 0) {
                // A fully transparent pixel has no colour to recover, and dividing by its alpha
                // would be a division by zero.
                r = g = b = 0;
            } else if (a < 255) {
                // Adding a / 2 rounds to nearest: alpha 128 with stored red 64 gives (16320 + 64)
                // / 128 = 128. A channel larger than its alpha would pass 255, so the result is
                // capped.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            }
            out[x * 4 + 0] = uint8_t(r);
            out[x * 4 + 1] = uint8_t(g);
            out[x * 4 + 2] = uint8_t(b);
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    return rgba;
}

}  // namespace

std::vector<uint8_t> encode_png(cairo_surface_t* surface) {
    // straight_rgba reads four bytes per pixel in this layout, so other formats are refused.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error("encode_png: surface is not ARGB32");
    // cairo asks for a flush before the pixels are read directly, so that pending drawing has
    // reached them.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba = straight_rgba(surface, width, height);

    std::vector<uint8_t> out;
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    if (png == nullptr) throw std::runtime_error("encode_png: out of memory");
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(height);
    // setjmp returns 0 at first; an error in the libpng calls below comes back here with 1, and
    // the structs are freed before the throw.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        throw std::runtime_error("encode_png: " + (error.empty() ? std::string("out of memory") : error));
    }
    png_set_write_fn(png, &out, append_bytes, flush_nothing);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The row pointers refer into rgba, which must stay alive and unresized until the image is
    // written.
    for (int y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace assetgen
