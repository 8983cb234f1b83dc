#pragma once
// Quoting outside input (script words, file names, option values) in messages for the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace player {

/// How many bytes of outside input a message quotes before it cuts with "...".
inline constexpr size_t kQuoteLimit = 200;

/// `text` fit for one terminal line: every byte outside printable UTF-8 written as an escape
/// (\n, \t, \r, \xNN; gg::printable), and anything beyond `limit` bytes cut (at a character
/// boundary) with "...".
[[nodiscard]] std::string printable(std::string_view text, size_t limit = kQuoteLimit);

}  // namespace player
