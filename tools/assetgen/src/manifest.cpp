/*
 * Turns the manifest text into a list of checked rows. load_manifest reads the file whole and
 * hands the text to parse_manifest, which walks it line by line, splits each line at tabs, and
 * checks the name, size and uniqueness before adding the row. The first bad row throws, so a
 * caller gets either the complete list or none. Recipe names and parameters are copied unchecked.
 */
#include "manifest.hpp"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace assetgen {
namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Pushes only non-empty pieces, so "a\t\tb" gives a and b, and tabs at either end vanish. An empty
// field therefore cannot be written, and spaces stay part of their field.
std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        size_t tab = line.find('\t', i);
        if (tab == std::string_view::npos) tab = line.size();
        if (tab > i) fields.push_back(line.substr(i, tab - i));
        i = tab + 1;
    }
    return fields;
}

// The whole text must be digits of a number from 1 to 4096: "64x2" fails because parsing stops at
// the x, and "-5" fails out > 0.
bool parse_dimension(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= 4096;
}

}  // namespace

AssetKind kind_of(std::string_view name) {
    if (ends_with(name, ".png")) return AssetKind::Picture;
    if (ends_with(name, ".mp3")) return AssetKind::Sound;
    if (ends_with(name, ".plist")) return AssetKind::Particles;
    throw std::invalid_argument("unknown kind of asset: '" + std::string(name) + "'");
}

std::vector<ManifestRow> parse_manifest(std::string_view text) {
    std::vector<ManifestRow> rows;
    std::unordered_set<std::string> names;
    int line_number = 0;
    size_t pos = 0;
    // With <= an empty text or the empty piece after a final newline still gets one pass, which
    // the blank-line test ends.
    while (pos <= text.size()) {
        size_t newline = text.find('\n', pos);
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view line = text.substr(pos, newline - pos);
        pos = newline + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The blank test comes first because front() must not be called on an empty line. A '#'
        // counts only in the first column.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
            if (newline == text.size()) break;
            continue;
        }
        // Builds the exception without throwing it, so each caller writes throw fail(...).
        auto fail = [&](const std::string& message) {
            return ManifestError("manifest:" + std::to_string(line_number) + ": " + message);
        };
        std::vector<std::string_view> fields = split_tabs(line);
        if (fields.size() < 3 || fields.size() > 4)
            throw fail("expected name, size, recipe and optional parameters separated by tabs");
        ManifestRow row;
        row.name = std::string(fields[0]);
        row.line = line_number;
        if (row.name.find('/') != std::string::npos || row.name.find('\\') != std::string::npos)
            throw fail("file name with a path separator: '" + row.name + "'");
        try {
            row.kind = kind_of(row.name);
        } catch (const std::invalid_argument& e) {
            throw fail(e.what());
        }
        std::string_view size = fields[1];
        if (row.kind == AssetKind::Picture) {
            // Splits at the first x: "512x256" gives width 512 and height 256.
            size_t x = size.find('x');
            if (x == std::string_view::npos || !parse_dimension(size.substr(0, x), row.width) ||
                !parse_dimension(size.substr(x + 1), row.height))
                throw fail("picture '" + row.name + "' needs a size WxH, got '" + std::string(size) + "'");
        } else if (size != "-") {
            throw fail("'" + row.name + "' is not a picture: its size must be '-'");
        }
        row.recipe = std::string(fields[2]);
        if (fields.size() == 4) row.params = std::string(fields[3]);
        if (!names.insert(row.name).second) throw fail("'" + row.name + "' is listed twice");
        rows.push_back(std::move(row));
        if (newline == text.size()) break;
    }
    return rows;
}

std::vector<ManifestRow> load_manifest(const std::string& path) {
    // Binary mode leaves line ends as they are in the file; parse_manifest drops a trailing
    // carriage return itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError("manifest: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until parse_manifest returns, and the rows own copies of their
    // text, so no view into it is left over.
    return parse_manifest(text.str());
}

}  // namespace assetgen
