/*
 * Passes valid UTF-8 through unchanged and turns control characters, bidirectional controls and
 * malformed bytes into backslash escapes. At each position printable has sequence decode and
 * validate, shown judge the code point, and escapeByte write out what was refused. A backslash
 * already in the text is copied as it is, so the result cannot be reversed unambiguously.
 */
#include "gg/Printable.h"

#include <cstdint>
#include <cstdio>

namespace gg {

namespace {

// The length of the valid UTF-8 sequence at text[at] and its code point; 0 when invalid.
size_t sequence(std::string_view text, size_t at, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length;
    uint32_t least;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // Needs at to be within the text, or the subtraction would wrap.
    if (text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3Fu);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 decodes to 0, below the
    // least of 0x80.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool shown(uint32_t code) {
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) return false;  // controls
    // Bidirectional embeddings, overrides and isolates would reorder the text displayed around
    // them.
    if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) return false;
    return true;
}

void escapeByte(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        default: break;
    }
    // Holds a backslash, x, two hex digits and the terminating zero.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", c);
    out += escape;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint32_t code = 0;
        const size_t length = sequence(text, at, code);
        if (length != 0 && shown(code)) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            // An invalid sequence is escaped one byte at a time, resuming at the next byte.
            const size_t n = length != 0 ? length : 1;
            // A valid character that is not shown has its whole sequence escaped: U+202E becomes
            // \xe2\x80\xae.
            for (size_t i = 0; i < n; ++i) escapeByte(out, static_cast<unsigned char>(text[at + i]));
            at += n;
        }
    }
    return out;
}

}  // namespace gg
