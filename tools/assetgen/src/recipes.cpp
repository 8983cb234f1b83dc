#include "recipes.hpp"

#include <array>

namespace assetgen {

const Recipe* find_recipe(std::string_view name) {
    using Family = std::span<const Recipe> (*)();
    static constexpr std::array<Family, 11> families = {
        princess_recipes, makeup_recipes, hair_recipes,  jewellery_recipes, wardrobe_recipes, tool_recipes,
        ui_recipes,       scenery_recipes, language_recipes, particle_recipes, sound_recipes,
    };
    for (Family family : families)
        for (const Recipe& recipe : family())
            if (recipe.name == name) return &recipe;
    return nullptr;
}

}  // namespace assetgen
