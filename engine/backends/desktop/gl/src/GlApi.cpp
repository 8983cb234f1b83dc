/*
 * Fills the table of GL functions through the caller's loader and picks the order texture pixels
 * are stored in, which calls through that table and so needs a successful load first.
 */
#include "gg/gl/GlApi.h"

#include <string_view>

namespace gg::gl {

// Stops at the first function the loader returns null for, leaving the earlier ones set; error may
// be null.
bool GlApi::load(ProcLoader loader, std::string* error) {
#define GG_GL_LOAD(name, type)                                                  \
    name = reinterpret_cast<type>(loader("gl" #name));                          \
    if (name == nullptr) {                                                      \
        if (error) *error = "OpenGL function gl" #name " is not available";     \
        return false;                                                           \
    }
    GG_GL_FUNCTIONS(GG_GL_LOAD)
#undef GG_GL_LOAD
    return true;
}

GLenum textureStorage(const GlApi& gl) {
    const auto* got = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // No version string counts as ES and so gives GL_RGBA, which uploadTexture fills in one call.
    const std::string_view version = got != nullptr ? got : "OpenGL ES";
    const bool es = version.find("OpenGL ES") != std::string_view::npos || version.find("WebGL") != std::string_view::npos;
    return es ? GLenum(GL_RGBA) : kBgra;
}

}  // namespace gg::gl
