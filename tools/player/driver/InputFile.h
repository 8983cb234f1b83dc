#pragma once
// Reading the files the driver is given (the script, the store that --set seeds) so that no
// file can stall or exhaust it.

#include <cstddef>
#include <istream>
#include <string>

namespace player {

/// Reads the whole of `path`, a regular file of at most `limit` bytes. The file is opened
/// without blocking, so a FIFO or device never stalls the player; anything but a regular file,
/// and a larger file, is refused without reading it. False with the reason in `why`
/// ("is not a regular file", "is larger than 16 MiB", or the system's reason).
[[nodiscard]] bool readRegularFile(const std::string& path, size_t limit, std::string& text, std::string& why);

/// Whether `path` may be used as a file the game reads and writes: absent, or a regular file
/// (after symbolic links). False with the reason in `why`.
[[nodiscard]] bool absentOrRegular(const std::string& path, std::string& why);

/// Whether two paths name one file: the same file where both exist, else the same path once
/// made absolute and normal. False when either is empty.
[[nodiscard]] bool sameFile(const std::string& a, const std::string& b);

/// std::getline that keeps at most `limit` + 1 bytes of a line (the rest of a longer line is
/// read and dropped), so that an endless line cannot exhaust memory; a kept line longer than
/// `limit` tells the caller the line was too long.
bool readLine(std::istream& in, std::string& line, size_t limit);

}  // namespace player
