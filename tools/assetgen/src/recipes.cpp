/*
 * Joins the recipe families into one list and looks recipes up in it by name.
 */
#include "recipes.hpp"

#include <array>

namespace assetgen {

// The pointers refer to the families' own recipes, so those must outlive the list.
std::vector<const Recipe*> all_recipes() {
    using Family = std::span<const Recipe> (*)();
    static constexpr std::array<Family, 13> families = {
        princess_recipes, makeup_recipes, hair_recipes,  jewellery_recipes, wardrobe_recipes, tool_recipes,
        ui_recipes,       scenery_recipes, language_recipes, particle_recipes, sound_recipes, speech_recipes, music_recipes,
    };
    std::vector<const Recipe*> all;
    for (Family family : families)
        for (const Recipe& recipe : family()) all.push_back(&recipe);
    return all;
}

// The list is built on the first call and kept. If names repeat, the earlier family wins.
const Recipe* find_recipe(std::string_view name) {
    static const std::vector<const Recipe*> all = all_recipes();
    for (const Recipe* recipe : all)
        if (recipe->name == name) return recipe;
    return nullptr;
}

}  // namespace assetgen
