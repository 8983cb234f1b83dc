/*
 * Picks a tuning from the context's renderer string, then a texture storage format from that
 * tuning and the version string.
 */
#include "gg/gl/GlTuning.h"

namespace gg::gl {
namespace {

std::string_view glString(const GlApi& gl, GLenum name) {
    // GetString can return null, from which a string_view must not be built.
    const auto* got = reinterpret_cast<const char*>(gl.GetString(name));
    return got != nullptr ? got : "";
}

}  // namespace

// Matches case-sensitively anywhere in the name, so details around the driver's name don't matter.
bool isSoftwareRasteriser(std::string_view name) {
    // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, Windows' basic renderer.
    for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer",
                                            "Microsoft Basic Render"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

GlTuning tuningFor(std::string_view rendererName) {
    return isSoftwareRasteriser(rendererName) ? GlTuning::SoftwareRasteriser : GlTuning::Plain;
}

GlTuning tuningFor(const GlApi& gl) { return tuningFor(glString(gl, GL_RENDERER)); }

GLenum textureStorage(const GlApi& gl, GlTuning tuning) {
    const std::string_view version = glString(gl, GL_VERSION);
    // An empty version counts as ES, so doubt falls to GL_RGBA, whatever the tuning.
    const bool es = version.empty() || version.find("OpenGL ES") != std::string_view::npos ||
                    version.find("WebGL") != std::string_view::npos;
    return tuning == GlTuning::SoftwareRasteriser && !es ? kBgra : GLenum(GL_RGBA);
}

}  // namespace gg::gl
