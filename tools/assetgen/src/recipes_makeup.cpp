#include "recipes.hpp"

namespace assetgen {

std::span<const Recipe> makeup_recipes() { return {}; }

}  // namespace assetgen
