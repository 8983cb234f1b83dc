#pragma once
// Hairstyles, drawn on any face rig: the same style makes the makeup screen's hair, the
// dress-up figure's hair, the thumbnail and the title princess's hair.

#include <string>

#include "params.hpp"
#include "princess.hpp"

namespace assetgen {

struct HairStyle {
    std::string kind;       // long, bob, wavy, curly, twintails, sidepart, bun, princess, pixie, ombre
    Rgba colour;
    Rgba colour2;           // ends of an ombre, or the highlight colour
    std::string accessory;  // none, bow, tiara, flower, headband
    Rgba accessory_colour;
};

[[nodiscard]] HairStyle hair_style(const Params& p);

/// Draws the hair as one layer over the face: everything that would cover the face below the
/// fringe, or the neck, is left transparent.
void draw_hair(cairo_t* cr, const FaceRig& f, const HairStyle& style);

}  // namespace assetgen
