#pragma once
// Makeup drawing shared by the makeup catalogues, the dress-up face and the title princess:
// lashes, eye shadow and blush on a face rig (design points, y up).

#include <string>

#include "params.hpp"
#include "princess.hpp"

namespace assetgen {

struct LashStyle {
    std::string kind;   // classic, doll, wing, glitter, bottom, cat, fan, spiky, soft, drama
    Rgba colour;
    Rgba accent;        // tips or sparkle colour (glitter)
    double length = 1;  // relative length
};
[[nodiscard]] LashStyle lash_style(const Params& p);
void draw_lashes(cairo_t* cr, const FaceRig& f, int side, const LashStyle& style);

struct ShadowStyle {
    Rgba colour;
    Rgba colour2;       // outer corner colour (same as colour for one-tone)
    bool shimmer = false;
};
[[nodiscard]] ShadowStyle shadow_style(const Params& p);
void draw_shadow(cairo_t* cr, const FaceRig& f, int side, const ShadowStyle& style);

struct BlushStyle {
    std::string kind;   // round, heart, star, sweep
    Rgba colour;        // with its strength as alpha
};
[[nodiscard]] BlushStyle blush_style(const Params& p);
void draw_blush(cairo_t* cr, Point at, double r, const BlushStyle& style);

}  // namespace assetgen
