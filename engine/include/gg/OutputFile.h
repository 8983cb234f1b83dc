#pragma once
// Output files (screenshots, dumps): written whole or not at all.

#include <string>

namespace gg {

/// Writes data to path through a temporary file beside it and a rename, so that a write that
/// fails half-way leaves whatever was at path before. A path that exists and is no regular file
/// (a folder, a FIFO, a device) is refused rather than replaced; a symbolic link is written
/// through to the file it names. False with the reason in `why` when it was not written.
bool writeOutputFile(const std::string& path, const std::string& data, std::string* why = nullptr);

}  // namespace gg
