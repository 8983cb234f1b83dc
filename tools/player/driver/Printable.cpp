// Escaping and cutting outside input for messages.

#include "Printable.h"

#include "gg/Printable.h"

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
    std::string out = gg::printable(text);
    if (cut) out += "...";
    return out;
}

}  // namespace player
