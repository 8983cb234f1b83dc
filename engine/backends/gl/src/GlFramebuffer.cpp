#include "gg/gl/GlFramebuffer.h"

namespace gg::gl {

std::unique_ptr<GlFramebuffer> GlFramebuffer::create(const GlApi& gl, int width, int height, std::string* error) {
    std::unique_ptr<GlFramebuffer> fb(new GlFramebuffer(gl, width, height));
    gl.GenTextures(1, &fb->texture_);
    gl.BindTexture(GL_TEXTURE_2D, fb->texture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Stored as the renderer stores its textures, so that a screenshot is drawn as the screen is.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, textureStorage(gl, tuningFor(gl)), GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &fb->fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fb->fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->texture_, 0);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return fb;
}

GlFramebuffer::~GlFramebuffer() {
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (texture_) gl_.DeleteTextures(1, &texture_);
}

}  // namespace gg::gl
