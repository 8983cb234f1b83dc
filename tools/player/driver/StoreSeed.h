#pragma once
// --set: values written into the store file before the game starts.

#include <cstdint>
#include <map>
#include <string>

namespace player {

/// Merges values into the store file at path (created with its folder when missing; a damaged
/// file is replaced), written crash-safely. False with a one-line reason when it cannot be written.
[[nodiscard]] bool seedStore(const std::string& path, const std::map<std::string, int32_t>& values, std::string& error);

}  // namespace player
