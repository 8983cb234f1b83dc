#pragma once
// Clothes of the dress-up figure (design points of dress_body(), y up): tops, skirts, gloves,
// purses and shoes. The same style makes the worn picture, its thumbnail and the title
// princess's outfit.

#include <string>

#include "params.hpp"

namespace assetgen {

struct ClothStyle {
    std::string kind;        // the cut: see each draw function
    Rgba colour;
    Rgba colour2;            // trim, layers, bows
    std::string decoration;  // none, bows, hearts, stars, dots, sparkle, lace, flowers
};

[[nodiscard]] ClothStyle cloth_style(const Params& p);

/// The upper dress: a bodice from the shoulders to the waist. Kinds: puff, cap, off, strap,
/// halter, ruffle.
void draw_top(cairo_t* cr, const ClothStyle& style);
/// The lower dress from the waist down. Kinds: ballgown, tutu, mermaid, aline, layered, bubble.
void draw_skirt(cairo_t* cr, const ClothStyle& style);
/// Both gloves over forearms and hands. Kinds: short, opera.
void draw_gloves(cairo_t* cr, const ClothStyle& style);
/// A purse hanging from her right hand. Kinds: handbag, round, heart, clutch, star, basket, box.
void draw_purse(cairo_t* cr, const ClothStyle& style);
/// Both shoes on her feet. Kinds: heels, flats, glass, boots, sandals, mary.
void draw_shoes(cairo_t* cr, const ClothStyle& style);

}  // namespace assetgen
