#include "gg/phone/PhoneLoop.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include "JavaSoundDevice.h"
#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/Session.h"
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
    // The renderer deletes its GL objects on the context they were made on; with that context
    // gone (or not current on this thread) there is nothing to delete, and the names may be
    // another context's: it is let go without a GL call.
    if (renderer_ && eglGetCurrentContext() != static_cast<EGLContext>(context_)) {
        (void)shotTarget_.release();
        (void)renderer_.release();
    }
}

std::unique_ptr<AudioDevice> PhoneLoop::createAudioDevice() {
    auto device = std::make_unique<JavaSoundDevice>();
    sound_ = device.get();
    return device;
}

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
        if (shotTarget_) shotTarget_->abandon();
        shotTarget_.reset();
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
    surfaceFramebuffer_ = uint32_t(bound);
    renderer_->setTarget(surfaceFramebuffer_, int(pixels.width), int(pixels.height));
    if (shotTarget_) shotTarget_->setSurfaceFramebuffer(surfaceFramebuffer_);
}

bool PhoneLoop::runFrame(Session& session) {
    if (quit_) return false;
    Director& director = session.engine().director();
    const bool animating = director.isAnimating();
    session.frame(frameTime_);
    if (animating && renderer_) {
        director.render(*renderer_);
        session.prepareAhead(*renderer_);
    }
    return true;
}

bool PhoneLoop::saveScreenshot(Session& session, const std::string& file, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no surface to draw with";
        return false;
    }
    if (!shotTarget_) {
        shotTarget_ = std::make_unique<gl::GlPictureTarget>(*renderer_);
        shotTarget_->setSurfaceFramebuffer(surfaceFramebuffer_);
    }
    const Image image = session.screenshot(*shotTarget_, error);
    if (image.pixels.empty()) return false;
    if (std::string why; !image.savePng(file, &why)) {
        if (error) *error = "cannot write " + file + ": " + why;
        return false;
    }
    return true;
}

}  // namespace gg::phone
