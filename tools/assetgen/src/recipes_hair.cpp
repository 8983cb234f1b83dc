#include "recipes.hpp"

namespace assetgen {

std::span<const Recipe> hair_recipes() { return {}; }

}  // namespace assetgen
