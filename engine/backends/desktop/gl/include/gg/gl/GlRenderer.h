#pragma once
// The OpenGL renderer: draws the engine's quad batches with one shader that compiles on desktop
// OpenGL 2.1 and OpenGL ES 2, premultiplied alpha, the design frame stretched over the target.

#include <memory>
#include <string>
#include <unordered_map>

#include "gg/Render.h"
#include "gg/gl/GlApi.h"

namespace gg::gl {

/// A RenderDevice on the current OpenGL (ES) context. The context must stay current on this
/// thread while the renderer is used and when it is destroyed.
class GlRenderer : public RenderDevice {
public:
    /// Compiles the shader and makes the buffers; null with a one-line reason on failure.
    static std::unique_ptr<GlRenderer> create(const GlApi& gl, std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Where frames are drawn: a framebuffer object (0 = the window's) of width x height pixels.
    void setTarget(uint32_t framebuffer, int width, int height);
    /// The target's size in pixels.
    [[nodiscard]] Size targetSize() const { return {float(targetWidth_), float(targetHeight_)}; }

    uint32_t createTexture(const Image& image) override;
    void destroyTexture(uint32_t handle) override;
    /// Replaces a block of a texture made by createTexture (glTexSubImage2D).
    bool updateTexture(uint32_t handle, int x, int y, const Image& part) override;
    /// A new texture cleared to transparent, the old one's pixels copied in on the GPU through a
    /// framebuffer (glCopyTexSubImage2D); false where that framebuffer is incomplete.
    bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) override;
    /// Clears the target to opaque black and maps designSize onto all of it (exact fit).
    void beginFrame(Size designSize) override;
    /// Draws quads in one draw call (a batch larger than the index buffer takes several).
    /// Texture 0 draws plain colour. An opaque texture at full opacity is drawn without
    /// blending, and a batch whose quads all lay texels one to one onto whole pixels samples
    /// the nearest texel instead of filtering: both give the same pixels for less work.
    void drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) override;
    void endFrame() override;
    /// The target's pixels, top row first.
    Image readPixels() override;

    /// Goes on drawing into the current frame without clearing, with coordinates mapped from
    /// space (origin bottom-left) onto the target: for overlays in pixel units.
    void continueFrame(Size space);
    /// Waits until the GPU has finished what was sent.
    void finish();
    /// Draw calls and quads since the last beginFrame.
    [[nodiscard]] size_t frameDrawCalls() const { return drawCalls_; }
    [[nodiscard]] size_t frameQuads() const { return quads_; }
    /// The GL version string of the context.
    [[nodiscard]] std::string version() const;
    /// The loaded functions, for code that shares the context (framebuffers).
    [[nodiscard]] const GlApi& api() const { return gl_; }

private:
    explicit GlRenderer(const GlApi& gl) : gl_(gl) {}
    bool init(std::string* error);
    void applyState(Size space);
    /// True when every quad lies axis-aligned on whole target pixels with one texel per pixel,
    /// or shows one texel's centre throughout, so that linear filtering would read each texel at
    /// its centre.
    [[nodiscard]] bool texelsOnPixels(const Vertex* vertices, size_t quadCount, int texWidth, int texHeight) const;

    /// What the renderer knows of a texture it made.
    struct TextureInfo {
        int width = 1, height = 1;
        bool opaque = false;   // no transparent pixel
        bool nearest = false;  // its filters are GL_NEAREST (else GL_LINEAR)
    };

    GlApi gl_;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint projLocation_ = -1;
    GLuint framebuffer_ = 0;
    int targetWidth_ = 1, targetHeight_ = 1;
    GLuint boundTexture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    bool blending_ = true;                 // GL_BLEND is on
    Size space_{1, 1};                     // design size mapped onto the target
    std::unordered_map<GLuint, TextureInfo> textures_;
    size_t drawCalls_ = 0, quads_ = 0;
};

}  // namespace gg::gl
