#pragma once
// Pictograms a child reads without text: drawn in the pixel frame (y down), centred on a
// point, fitting a square of the given size. Used on buttons and category badges.

#include <cairo.h>

#include <string_view>

#include "params.hpp"

namespace assetgen {

/// Draws the named icon; throws std::invalid_argument for an unknown name. Names: play, gear,
/// home, menu, star, sound_on, sound_off, share, more, video, close, globe, arrow_left,
/// arrow_right, arrow_up, arrow_down, lens, lashes, palette, comb, lipstick, blush, earring,
/// necklace, hair, top, skirt, gloves, purse, bracelet, shoe.
void draw_icon(cairo_t* cr, std::string_view name, double cx, double cy, double size, Rgba accent);

/// True when draw_icon knows the name.
[[nodiscard]] bool is_icon(std::string_view name);

}  // namespace assetgen
