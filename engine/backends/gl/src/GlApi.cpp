/*
 * Looks up each OpenGL function the renderer calls through the given loader, by its name with "gl"
 * in front, and stops with an error at the first one missing.
 */
#include "gg/gl/GlApi.h"

namespace gg::gl {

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

}  // namespace gg::gl
