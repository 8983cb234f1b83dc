#pragma once
// Writes JSON text whose bytes depend only on the values written: fields in the order written,
// floats in their shortest round-trip form, strings escaped as valid UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

/// Builds one JSON value (usually an object) into a string, on one line.
class JsonWriter {
public:
    /// Opens an object / array (as a value, or after key()).
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// Names the next value of the open object.
    void key(std::string_view name);

    /// Value writers.
    void string(std::string_view text);
    void boolean(bool v);
    void integer(int64_t v);
    /// A float in its shortest round-trip form; null when not finite.
    void number(float v);
    void null();
    /// A value that is already JSON text (a formatted number, a nested document).
    void raw(std::string_view json);

    /// The text so far.
    [[nodiscard]] const std::string& str() const { return out_; }
    /// Hands the text over and starts afresh.
    [[nodiscard]] std::string take();
    /// Starts afresh, keeping the memory.
    void clear();

private:
    void beforeValue();

    std::string out_;
    std::vector<bool> first_;  // per open object/array: no element written yet
    bool afterKey_ = false;
};

/// The shortest text that reads back as exactly v ("0.85", "1", "1e+10"); "null" when not finite.
[[nodiscard]] std::string formatFloat(float v);
/// A double as its shortest JSON number text ("null" when not finite).
[[nodiscard]] std::string formatDouble(double v);
/// The shortest text that reads back as v (as a float when asFloat), in std::to_chars's form,
/// made with printf and strtod: what the trace uses where the C++ library has no floating-point
/// to_chars.
[[nodiscard]] std::string shortestByPrintf(double v, bool asFloat);
/// Seconds with exactly three decimals ("10.000").
[[nodiscard]] std::string formatSeconds(double seconds);
/// Appends text as a JSON string literal; invalid UTF-8 bytes become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace gg
