#pragma once
// Making the pack: every manifest row through its recipe, in parallel, into one folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "manifest.hpp"

namespace assetgen {

/// The bytes of one asset. Throws std::runtime_error (with the reason) when the recipe is
/// unknown, makes another kind of asset, rejects its parameters or leaves one unread.
[[nodiscard]] std::vector<uint8_t> make_asset(const ManifestRow& row);

/// A picture row drawn, before it is encoded (the pixels its file must hold). Throws as
/// make_asset does.
[[nodiscard]] std::unique_ptr<Canvas> draw_picture(const ManifestRow& row);

struct GenerateOptions {
    std::filesystem::path out_dir;
    unsigned jobs = 0;                // 0: one per core
    bool prune = false;               // remove pack files (.png, .mp3, .plist) the manifest lacks
    std::vector<std::string> only;    // when not empty, make just these names
};

struct GenerateReport {
    size_t files = 0;
    uint64_t bytes = 0;
    std::vector<std::string> errors;  // "name: reason", in manifest order
    std::vector<std::string> pruned;
    std::vector<std::pair<double, std::string>> seconds;  // time each file took, slowest first
};

/// Makes the rows into options.out_dir (created if needed). Each file is written under a
/// temporary name and renamed into place, so a reader never sees half a file.
[[nodiscard]] GenerateReport generate(const std::vector<ManifestRow>& rows, const GenerateOptions& options);

}  // namespace assetgen
