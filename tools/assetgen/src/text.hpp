#pragma once
// Text on pictures: the installed fonts (DejaVu), whether they can show a text, a small Arabic
// shaper (cairo's own text calls neither join nor reorder Arabic letters), and outlined labels.

#include <cairo.h>

#include <string>
#include <string_view>

#include "params.hpp"

namespace assetgen {

/// Initialises fontconfig once; call before drawing text from several threads.
void prepare_fonts();

/// Frees what the fonts hold (call once, at the very end, after all drawing: leak checkers
/// then see a clean exit).
void release_fonts();

/// The family every label uses.
inline constexpr const char* kFontFamily = "DejaVu Sans";

/// True when the bold label font has a glyph for every character of the UTF-8 text.
[[nodiscard]] bool font_covers(std::string_view utf8);

/// Arabic letters in the text replaced by their joined presentation forms (initial, medial,
/// final, isolated; lam-alef ligatures) and the text put in visual order, left to right, for
/// drawing with an unshaped text call. Text without Arabic letters comes back unchanged.
[[nodiscard]] std::string shape_arabic(std::string_view utf8);

struct Label {
    double size = 32;          // font size in pixels
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 1};
    double outline_width = 0;  // 0: no outline
    bool bold = true;
    double max_width = 0;      // > 0: shrink the font until the text fits this width
};

/// Draws the text centred on (cx, cy) in the current user space (y up or y down both work).
/// Returns the font size used.
double draw_label(cairo_t* cr, std::string_view utf8, double cx, double cy, const Label& label);

}  // namespace assetgen
