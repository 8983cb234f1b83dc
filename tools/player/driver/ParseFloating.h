#pragma once
// std::from_chars for a double, also where the C++ library has none for floating point (clang
// 14's libc++, the browser build's): there strtod reads it, held to what from_chars takes (no
// leading spaces, no hexadecimal).

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace player {

inline std::from_chars_result parseFloating(const char* b, const char* e, double& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(b, e, out);
#else
    const std::string text(b, e);  // strtod needs the end of the text
    std::from_chars_result result{b, std::errc::invalid_argument};
    if (text.empty() || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return result;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return result;
    result.ptr = b + (end - text.c_str());
    result.ec = errno == ERANGE ? std::errc::result_out_of_range : std::errc();
    if (result.ec == std::errc()) out = value;
    return result;
#endif
}

}  // namespace player
