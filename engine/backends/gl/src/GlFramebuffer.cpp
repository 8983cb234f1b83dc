/*
 * Draws into a texture instead of the window and reads the picture back. The target is a
 * framebuffer with one colour texture, kept between pictures while the size stays the same; the
 * renderer is pointed at it, handed to the callback, read, and pointed back at the surface.
 */
#include "gg/gl/GlFramebuffer.h"

#include "gg/gl/GlRenderer.h"

namespace gg::gl {

std::unique_ptr<GlFramebuffer> GlFramebuffer::create(const GlApi& gl, int width, int height, std::string* error) {
    // fb owns the names made below, so returning nullptr also deletes the texture and the
    // framebuffer.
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

Image GlPictureTarget::draw(int width, int height, const std::function<void(RenderDevice&)>& draw,
                            std::string* error) {
    if (!target_ || target_->width() != width || target_->height() != height)
        target_ = GlFramebuffer::create(renderer_.api(), width, height, error);
    if (!target_) return {};
    // Taken before setTarget overwrites it, since the way back to the surface needs the old size.
    const Size surface = renderer_.targetSize();
    renderer_.setTarget(target_->id(), width, height);
    renderer_.setClearColour(0, 0, 0);
    // On the whole-frame path quads are drawn only at endFrame, so the callback must end its frame
    // before the picture is read.
    draw(renderer_);
    Image image = renderer_.readPixels();
    renderer_.setTarget(surface_, int(surface.width), int(surface.height));
    // setTarget only notes the framebuffer; readPixels left the offscreen one bound, so the
    // binding is put back here.
    renderer_.api().BindFramebuffer(GL_FRAMEBUFFER, surface_);
    if (image.pixels.empty() && error) *error = "the renderer read back no picture";
    // The platform points the renderer at its own target again (its frame's place, its clear colour).
    return image;
}

}  // namespace gg::gl
