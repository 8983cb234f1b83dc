#pragma once
// The asset manifest: one row per file of the pack.
//
// A row is tab-separated: file name, pixel size ("WxH" for pictures, "-" otherwise), recipe
// name, and optional recipe parameters (see params.hpp). Runs of tabs count as one separator,
// so columns may be aligned. Lines that are empty or start with '#' are skipped. The file name
// is taken exactly as written (spaces, apostrophes and case are part of it).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Sound, Particles };

struct ManifestRow {
    std::string name;
    AssetKind kind = AssetKind::Picture;
    int width = 0;   // pictures only
    int height = 0;  // pictures only
    std::string recipe;
    std::string params;
    int line = 0;    // 1-based line in the manifest file
};

/// A malformed manifest; the message starts with "manifest:LINE:".
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The kind an asset name stands for, by its extension (.png, .mp3, .plist).
/// Throws std::invalid_argument for any other name.
[[nodiscard]] AssetKind kind_of(std::string_view name);

/// Parses the whole manifest. Throws ManifestError on a malformed row, an unknown extension, a
/// size given for a non-picture or missing for a picture, a name with a path separator, or a
/// name listed twice.
[[nodiscard]] std::vector<ManifestRow> parse_manifest(std::string_view text);

/// Reads and parses a manifest file.
[[nodiscard]] std::vector<ManifestRow> load_manifest(const std::string& path);

}  // namespace assetgen
