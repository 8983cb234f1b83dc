#include "NoticeImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gg::desktop {
namespace {

/// Light hinting (vertical only, as the desktop's usual font setting), 8-bit anti-aliased coverage.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;
/// The box: colour, opacity, and corner radius as a share of its height.
constexpr float kBoxRed = 0.08f, kBoxGreen = 0.06f, kBoxBlue = 0.12f, kBoxAlpha = 0.85f;
constexpr double kCornerShare = 0.35;

/// FreeType and the notice face for the whole process: loaded on the first notice, freed at
/// exit. The face is null when the font file cannot be opened.
class NoticeFont {
public:
    NoticeFont() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Face(library_, GG_NOTICE_FONT, 0, &face_) != 0) face_ = nullptr;
    }
    ~NoticeFont() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    NoticeFont(const NoticeFont&) = delete;
    NoticeFont& operator=(const NoticeFont&) = delete;

    [[nodiscard]] FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

FT_Face noticeFace() {
    static NoticeFont font;
    return font.face();
}

/// The code points of UTF-8 text. A sequence that is cut short, overlong, a surrogate or past
/// U+10FFFF, and a byte that starts none, each become one U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        size_t length = 0;
        char32_t cp = 0, least = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, least = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t n = 1;
        while (n < length && i + n < text.size() && (uint8_t(text[i + n]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (uint8_t(text[i + n]) & 0x3F);
            ++n;
        }
        const bool valid = n == length && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : char32_t(0xFFFD));
        i += n;
    }
    return out;
}

/// The kerning between two glyphs in 26.6 pixels, 0 when the face has none.
FT_Pos kerning(FT_Face face, FT_UInt left, FT_UInt right) {
    if (left == 0 || !FT_HAS_KERNING(face)) return 0;
    FT_Vector k{};
    return FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &k) == 0 ? k.x : 0;
}

/// The width of the line at the face's current size, in 26.6 pixels.
FT_Pos lineAdvance(FT_Face face, const std::vector<FT_UInt>& glyphs) {
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (const FT_UInt glyph : glyphs) {
        pen += kerning(face, previous, glyph);
        if (FT_Load_Glyph(face, glyph, kLoadFlags) == 0) pen += face->glyph->advance.x;
        previous = glyph;
    }
    return pen;
}

bool setPixelSize(FT_Face face, double pixels) {
    const auto size = FT_F26Dot6(std::max<long>(64, std::lround(pixels * 64)));
    return FT_Set_Char_Size(face, 0, size, 72, 72) == 0;
}

/// Adds a rendered glyph's coverage into the text mask (width x height), its top-left corner
/// at (left, top); what falls outside is cut off.
void addCoverage(std::vector<uint8_t>& mask, int width, int height, const FT_Bitmap& bitmap, int left,
                 int top) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return;
    const int rows = int(bitmap.rows), cols = int(bitmap.width);
    // A negative pitch means the rows are stored bottom first.
    const unsigned char* first =
        bitmap.pitch < 0 ? bitmap.buffer + ptrdiff_t(rows - 1) * -bitmap.pitch : bitmap.buffer;
    for (int r = 0; r < rows; ++r) {
        const int y = top + r;
        if (y < 0 || y >= height) continue;
        const unsigned char* src = first + ptrdiff_t(r) * bitmap.pitch;
        for (int c = 0; c < cols; ++c) {
            const int x = left + c;
            if (x < 0 || x >= width) continue;
            uint8_t& dst = mask[size_t(y) * size_t(width) + size_t(x)];
            dst = uint8_t(std::min(255, dst + src[c]));
        }
    }
}

/// How much of pixel (x, y) the rounded box of width x height and corner radius covers: full
/// inside, falling off over one pixel across the corners' circles.
float boxCoverage(int x, int y, int width, int height, double radius) {
    const double px = x + 0.5, py = y + 0.5;
    const double cx = std::clamp(px, radius, width - radius), cy = std::clamp(py, radius, height - radius);
    const double distance = std::hypot(px - cx, py - cy);
    return float(std::clamp(radius - distance + 0.5, 0.0, 1.0));
}

}  // namespace

Image renderNoticeImage(const std::string& text, int windowHeight, int maxWidth) {
    FT_Face face = noticeFace();
    if (!face) return {};

    double fontSize = std::max(12.0, windowHeight * 0.025);
    const double padX = fontSize * 0.9, padY = fontSize * 0.55;

    std::vector<FT_UInt> glyphs;
    for (const char32_t cp : decodeUtf8(text)) glyphs.push_back(FT_Get_Char_Index(face, cp));

    // Measure first, shrinking the font when the text would not fit the window.
    if (!setPixelSize(face, fontSize)) return {};
    double advance = lineAdvance(face, glyphs) / 64.0;
    const double room = maxWidth - 2 * padX;
    if (advance > room && room > 0) {
        fontSize = std::max(1.0, fontSize * room / advance);
        if (!setPixelSize(face, fontSize)) return {};
        advance = lineAdvance(face, glyphs) / 64.0;
    }
    const double ascent = face->size->metrics.ascender / 64.0;
    const double descent = -face->size->metrics.descender / 64.0;

    int width = std::max(1, int(std::ceil(advance + 2 * padX)));
    if (maxWidth > 0) width = std::min(width, maxWidth);  // hinted advances may round past room
    const int height = std::max(1, int(std::ceil(ascent + descent + 2 * padY)));

    // The text's coverage: glyphs on whole pixels along the baseline, left to right.
    std::vector<uint8_t> mask(size_t(width) * size_t(height), 0);
    const int baseline = int(std::lround(padY + ascent));
    FT_Pos pen = std::lround(padX * 64);
    FT_UInt previous = 0;
    for (const FT_UInt glyph : glyphs) {
        pen += kerning(face, previous, glyph);
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, kLoadFlags | FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const int originX = int((pen + 32) >> 6);
        addCoverage(mask, width, height, slot->bitmap, originX + slot->bitmap_left,
                    baseline - slot->bitmap_top);
        pen += slot->advance.x;
    }

    // White text over the box, premultiplied.
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.resize(size_t(width) * size_t(height) * 4);
    const double radius = height * kCornerShare;
    const auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const float boxA = kBoxAlpha * boxCoverage(x, y, width, height, radius);
            const float t = mask[i] / 255.0f, under = 1.0f - t;
            uint8_t* out = &img.pixels[i * 4];
            out[0] = to8(t + under * kBoxRed * boxA);
            out[1] = to8(t + under * kBoxGreen * boxA);
            out[2] = to8(t + under * kBoxBlue * boxA);
            out[3] = to8(t + under * boxA);
        }
    }
    return img;
}

}  // namespace gg::desktop
