#pragma once
// The name of the graphics behind the current WebGL context.

#include <string>

namespace gg::web {

/// The renderer's own name where the browser tells it (WEBGL_debug_renderer_info: "Google
/// SwiftShader", "ANGLE (... Mali-G78 ...)"), else WebGL's RENDERER ("WebKit WebGL"); empty
/// without a current context.
[[nodiscard]] std::string webglRendererName();

}  // namespace gg::web
