#include "gg/phone/PhoneLoop.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"

namespace gg::phone {
namespace {

// GL functions through EGL; a driver that hands out only extension functions there has the core
// ones as plain symbols of its GLES library.
void* loadProc(const char* name) {
    if (void* p = reinterpret_cast<void*>(eglGetProcAddress(name))) return p;
    return dlsym(RTLD_DEFAULT, name);
}

}  // namespace

PhoneLoop::PhoneLoop() = default;

PhoneLoop::~PhoneLoop() {
    // Textures drawn here hold handles of this renderer: let them go while it exists.
    if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
}

std::unique_ptr<AudioDevice> PhoneLoop::createAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

bool PhoneLoop::createSurface(std::string* error) {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        if (error) *error = "no OpenGL ES context is current on this thread";
        return false;
    }
    // The textures' handles belong to the old context: forget them, they are uploaded again.
    if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
    const EGLContext current = eglGetCurrentContext();
    if (current == static_cast<EGLContext>(context_)) {
        shotTarget_.reset();
        renderer_.reset();
    } else {
        // The old context went with its objects; its names may be taken in the new one, so the
        // old renderer must not delete them here: it is let go without a GL call.
        (void)shotTarget_.release();
        (void)renderer_.release();
    }
    context_ = current;
    gl::GlApi api;
    std::string why;
    if (!api.load(loadProc, &why)) {
        if (error) *error = why;
        return false;
    }
    renderer_ = gl::GlRenderer::create(api, error);
    if (!renderer_) return false;
    if (surfaceSize_.width > 0 && surfaceSize_.height > 0) resize(surfaceSize_);
    return true;
}

void PhoneLoop::resize(Size pixels) {
    surfaceSize_ = pixels;
    if (!renderer_) return;
    GLint bound = 0;
    renderer_->api().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    renderer_->setTarget(uint32_t(bound), int(pixels.width), int(pixels.height));
}

bool PhoneLoop::runFrame(Engine& engine, Application&) {
    if (quit_) return false;
    ++clockFrames_;
    Director& director = engine.director();
    if (director.isAnimating()) {
        ++framesStarted_;
        director.tick(kFrameSeconds);
        if (renderer_) director.render(*renderer_);
    }
    return true;
}

bool PhoneLoop::saveScreenshot(Director& director, const std::string& file, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no surface to draw with";
        return false;
    }
    const Size design = director.winSize();
    const int w = design.width >= 1 ? int(design.width) : 1, h = design.height >= 1 ? int(design.height) : 1;
    if (!shotTarget_ || shotTarget_->width() != w || shotTarget_->height() != h)
        shotTarget_ = gl::GlFramebuffer::create(renderer_->api(), w, h, error);
    if (!shotTarget_) return false;
    GLint bound = 0;
    renderer_->api().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const Size surface = renderer_->targetSize();
    renderer_->setTarget(shotTarget_->id(), w, h);
    director.render(*renderer_);
    const Image image = renderer_->readPixels();
    // Back to the surface, as the view left it.
    renderer_->setTarget(uint32_t(bound), int(surface.width), int(surface.height));
    renderer_->api().BindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (std::string why; !image.savePng(file, &why)) {
        if (error) *error = "cannot write " + file + ": " + why;
        return false;
    }
    return true;
}

double PhoneLoop::seconds() const { return double(clockFrames_) * kFrameSeconds; }

uint64_t PhoneLoop::frameNumber(const Director&) const { return framesStarted_; }

}  // namespace gg::phone
