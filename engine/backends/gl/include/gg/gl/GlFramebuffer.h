#pragma once
// An offscreen framebuffer object with a colour texture (stored in the order textureStorage
// gives the context's tuning), for screenshots.

#include <memory>
#include <string>

#include "gg/gl/GlTuning.h"

namespace gg::gl {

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

}  // namespace gg::gl
