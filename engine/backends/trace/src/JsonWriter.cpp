// JSON text with stable bytes.

#include "gg/trace/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace gg {

// Puts the comma between elements. A value right after a key gets none, because key() already ran
// this for the pair, and neither does a top-level value, as first_ is empty there. For
// {"a":1,"b":2} the first key finds true and turns it false; the second finds false and adds the
// comma.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    first_.push_back(true);
}

// Needs a matching beginObject(), since pop_back() on an empty first_ is undefined. The enclosing
// level was marked non-empty when this object began, so its next element gets a comma.
void JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    first_.push_back(true);
}

void JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    appendJsonString(out_, name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    appendJsonString(out_, text);
}

void JsonWriter::boolean(bool v) {
    beforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::integer(int64_t v) {
    beforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::number(float v) {
    beforeValue();
    out_ += formatFloat(v);
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

// The text goes in unescaped and unchecked, so it must be one complete JSON value.
void JsonWriter::raw(std::string_view json) {
    beforeValue();
    out_ += json;
}

std::string JsonWriter::take() {
    std::string s = std::move(out_);
    // A moved-from string has unspecified contents, so it is cleared before reuse.
    out_.clear();
    first_.clear();
    afterKey_ = false;
    return s;
}

void JsonWriter::clear() {
    out_.clear();
    first_.clear();
    afterKey_ = false;
}

namespace {

// The shortest text that reads back as v, as std::to_chars writes it. A C++ library without
// floating-point to_chars (clang 14's libc++: the browser build's, and an NDK's) gets the same
// bytes from printf and strtod.
template <class T>
std::string shortestText(T v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
#else
    return shortestByPrintf(double(v), std::is_same_v<T, float>);
#endif
}

}  // namespace

std::string shortestByPrintf(double v, bool asFloat) {
    // The fewest significant digits that read back as v (no fewer can: the correctly rounded
    // digits are the closest), in printf's scientific form: [-]d[.ddd]e(+|-)XX.
    char sci[48];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (asFloat ? std::strtof(sci, nullptr) == float(v) : std::strtod(sci, nullptr) == v) break;
    }
    std::string text(sci);
    const std::string sign = text[0] == '-' ? "-" : "";
    if (!sign.empty()) text.erase(0, 1);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // The fixed form of the same length; to_chars takes the shorter of the two, fixed on a tie.
    // Where the digits end before the point the value is an integer (its spacing is at least 1),
    // and of the texts that long the exact one is the closest: to_chars writes that.
    const int n = int(digits.size());
    std::string fixed;
    if (exponent >= n - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return sign + (fixed.size() <= text.size() ? fixed : text);
}

std::string formatFloat(float v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0.0f) return "0";  // also -0: JSON readers and tests want plain 0
    return shortestText(v);
}

std::string formatDouble(double v) {
    if (!std::isfinite(v)) return "null";
    return shortestText(v);
}

std::string formatSeconds(double seconds) {
    // Whole milliseconds, rounded: the driver's frame clock (n / 60 s) never lies on a tie.
    const long long ms = std::llround(seconds * 1000.0);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ms / 1000);
    std::string text(buf, end);
    // The fraction is written digit by digit to keep its leading zeros: 61/60 s gives ms = 1017,
    // so frac = 17 and the text is "1.017".
    const int frac = int(ms % 1000);
    text += '.';
    text += char('0' + frac / 100);
    text += char('0' + frac / 10 % 10);
    text += char('0' + frac % 10);
    return text;
}

namespace {

/// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t len;
    uint32_t cp;
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and F5 upwards would exceed U+10FFFF, so neither
    // counts as a lead byte. E2 82 AC gives len 3 and cp 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;  // overlong / too big
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;  // surrogates
    return len;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    size_t plainStart = 0;  // a run of bytes that go out as they are
    auto flushPlain = [&](size_t end) {
        out.append(text.substr(plainStart, end - plainStart));
    };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (size_t len = utf8SequenceLength(text, i); len > 0) {
                i += len;
                continue;
            }
        }
        flushPlain(i);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c >= 0x80) {
                    out += "\\ufffd";  // not UTF-8
                } else {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                }
        }
        ++i;
        // The next plain run starts after the escaped byte. With a, newline, b: "a" is flushed at
        // i = 1, plainStart becomes 2, and the flush after the loop adds "b".
        plainStart = i;
    }
    flushPlain(text.size());
    out += '"';
}

}  // namespace gg
