#include "NoticeBanner.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "gg/Render.h"
#include "gg/gl/GlRenderer.h"

namespace gg::desktop {

Image renderNoticeImage(const std::string& text, int windowHeight, int maxWidth) {
    double fontSize = std::max(12.0, windowHeight * 0.025);
    const double padX = fontSize * 0.9, padY = fontSize * 0.55;

    // Measure first, shrinking the font when the text would not fit the window.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* m = cairo_create(scratch);
    cairo_select_font_face(m, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(m, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(m, text.c_str(), &ext);
    const double room = maxWidth - 2 * padX;
    if (ext.x_advance > room && room > 0) {
        fontSize *= room / ext.x_advance;
        cairo_set_font_size(m, fontSize);
        cairo_text_extents(m, text.c_str(), &ext);
    }
    cairo_font_extents_t font;
    cairo_font_extents(m, &font);
    cairo_destroy(m);
    cairo_surface_destroy(scratch);

    const int width = std::max(1, int(std::ceil(ext.x_advance + 2 * padX)));
    const int height = std::max(1, int(std::ceil(font.ascent + font.descent + 2 * padY)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    const double r = height * 0.35;
    cairo_new_sub_path(cr);
    cairo_arc(cr, width - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, width - r, height - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.08, 0.06, 0.12, 0.85);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, fontSize);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_move_to(cr, padX, padY + font.ascent);
    cairo_show_text(cr, text.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo's ARGB32 is premultiplied, one native-endian 32-bit word per pixel: to RGBA bytes.
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.resize(size_t(width) * size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            uint8_t* out = &img.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            out[0] = uint8_t(p >> 16);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p);
            out[3] = uint8_t(p >> 24);
        }
    }
    cairo_surface_destroy(surface);
    return img;
}

void NoticeBanner::show(const std::string& text, double now) {
    if (text != text_) builtForHeight_ = 0;  // rebuild the texture
    text_ = text;
    shownAt_ = now;
}

void NoticeBanner::draw(gl::GlRenderer& renderer, Size pixels, double now) {
    if (shownAt_ < 0 || now - shownAt_ > kShowSeconds) return;
    const int height = int(pixels.height);
    if (texture_ == 0 || builtForHeight_ != height) {
        release(renderer);
        Image img = renderNoticeImage(text_, height, int(pixels.width));
        if (img.pixels.empty()) return;
        texture_ = renderer.createTexture(img);
        textureSize_ = {float(img.width), float(img.height)};
        builtForHeight_ = height;
    }
    const double left = kShowSeconds - (now - shownAt_);
    const float alpha = float(std::clamp(left / kFadeSeconds, 0.0, 1.0));
    const auto a = uint8_t(std::lround(alpha * 255));
    // Centred at the top, a small margin below the window's top edge (origin bottom-left).
    const float x0 = std::round((pixels.width - textureSize_.width) / 2);
    const float y1 = pixels.height - std::round(pixels.height * 0.02f);
    const float x1 = x0 + textureSize_.width, y0 = y1 - textureSize_.height;
    const Vertex quad[4] = {{x0, y0, 0, 1, a, a, a, a}, {x1, y0, 1, 1, a, a, a, a},
                            {x1, y1, 1, 0, a, a, a, a}, {x0, y1, 0, 0, a, a, a, a}};
    renderer.continueFrame(pixels);
    renderer.drawQuads(texture_, BlendMode::Alpha, quad, 1);
}

void NoticeBanner::release(gl::GlRenderer& renderer) {
    if (texture_) renderer.destroyTexture(texture_);
    texture_ = 0;
}

}  // namespace gg::desktop
