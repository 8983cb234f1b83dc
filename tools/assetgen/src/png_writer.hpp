#pragma once
// Deterministic PNG encoding of cairo pictures: 8-bit RGBA, straight alpha, no time or text
// chunks, maximum compression.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

/// Encodes an image surface of format ARGB32 (premultiplied, as cairo keeps it) as PNG bytes.
/// Throws std::runtime_error if the surface is not ARGB32 or encoding fails.
[[nodiscard]] std::vector<uint8_t> encode_png(cairo_surface_t* surface);

}  // namespace assetgen
