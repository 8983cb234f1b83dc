// Escaping and cutting outside input for messages.

#include "Printable.h"

#include <cstdio>

namespace player {

std::string printable(std::string_view text, size_t limit) {
    bool cut = false;
    if (text.size() > limit) {
        size_t end = limit;
        // Do not split a UTF-8 sequence: step back over continuation bytes.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace player
