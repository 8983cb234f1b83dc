#pragma once
// The parameters of one manifest row: space-separated key=value pairs, read with types.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assetgen {

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

/// A point or offset in drawing units.
struct Point {
    double x = 0, y = 0;
};

/// Parses "#rgb", "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument otherwise.
[[nodiscard]] Rgba parse_colour(std::string_view text);

/// The key=value parameters of a recipe. Values are text; the typed getters convert them and
/// throw std::invalid_argument naming the key when a value is missing or malformed. Every key a
/// recipe reads is marked, so that unread keys (typos in the manifest) can be reported.
class Params {
public:
    Params() = default;
    /// Splits `key=value key2="quoted value" ...`; throws std::invalid_argument on a token
    /// without '=', an empty key, a repeated key or an unclosed quote.
    [[nodiscard]] static Params parse(std::string_view text);

    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] std::string text(std::string_view key) const;
    [[nodiscard]] std::string text(std::string_view key, std::string_view fallback) const;
    [[nodiscard]] double number(std::string_view key) const;
    [[nodiscard]] double number(std::string_view key, double fallback) const;
    [[nodiscard]] int integer(std::string_view key) const;
    [[nodiscard]] int integer(std::string_view key, int fallback) const;
    [[nodiscard]] Rgba colour(std::string_view key) const;
    [[nodiscard]] Rgba colour(std::string_view key, Rgba fallback) const;
    /// A comma-separated list of numbers.
    [[nodiscard]] std::vector<double> numbers(std::string_view key) const;
    /// A comma-separated list of colours.
    [[nodiscard]] std::vector<Rgba> colours(std::string_view key) const;
    /// Two comma-separated numbers.
    [[nodiscard]] Point point(std::string_view key) const;

    /// Keys present in the row that no getter has asked for, in row order.
    [[nodiscard]] std::vector<std::string> unused() const;
    /// All entries in row order.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    [[nodiscard]] const std::string* find(std::string_view key) const;
    [[nodiscard]] const std::string& require(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> entries_;
    mutable std::vector<bool> used_;
};

}  // namespace assetgen
