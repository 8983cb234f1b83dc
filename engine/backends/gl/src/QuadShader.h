#pragma once
// The renderer's one shader pair. No #version line, so the same source compiles as GLSL 1.10
// (desktop OpenGL 2.1) and GLSL ES 1.00 (OpenGL ES 2); only ES knows precision qualifiers.

namespace gg::gl {

/// Maps design points to clip space: position * projection.xy + projection.zw.
inline constexpr const char* kQuadVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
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

#undef GG_QUAD_FRAGMENT_PRECISION

/// Attribute locations, bound before linking (location 0 must be an enabled array on
/// desktop compatibility contexts).
enum QuadAttribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2 };

}  // namespace gg::gl
