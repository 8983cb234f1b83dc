/*
 * Splits a row's parameter text into key and value strings, then converts a value each time a
 * getter asks for it. The getters reach the entries through find, which also marks the key as
 * read, and unused later lists the keys without a mark. A value of the wrong form is thus noticed
 * only when a recipe reads it, while broken syntax fails in Params::parse. Errors are
 * std::invalid_argument.
 */
#include "params.hpp"

#include <charconv>
#include <stdexcept>

namespace assetgen {
namespace {

// Returns -1 for a character that is not a hex digit; parse_colour relies on this to check its
// text before converting.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double parse_number(std::string_view key, std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters, so "12px" is an error
    // and not 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("parameter '" + std::string(key) + "': not a number: '" + std::string(text) + "'");
    return value;
}

// Keeps empty pieces: "1,,2" gives three parts and an empty text gives one. The number and colour
// parsers then refuse the empty part, so a stray comma is reported.
std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

Rgba parse_colour(std::string_view text) {
    auto bad = [&] { return std::invalid_argument("not a colour: '" + std::string(text) + "'"); };
    if (text.empty() || text[0] != '#') throw bad();
    std::string_view hex = text.substr(1);
    // Every character is checked first, so the lambdas below never calculate with -1.
    for (char c : hex)
        if (hex_digit(c) < 0) throw bad();
    auto byte = [&](size_t i) { return (hex_digit(hex[i]) * 16 + hex_digit(hex[i + 1])) / 255.0; };
    // Multiplying by 17 doubles the digit, as f becomes ff: 15 * 17 = 255. "#f80" gives 1, 136 /
    // 255 (about 0.533) and 0, the same as "#ff8800".
    auto nibble = [&](size_t i) { return hex_digit(hex[i]) * 17 / 255.0; };
    switch (hex.size()) {
        case 3: return {nibble(0), nibble(1), nibble(2), 1.0};
        case 6: return {byte(0), byte(2), byte(4), 1.0};
        case 8: return {byte(0), byte(2), byte(4), byte(6)};
        default: throw bad();
    }
}

// Scans once from left to right with i on the next unread character. An unquoted value runs to the
// next space or tab and may contain '=', so a=b=c gives a the value b=c.
Params Params::parse(std::string_view text) {
    Params params;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        size_t key_start = i;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') ++i;
        // The key scan also stops at a blank, so "key = value" with spaces round the sign is an
        // error.
        if (i >= text.size() || text[i] != '=')
            throw std::invalid_argument("parameter without '=': '" + std::string(text.substr(key_start, i - key_start)) + "'");
        std::string key(text.substr(key_start, i - key_start));
        if (key.empty()) throw std::invalid_argument("parameter with an empty key");
        ++i;  // '='
        std::string value;
        if (i < text.size() && text[i] == '"') {
            // A quoted value may hold blanks or be empty. There is no escape, so it cannot contain
            // a double quote.
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("parameter '" + key + "': unclosed quote");
            value = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t value_start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
            value = std::string(text.substr(value_start, i - value_start));
        }
        // used_ is still empty during parsing, so this lookup marks nothing as read. It must come
        // before the key is moved into entries_.
        if (params.find(key) != nullptr) throw std::invalid_argument("parameter '" + key + "' given twice");
        params.entries_.emplace_back(std::move(key), std::move(value));
    }
    // One flag per entry, at the same index. find and unused depend on the two lists having equal
    // length from here on.
    params.used_.assign(params.entries_.size(), false);
    return params;
}

// Marks the entry although the method is const, which is why used_ is mutable. One Params must
// therefore not be read from several threads at once without a lock. The pointer refers into
// entries_ and is valid only while that list is unchanged.
const std::string* Params::find(std::string_view key) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) {
            if (i < used_.size()) used_[i] = true;
            return &entries_[i].second;
        }
    }
    return nullptr;
}

const std::string& Params::require(std::string_view key) const {
    const std::string* value = find(key);
    if (value == nullptr) throw std::invalid_argument("missing parameter '" + std::string(key) + "'");
    return *value;
}

// Asking for a key counts as reading it, so a key that is only tested with has will not show up in
// unused.
bool Params::has(std::string_view key) const { return find(key) != nullptr; }

std::string Params::text(std::string_view key) const { return require(key); }

std::string Params::text(std::string_view key, std::string_view fallback) const {
    const std::string* value = find(key);
    return value ? *value : std::string(fallback);
}

double Params::number(std::string_view key) const { return parse_number(key, require(key)); }

double Params::number(std::string_view key, double fallback) const {
    const std::string* value = find(key);
    // The fallback covers only a missing key; a malformed value that is present still throws.
    return value ? parse_number(key, *value) : fallback;
}

int Params::integer(std::string_view key) const {
    double value = number(key);
    // Goes through double, so "12.0" and "1e3" are accepted, while 12.5 is cut to 12, no longer
    // matches and throws.
    if (value != static_cast<int>(value))
        throw std::invalid_argument("parameter '" + std::string(key) + "': not an integer");
    return static_cast<int>(value);
}

int Params::integer(std::string_view key, int fallback) const { return has(key) ? integer(key) : fallback; }

Rgba Params::colour(std::string_view key) const {
    try {
        return parse_colour(require(key));
    } catch (const std::invalid_argument& e) {
        // parse_colour does not know the key, so its message is wrapped here to name it.
        throw std::invalid_argument("parameter '" + std::string(key) + "': " + e.what());
    }
}

Rgba Params::colour(std::string_view key, Rgba fallback) const { return has(key) ? colour(key) : fallback; }

std::vector<double> Params::numbers(std::string_view key) const {
    std::vector<double> values;
    for (std::string_view part : split_commas(require(key))) values.push_back(parse_number(key, part));
    return values;
}

std::vector<Rgba> Params::colours(std::string_view key) const {
    std::vector<Rgba> values;
    try {
        for (std::string_view part : split_commas(require(key))) values.push_back(parse_colour(part));
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("parameter '" + std::string(key) + "': " + e.what());
    }
    return values;
}

Point Params::point(std::string_view key) const {
    std::vector<double> values = numbers(key);
    if (values.size() != 2) throw std::invalid_argument("parameter '" + std::string(key) + "': expected x,y");
    return {values[0], values[1]};
}

// Gives a useful answer only after the recipe has read its parameters; straight after parse it
// lists every key.
std::vector<std::string> Params::unused() const {
    std::vector<std::string> keys;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!used_[i]) keys.push_back(entries_[i].first);
    return keys;
}

}  // namespace assetgen
