#pragma once
// Artwork shared by pictures of several families: the game's logo and language flags.

#include <cairo.h>

#include <string_view>
#include <vector>

#include "params.hpp"

namespace assetgen {

/// The "Glimmerglow" logo: outlined letters on a gentle arc with a tiara and sparkles,
/// centred on (cx, cy) in the pixel frame, about `width` wide.
void draw_logo(cairo_t* cr, double cx, double cy, double width);

/// A flag in the rectangle (x, y, w, h), pixel frame. Kinds: "h3" and "v3" (three horizontal
/// or vertical bands of `colours`), "spain", "uk", "japan", "china", "korea", "india",
/// "panarab". Throws std::invalid_argument for other kinds.
void draw_flag(cairo_t* cr, std::string_view kind, const std::vector<Rgba>& colours, double x, double y, double w, double h);

}  // namespace assetgen

namespace assetgen {

/// The card every catalogue thumbnail stands on: a rounded pastel tile with a white rim, filling
/// a w x h picture (pixel frame).
void draw_card(cairo_t* cr, double w, double h, Rgba tint);

/// Sets a y-up frame in which the design-point box (x0, y0)-(x1, y1) fits centred into the
/// picture, leaving `margin` pixels free on each side. Returns the scale used.
double fit_design_box(cairo_t* cr, double w, double h, double x0, double y0, double x1, double y1, double margin);

}  // namespace assetgen
