/*
 * Asks the current WebGL context for its renderer string and copies it through a fixed buffer into
 * a std::string.
 */
#include "WebGlName.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, gg_js_webgl_renderer, (char* out, int size), {
    var gl = GL.currentContext ? GL.currentContext.GLctx : null;
    var name = "";
    if (gl) {
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    }
    stringToUTF8(name, out, size);
});
// clang-format on

namespace gg::web {

std::string webglRendererName() {
    // stringToUTF8 cuts a longer name to 255 bytes plus the terminating zero.
    char name[256] = {};
    gg_js_webgl_renderer(name, int(sizeof name));
    return name;
}

}  // namespace gg::web
