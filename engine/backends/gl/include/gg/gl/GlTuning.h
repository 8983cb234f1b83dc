#pragma once
// How the OpenGL renderer spends its work, chosen from the name the context's renderer gives.

#include <cstdint>
#include <string_view>

#include "gg/gl/GlApi.h"

namespace gg::gl {

/// A software rasteriser (Mesa's llvmpipe and the like) fills every pixel on the processor,
/// and there it pays to: skip blending where an opaque picture at full opacity needs none (an
/// opacity scan of every upload), sample the nearest texel where every pixel centre falls on a
/// texel centre (filters switched per batch), move pictures shown at their size onto whole
/// pixels, store textures in the window's byte order, and hand queued draws over now and then.
/// Graphics hardware (a phone's, a browser's) gains nothing from any of it.
enum class GlTuning : uint8_t {
    Plain,              ///< every batch drawn as it comes: blended, filtered, stored RGBA
    SoftwareRasteriser  ///< all of the above
};

/// True for the names software rasterisers give themselves (llvmpipe, softpipe, swrast, ...).
[[nodiscard]] bool isSoftwareRasteriser(std::string_view rendererName);
/// The tuning for a renderer of that name.
[[nodiscard]] GlTuning tuningFor(std::string_view rendererName);
/// The tuning for the current context, from its GL_RENDERER string.
[[nodiscard]] GlTuning tuningFor(const GlApi& gl);

/// Blue, green, red, alpha: the byte order desktop OpenGL keeps window pixels in (core since
/// OpenGL 1.2; OpenGL ES has it only as an extension).
inline constexpr GLenum kBgra = 0x80E1;

/// The byte order the current context's textures and offscreen targets are stored in: under the
/// software tuning kBgra on desktop OpenGL, GL_RGBA otherwise (and always on OpenGL ES and WebGL).
/// Pixels are handed over as RGBA either way. Mesa's software rasteriser copies and blends
/// untinted pictures a row at a time in 8-bit arithmetic only between textures and targets in
/// the window's order, several times faster than shading each pixel.
[[nodiscard]] GLenum textureStorage(const GlApi& gl, GlTuning tuning);

}  // namespace gg::gl
