/*
 * Builds an OpenGL ES 2 context that needs no window, in a chain of EGL steps where the first
 * failure ends create() with null and a reason. An EglContext object exists from the moment the
 * display is initialised, so a later failure cleans up through the destructor. The context is made
 * current on the calling thread before the GL functions are loaded through EGL.
 */
#include "gg/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace gg::headless {
namespace {

void* loadProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by '_' and passed over; the second ends the list and
// counts. A null list, as EGL returns when a query fails, holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + n, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "no offscreen OpenGL ES context: " + why;
        return nullptr;
    };
    // Extensions of EGL itself, asked for without a display: they tell whether a surfaceless
    // display can be requested at all.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize failed");

    std::unique_ptr<EglContext> ctx(new EglContext());
    ctx->display_ = display;

    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        return fail("EGL cannot make a context current without a surface");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL has no OpenGL ES");
    // The surfaceless platform's configs have no window bit: any surface type will do.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs < 1) {
        return fail("no EGL config for OpenGL ES 2");
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    // From here the destructor releases the context, also when loading the functions below fails.
    ctx->context_ = context;
    ctx->makeCurrent();
    std::string why;
    if (!ctx->gl_.load(loadProc, &why)) return fail(why);
    return ctx;
}

EglContext::~EglContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (context_ != nullptr) {
        // Unbound first, because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    // The display stays initialised: it is shared by every context of the process, and
    // terminating it would unload the driver under any other context still in use.
    eglReleaseThread();
}

void EglContext::makeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
}

}  // namespace gg::headless
