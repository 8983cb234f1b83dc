#pragma once
// Deterministic PNG encoding of cairo pictures: 8-bit RGBA with straight alpha, or RGB where
// every pixel is opaque; no time or text chunks; rows filtered one by one and deflated by
// zopfli (smaller than zlib's best, and lossless: the same pixels).

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

/// Encodes an image surface of format ARGB32 (premultiplied, as cairo keeps it) as PNG bytes.
/// Throws std::runtime_error if the surface is not ARGB32 or encoding fails.
[[nodiscard]] std::vector<uint8_t> encode_png(cairo_surface_t* surface);

/// The straight (not premultiplied) RGBA bytes of an ARGB32 surface, row by row; fully
/// transparent pixels are black. These are the pixels encode_png writes.
[[nodiscard]] std::vector<uint8_t> straight_rgba(cairo_surface_t* surface);

/// Zopfli's iterations per picture: more compress a little better and cost time in every build.
constexpr int kPngCompressionIterations = 1;

/// Keeps deflated pictures in `dir` (inside the build tree), named by a hash of their filtered
/// rows, so that a run re-deflates only the pictures that changed; a cached stream is used only
/// when its zlib checksum matches the rows. An empty path: no cache (the default).
void use_png_cache(const std::filesystem::path& dir);
/// Removes the cached pictures this process has not asked for; returns how many.
size_t prune_png_cache();

}  // namespace assetgen
