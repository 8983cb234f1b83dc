#include "recipes.hpp"

namespace assetgen {

std::span<const Recipe> jewellery_recipes() { return {}; }

}  // namespace assetgen
