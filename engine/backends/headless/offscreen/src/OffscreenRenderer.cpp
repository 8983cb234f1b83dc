/*
 * Builds a renderer on a surfaceless EGL context and draws pictures through it into framebuffers.
 * create() makes the context first, since the renderer needs its GL functions. Each draw, and the
 * teardown, first makes that context current, because another may have taken its place on the
 * thread.
 */
#include "gg/headless/OffscreenRenderer.h"

#include "gg/Engine.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

namespace gg::headless {
namespace {

class EglOffscreenRenderer final : public OffscreenRenderer {
public:
    // Reads the member renderer_, as the parameter is already moved from; this needs renderer_
    // declared before pictures_.
    EglOffscreenRenderer(std::unique_ptr<EglContext> context, std::unique_ptr<gl::GlRenderer> renderer)
        : context_(std::move(context)),
          renderer_(std::move(renderer)),
          pictures_(std::make_unique<gl::GlPictureTarget>(*renderer_)) {}

    ~EglOffscreenRenderer() override {
        context_->makeCurrent();
        // Textures drawn here hold handles of this renderer: let them go while it exists.
        if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
        // The picture target refers to the renderer, so it goes first; context_ outlives both,
        // being destroyed after this body.
        pictures_.reset();
        renderer_.reset();
    }

    Image draw(int width, int height, const std::function<void(RenderDevice&)>& draw, std::string* error) override {
        context_->makeCurrent();
        Image image = pictures_->draw(width, height, draw, error);
        lastDrawCalls_ = renderer_->frameDrawCalls();
        return image;
    }

    [[nodiscard]] size_t lastDrawCalls() const override { return lastDrawCalls_; }

private:
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlPictureTarget> pictures_;
    size_t lastDrawCalls_ = 0;
};

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(std::string* error) {
    auto context = EglContext::create(error);
    if (!context) return nullptr;
    auto renderer = gl::GlRenderer::create(context->api(), error);
    // The local context is destroyed on this return, leaving nothing half made.
    if (!renderer) return nullptr;
    return std::make_unique<EglOffscreenRenderer>(std::move(context), std::move(renderer));
}

}  // namespace gg::headless
