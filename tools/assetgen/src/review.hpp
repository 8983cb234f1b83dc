#pragma once
// What a reviewer looks at and listens to beside the pack: contact sheets of every picture and
// a table of every sound's loudness, true peak and length, both linked from one page.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loudness.hpp"
#include "manifest.hpp"

namespace assetgen {

/// A light grey checkerboard (what shows through transparent pixels) over the rectangle.
void draw_checker(cairo_t* cr, double x, double y, double w, double h);

/// Contact sheets (contact_N.png in `out`) of every picture of `pack`, over a checkerboard with
/// their names and sizes. Returns the files written, in order.
std::vector<std::string> write_contact_sheets(const std::filesystem::path& pack, const std::filesystem::path& out);

struct SoundFigures {
    std::string name;
    Loudness loudness;
};
/// The figures of the manifest's sounds as they decode from `pack` (those that do).
[[nodiscard]] std::vector<SoundFigures> measure_sounds(const std::vector<ManifestRow>& rows, const std::filesystem::path& pack);

/// Writes `out`/sounds.tsv, the contact sheets and `out`/index.html, which shows the sheets and
/// plays every sound of the pack beside its figures.
void write_review(const std::vector<ManifestRow>& rows, const std::filesystem::path& pack, const std::filesystem::path& out);

}  // namespace assetgen
