#pragma once
// The recipe table: every way the generator knows to make an asset, by the name the manifest
// uses. Each recipes_*.cpp file contributes the recipes of one family.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "canvas.hpp"
#include "manifest.hpp"
#include "params.hpp"

namespace assetgen {

/// Draws a picture onto a canvas of the manifest's size.
using PictureRecipe = void (*)(Canvas& canvas, const Params& params);
/// Makes the bytes of a non-picture asset; `seed` comes from the asset's name.
using DataRecipe = std::vector<uint8_t> (*)(const Params& params, uint64_t seed);

struct Recipe {
    std::string_view name;
    AssetKind kind;
    PictureRecipe picture = nullptr;  // set for pictures
    DataRecipe data = nullptr;        // set for sounds and particle files
};

[[nodiscard]] std::span<const Recipe> princess_recipes();
[[nodiscard]] std::span<const Recipe> makeup_recipes();
[[nodiscard]] std::span<const Recipe> hair_recipes();
[[nodiscard]] std::span<const Recipe> jewellery_recipes();
[[nodiscard]] std::span<const Recipe> wardrobe_recipes();
[[nodiscard]] std::span<const Recipe> tool_recipes();
[[nodiscard]] std::span<const Recipe> ui_recipes();
[[nodiscard]] std::span<const Recipe> scenery_recipes();
[[nodiscard]] std::span<const Recipe> language_recipes();
[[nodiscard]] std::span<const Recipe> particle_recipes();
[[nodiscard]] std::span<const Recipe> sound_recipes();
[[nodiscard]] std::span<const Recipe> speech_recipes();
[[nodiscard]] std::span<const Recipe> music_recipes();

/// Every recipe of every family, in family order.
[[nodiscard]] std::vector<const Recipe*> all_recipes();

/// The recipe of that name, or null.
[[nodiscard]] const Recipe* find_recipe(std::string_view name);

}  // namespace assetgen
