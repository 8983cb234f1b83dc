#include "recipes.hpp"

namespace assetgen {

std::span<const Recipe> wardrobe_recipes() { return {}; }

}  // namespace assetgen
