/*
 * Draws the director's scene into a 768 x 1024 framebuffer on a windowless EGL context and reads
 * the pixels back. Context, renderer and framebuffer are made in that order and given up in
 * reverse, since the later ones need the earlier. Capturing and tearing down both make the context
 * current first, as another may have taken its place on the thread.
 */
#include "gg/headless/OffscreenRenderer.h"

#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

namespace gg::headless {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

class EglOffscreenRenderer final : public OffscreenRenderer {
public:
    EglOffscreenRenderer(std::unique_ptr<EglContext> context, std::unique_ptr<gl::GlRenderer> renderer,
                         std::unique_ptr<gl::GlFramebuffer> target)
        : context_(std::move(context)), renderer_(std::move(renderer)), target_(std::move(target)) {
        renderer_->setTarget(target_->id(), kWidth, kHeight);
    }

    ~EglOffscreenRenderer() override {
        context_->makeCurrent();
        // Textures drawn here hold handles of this renderer: let them go while it exists.
        if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
        target_.reset();
        renderer_.reset();
    }

    Image capture(Director& director) override {
        context_->makeCurrent();
        director.render(*renderer_);
        // Taken right after the render, so lastDrawCalls() tells of the latest capture; it is 0
        // before the first.
        lastDrawCalls_ = renderer_->frameDrawCalls();
        return renderer_->readPixels();
    }

    [[nodiscard]] size_t lastDrawCalls() const override { return lastDrawCalls_; }

private:
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlFramebuffer> target_;
    size_t lastDrawCalls_ = 0;
};

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(std::string* error) {
    auto context = EglContext::create(error);
    if (!context) return nullptr;
    auto renderer = gl::GlRenderer::create(context->api(), error);
    if (!renderer) return nullptr;
    auto target = gl::GlFramebuffer::create(context->api(), kWidth, kHeight, error);
    if (!target) return nullptr;
    // Moving the pointers leaves the EglContext object where it is, so references obtained from
    // api() stay valid.
    return std::make_unique<EglOffscreenRenderer>(std::move(context), std::move(renderer), std::move(target));
}

}  // namespace gg::headless
