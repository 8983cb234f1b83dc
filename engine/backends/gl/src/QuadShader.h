#pragma once
// The renderer's one shader pair. No #version line, so the same source compiles as GLSL 1.10
// (desktop OpenGL 2.1) and GLSL ES 1.00 (OpenGL ES 2); only ES knows precision qualifiers.

#include <cstddef>
#include <string>

#include "gg/gl/GlApi.h"

namespace gg::gl {

/// Maps design points to clip space: position * projection.xy + projection.zw.
/// With GG_UNITS defined (unitQuadVertexShader) it also hands on each vertex's texture unit.
inline constexpr const char* kQuadVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
#ifdef GG_UNITS
attribute float a_unit;
varying float v_unit;
#endif
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
#ifdef GG_UNITS
    v_unit = a_unit;
#endif
}
)";

/// Texture coordinates address pictures inside 2048-pixel atlas pages, finer than mediump
/// resolves: high precision where the GPU has it in fragment shaders.
#define GG_QUAD_FRAGMENT_PRECISION \
    "#ifdef GL_ES\n"              \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n" \
    "precision highp float;\n"    \
    "#else\n"                     \
    "precision mediump float;\n"  \
    "#endif\n"                    \
    "#endif\n"

/// Premultiplied texel times premultiplied vertex colour. The colour is clamped to what it
/// already is (0 to 1): Mesa 22's 8-bit row path for textured rectangles takes a bare product
/// with a varying colour and gets it wrong, and the clamp keeps such quads on the shaded path.
inline constexpr const char* kQuadFragmentShader = GG_QUAD_FRAGMENT_PRECISION R"(
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * clamp(v_color, 0.0, 1.0);
}
)";

/// The texel alone: what the shader above gives for quads whose corners are all opaque white,
/// for less work where a software rasteriser shades every pixel (no colour to interpolate and
/// multiply).
inline constexpr const char* kPlainQuadFragmentShader = GG_QUAD_FRAGMENT_PRECISION R"(
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

/// The whole-frame path's pair: as the tinted pair, each vertex naming which of `units` textures
/// its quad samples (u_texture0 ...), so that quads of several pictures in one blend mode take
/// one draw call. No mipmaps, so sampling inside a branch is well defined.
inline std::string unitQuadVertexShader() { return std::string("#define GG_UNITS\n") + kQuadVertexShader; }
inline std::string unitQuadFragmentShader(int units) {
    std::string s = GG_QUAD_FRAGMENT_PRECISION "varying vec2 v_texCoord;\nvarying vec4 v_color;\nvarying float v_unit;\n";
    for (int i = 0; i < units; ++i) s += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    s += "void main() {\n    vec4 texel;\n    ";
    for (int i = 0; i + 1 < units; ++i)
        s += "if (v_unit < " + std::to_string(i) + ".5) texel = texture2D(u_texture" + std::to_string(i) + ", v_texCoord);\n    else ";
    s += "texel = texture2D(u_texture" + std::to_string(units - 1) + ", v_texCoord);\n";
    return s + "    gl_FragColor = texel * clamp(v_color, 0.0, 1.0);\n}\n";
}

#undef GG_QUAD_FRAGMENT_PRECISION

/// Attribute locations, bound before linking (location 0 must be an enabled array on
/// desktop compatibility contexts).
enum QuadAttribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2, kUnit = 3 };

// Quads one draw call can index with 16-bit indices (4 vertices each).
inline constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

/// A compiled shader of the type, or 0 with the compiler's reason.
inline GLuint compileShader(const GlApi& gl, GLenum type, const char* source, std::string* error) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace gg::gl
