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
