#pragma once
// Jewellery, drawn at any size: the same style makes the makeup and dress-up worn pictures,
// the thumbnails and the title princess's jewels (design points, y up).

#include <string>

#include "params.hpp"

namespace assetgen {

struct JewelStyle {
    std::string kind;
    Rgba metal;  // gold, silver, rose gold ...
    Rgba gem;
};

[[nodiscard]] JewelStyle jewel_style(const Params& p);

/// An earring hanging from the ear lobe at `lobe`; `s` design points per unit (an earring is
/// about 80 units long). Kinds: stud, hoop, heart, star, drop, chandelier, flower, moon,
/// butterfly, cherry.
void draw_earring(cairo_t* cr, Point lobe, double s, const JewelStyle& style);

/// A necklace round the neck: the chain leaves the neck at neck.x +- half_width, dips by `drop`
/// and carries its pendant; `s` scales beads and pendant (1 on the makeup bust). Kinds: pearls,
/// heart, star, ruby, choker, beads, flowers, diamond, moon, crown.
void draw_necklace(cairo_t* cr, Point neck, double half_width, double drop, double s, const JewelStyle& style);

/// A bracelet round the wrist, across the forearm pointing along `angle` (radians); `s` design
/// points per unit (the band is about 17 units across). Kinds: bangle, pearls, charms, beads,
/// gems, hearts, stars, chain, cuff, flowers.
void draw_bracelet(cairo_t* cr, Point wrist, double angle, double s, const JewelStyle& style);

}  // namespace assetgen
