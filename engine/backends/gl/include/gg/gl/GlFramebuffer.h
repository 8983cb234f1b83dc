#pragma once
// An offscreen framebuffer object with a colour texture (stored in the order textureStorage
// gives the context's tuning), and the picture target every platform's screenshot draws into
// through it.

#include <memory>
#include <string>

#include "gg/Session.h"
#include "gg/gl/GlTuning.h"

namespace gg::gl {

class GlRenderer;

/// A width x height framebuffer with 8-bit colour channels on the current context; deleted with it.
class GlFramebuffer {
public:
    /// Null with a one-line reason when the framebuffer is incomplete.
    static std::unique_ptr<GlFramebuffer> create(const GlApi& gl, int width, int height, std::string* error);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// The framebuffer name to draw into.
    [[nodiscard]] GLuint id() const { return fbo_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    GlFramebuffer(const GlApi& gl, int width, int height) : gl_(gl), width_(width), height_(height) {}

    GlApi gl_;
    GLuint fbo_ = 0, texture_ = 0;
    int width_, height_;
};

/// Screenshots on a renderer: each picture is drawn into a framebuffer of its size (kept for the
/// next one of the same size), read back, and the renderer goes back to the platform's surface.
class GlPictureTarget final : public PictureTarget {
public:
    explicit GlPictureTarget(GlRenderer& renderer) : renderer_(renderer) {}
    /// The framebuffer of the platform's surface, bound again after each picture (0, the
    /// default, for a window's or a canvas's own; a phone's view may have another).
    void setSurfaceFramebuffer(GLuint framebuffer) { surface_ = framebuffer; }
    Image draw(int width, int height, const std::function<void(RenderDevice&)>& draw, std::string* error) override;
    /// The context went with its objects: the framebuffer is let go without a GL call (its name
    /// may be taken in a new context).
    void abandon() { (void)target_.release(); }

private:
    GlRenderer& renderer_;
    std::unique_ptr<GlFramebuffer> target_;
    GLuint surface_ = 0;
};

}  // namespace gg::gl
