#pragma once
// Text from outside (a file's bytes, a decoder's reason, a name) made fit for a log or terminal line.

#include <string>
#include <string_view>

namespace gg {

/// `text` with every byte outside printable UTF-8 written as an escape: \n, \t and \r, and \xNN
/// for each byte of a control character (C0, DEL, C1), of a bidirectional override or isolate
/// (U+202A-U+202E, U+2066-U+2069: they reorder what a terminal shows) and of invalid UTF-8 (a
/// stray or cut sequence, an overlong form, a surrogate, beyond U+10FFFF). Printable text,
/// ASCII or UTF-8, passes unchanged.
[[nodiscard]] std::string printable(std::string_view text);

}  // namespace gg
