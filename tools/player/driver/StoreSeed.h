#pragma once
// --set: values written into the store file before the game starts.

#include <cstdint>
#include <map>
#include <string>

namespace player {

/// Checks that the store file at path is absent or a regular file (the game would block on
/// anything else), then merges values into it (created with its folder when missing; a damaged
/// file is replaced), written crash-safely. False with a one-line reason when the path is no
/// regular file or the file cannot be read (at most 1 MiB) or written.
[[nodiscard]] bool seedStore(const std::string& path, const std::map<std::string, int32_t>& values, std::string& error);

}  // namespace player
