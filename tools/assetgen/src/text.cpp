/*
 * Draws centred, optionally outlined labels with cairo and tells whether the label font has glyphs
 * for a text. Both jobs first send the UTF-8 text through the Arabic shaper, because cairo's
 * simple text calls map characters to glyphs one by one, left to right, with no joining or
 * reordering. Shaping decodes to code points, swaps letters for their joined forms, reverses the
 * order and encodes again. Fontconfig and the font's character set are loaded once per process and
 * shared, so the release call belongs after all other text work.
 */
#include "text.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "canvas.hpp"

namespace assetgen {
namespace {

// The lead byte gives the number of continuation bytes. A bad lead byte, or a sequence cut off by
// the end of the text, yields U+FFFD and skips one byte, so decoding always advances.
std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // extra bytes. For D8 A8, 0x18 shifted by 6 is 0x600, and adding 0x28 gives U+0628.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encode_utf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Presentation forms of the basic Arabic letters U+0621..U+064A: isolated, final, initial,
// medial (0 where the letter has no such form: it does not join the letter after it).
struct ArabicForms {
    char32_t iso, fin, ini, med;
};

const ArabicForms* arabic_forms(char32_t cp) {
    static const ArabicForms table[] = {
        {0xFE80, 0, 0, 0},                    // 0621 hamza
        {0xFE81, 0xFE82, 0, 0},               // 0622 alef with madda
        {0xFE83, 0xFE84, 0, 0},               // 0623 alef with hamza above
        {0xFE85, 0xFE86, 0, 0},               // 0624 waw with hamza
        {0xFE87, 0xFE88, 0, 0},               // 0625 alef with hamza below
        {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},     // 0626 yeh with hamza
        {0xFE8D, 0xFE8E, 0, 0},               // 0627 alef
        {0xFE8F, 0xFE90, 0xFE91, 0xFE92},     // 0628 beh
        {0xFE93, 0xFE94, 0, 0},               // 0629 teh marbuta
        {0xFE95, 0xFE96, 0xFE97, 0xFE98},     // 062A teh
        {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},     // 062B theh
        {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},     // 062C jeem
        {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},     // 062D hah
        {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},     // 062E khah
        {0xFEA9, 0xFEAA, 0, 0},               // 062F dal
        {0xFEAB, 0xFEAC, 0, 0},               // 0630 thal
        {0xFEAD, 0xFEAE, 0, 0},               // 0631 reh
        {0xFEAF, 0xFEB0, 0, 0},               // 0632 zain
        {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},     // 0633 seen
        {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},     // 0634 sheen
        {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},     // 0635 sad
        {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},     // 0636 dad
        {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},     // 0637 tah
        {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},     // 0638 zah
        {0xFEC9, 0xFECA, 0xFECB, 0xFECC},     // 0639 ain
        {0xFECD, 0xFECE, 0xFECF, 0xFED0},     // 063A ghain
    };
    // A second table because the letters are not contiguous: U+063B to U+0640 have no entry.
    // Those, like anything outside both ranges, give nullptr and count as non-joining in the
    // shaper.
    static const ArabicForms table2[] = {
        {0xFED1, 0xFED2, 0xFED3, 0xFED4},     // 0641 feh
        {0xFED5, 0xFED6, 0xFED7, 0xFED8},     // 0642 qaf
        {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},     // 0643 kaf
        {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},     // 0644 lam
        {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},     // 0645 meem
        {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},     // 0646 noon
        {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},     // 0647 heh
        {0xFEED, 0xFEEE, 0, 0},               // 0648 waw
        {0xFEEF, 0xFEF0, 0, 0},               // 0649 alef maksura
        {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},     // 064A yeh
    };
    if (cp >= 0x0621 && cp <= 0x063A) return &table[cp - 0x0621];
    if (cp >= 0x0641 && cp <= 0x064A) return &table2[cp - 0x0641];
    return nullptr;
}

// Lam followed by an alef: the ligature's isolated form (final is one more), or 0.
char32_t lam_alef(char32_t alef) {
    switch (alef) {
        case 0x0622: return 0xFEF5;
        case 0x0623: return 0xFEF7;
        case 0x0625: return 0xFEF9;
        case 0x0627: return 0xFEFB;
        default: return 0;
    }
}

// Only letters with an initial form connect to the letter after them, so a zero there (alef, dal,
// waw) breaks the join.
bool joins_next(char32_t cp) {
    const ArabicForms* f = arabic_forms(cp);
    return f && f->ini != 0;
}

FcCharSet* g_charset = nullptr;
std::once_flag g_charset_once;

FcCharSet* label_charset() {
    std::call_once(g_charset_once, [] {
        prepare_fonts();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcCharSet* set = nullptr;
        FcCharSet* found = nullptr;
        // The set found belongs to the matched pattern, so a reference of our own is taken before
        // that pattern is destroyed.
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &found) == FcResultMatch) set = FcCharSetCopy(found);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        g_charset = set;
    });
    return g_charset;
}

}  // namespace

void prepare_fonts() {
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
}

// The once flags are not reset, so after this the character set stays null and font_covers returns
// false. Cairo's cached fonts are dropped before FcFini because they hold fontconfig objects.
void release_fonts() {
    if (g_charset != nullptr) FcCharSetDestroy(g_charset);
    g_charset = nullptr;
    cairo_debug_reset_static_data();
    FcFini();
}

bool font_covers(std::string_view utf8) {
    FcCharSet* set = label_charset();
    if (set == nullptr) return false;
    // Checks the shaped text, since the presentation forms are what gets drawn. Spaces need no
    // glyph.
    for (char32_t cp : decode_utf8(shape_arabic(utf8)))
        if (cp != ' ' && !FcCharSetHasChar(set, cp)) return false;
    return true;
}

// Text with no letter from the tables is returned unchanged. That includes text already shaped, as
// presentation forms are not in the tables, so a second call does not reverse it again.
std::string shape_arabic(std::string_view utf8) {
    std::vector<char32_t> in = decode_utf8(utf8);
    bool any = std::any_of(in.begin(), in.end(), [](char32_t c) { return arabic_forms(c) != nullptr; });
    if (!any) return std::string(utf8);
    std::vector<char32_t> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const ArabicForms* f = arabic_forms(in[i]);
        if (f == nullptr) {
            out.push_back(in[i]);
            continue;
        }
        bool after_joiner = i > 0 && joins_next(in[i - 1]);
        // Lam and alef merge into one glyph, so the alef is consumed too. The next letter then
        // looks back at the alef, which does not join onward, and starts afresh.
        if (in[i] == 0x0644 && i + 1 < in.size() && lam_alef(in[i + 1]) != 0) {
            out.push_back(lam_alef(in[i + 1]) + (after_joiner ? 1 : 0));
            ++i;
            continue;
        }
        bool before_letter = f->ini != 0 && i + 1 < in.size() && arabic_forms(in[i + 1]) != nullptr;
        if (after_joiner && before_letter) out.push_back(f->med);
        else if (after_joiner) out.push_back(f->fin ? f->fin : f->iso);
        else if (before_letter) out.push_back(f->ini);
        else out.push_back(f->iso);
    }
    // Puts the glyphs in visual order, as cairo will lay them out from left to right.
    std::reverse(out.begin(), out.end());
    return encode_utf8(out);
}

// Centres the text's ink on (cx, cy) and returns the font size really used, which may be smaller
// than the one asked for.
double draw_label(cairo_t* cr, std::string_view utf8, double cx, double cy, const Label& label) {
    std::string text = shape_arabic(utf8);
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_translate(cr, cx, cy);
    // A negative yy means the caller's y axis points up; flipping it back keeps the glyphs
    // upright.
    if (m.yy < 0) cairo_scale(cr, 1, -1);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           label.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = label.size;
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        // Shrinks by 6% a turn until text and outline fit; half the stroke sticks out on each
        // side, hence one full outline width. Text 120 wide at size 20 with a limit of 100 and no
        // outline goes through about 112.8 and 106 to 99.7, at size 16.6. A limit of zero or less
        // turns fitting off, and below size 6 the loop gives up, so the text may still be too
        // wide.
        if (label.max_width <= 0 || ext.width + label.outline_width <= label.max_width || size < 6) break;
        size *= 0.94;
    }
    // The bearings run from the text origin to the ink box, so subtracting them centres the
    // visible ink, not the advance or baseline.
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text.c_str());
    if (label.outline_width > 0) {
        set_colour(cr, label.outline);
        cairo_set_line_width(cr, label.outline_width);
        // Stroking first lets the fill cover the inner half of the outline, so letters keep their
        // weight; the path must be preserved for that fill.
        cairo_stroke_preserve(cr);
    }
    set_colour(cr, label.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return size;
}

}  // namespace assetgen
