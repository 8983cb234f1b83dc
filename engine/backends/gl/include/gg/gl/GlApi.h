#pragma once
// The OpenGL ES 2 functions the renderer uses, loaded at run time from the current context
// (SDL_GL_GetProcAddress for the window, eglGetProcAddress offscreen), so one renderer works
// on desktop OpenGL and OpenGL ES without linking either library.

#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace gg::gl {

// Every function the renderer calls: X(name-without-gl-prefix, function-pointer type).
#define GG_GL_FUNCTIONS(X)                                           \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                         \
    X(AttachShader, PFNGLATTACHSHADERPROC)                           \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)               \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                               \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                     \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                             \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                                 \
    X(BufferData, PFNGLBUFFERDATAPROC)                               \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)       \
    X(Clear, PFNGLCLEARPROC)                                         \
    X(ClearColor, PFNGLCLEARCOLORPROC)                               \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                         \
    X(CopyTexSubImage2D, PFNGLCOPYTEXSUBIMAGE2DPROC)                 \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                         \
    X(CreateShader, PFNGLCREATESHADERPROC)                           \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                         \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)               \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                         \
    X(DeleteShader, PFNGLDELETESHADERPROC)                           \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                       \
    X(Disable, PFNGLDISABLEPROC)                                     \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                           \
    X(Enable, PFNGLENABLEPROC)                                       \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)     \
    X(Finish, PFNGLFINISHPROC)                                       \
    X(Flush, PFNGLFLUSHPROC)                                         \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)           \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                               \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                     \
    X(GenTextures, PFNGLGENTEXTURESPROC)                             \
    X(GetError, PFNGLGETERRORPROC)                                   \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                             \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                 \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                           \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                   \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                             \
    X(GetString, PFNGLGETSTRINGPROC)                                 \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)               \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                             \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                             \
    X(ReadPixels, PFNGLREADPIXELSPROC)                               \
    X(Scissor, PFNGLSCISSORPROC)                                     \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                           \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                               \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                         \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                         \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                 \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                                 \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                               \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)             \
    X(Viewport, PFNGLVIEWPORTPROC)

/// Looks a GL function up by name in the current context; null when absent.
using ProcLoader = void* (*)(const char* name);

/// The loaded function table. Call as gl.Clear(...).
struct GlApi {
#define GG_GL_MEMBER(name, type) type name = nullptr;
    GG_GL_FUNCTIONS(GG_GL_MEMBER)
#undef GG_GL_MEMBER

    /// Loads every function through loader; false (and the first missing name in error) when
    /// one is absent.
    bool load(ProcLoader loader, std::string* error);
};

}  // namespace gg::gl
