/*
 * Runs the game on a browser canvas. createSurface() makes the WebGL context and the renderer,
 * which runFrame() and capture() need. Each runFrame() then fits the view to the canvas, delivers
 * waiting input, advances the session by virtual or real time, draws and updates the timing
 * figures.
 */
#include "gg/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "PageCalls.h"
#include "WebGlName.h"
#include "gg/Application.h"
#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/Session.h"
#include "gg/View.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/web/WebAudioDevice.h"

namespace gg::web {
namespace {

void* webglProc(const char* name) { return emscripten_webgl1_get_proc_address(name); }

}  // namespace

WebLoop::WebLoop(WebLoopConfig config) : config_(std::move(config)) {}

// The context is made current first because freeing GL objects acts on the current context. The
// screenshot target goes before the renderer it was built on, and the context last.
WebLoop::~WebLoop() {
    if (context_ > 0) {
        emscripten_webgl_make_context_current(context_);
        // Textures drawn here hold handles of this renderer: let them go while it exists.
        if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
        shotTarget_.reset();
        renderer_.reset();
        emscripten_webgl_destroy_context(context_);
    }
}

std::unique_ptr<AudioDevice> WebLoop::createAudioDevice() { return std::make_unique<WebAudioDevice>(); }

// Returns true at once when a renderer exists. On failure, error receives the reason if it is not
// null, and renderer_ stays null, so runFrame() and capture() decline to work.
bool WebLoop::createSurface(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (renderer_) return true;
    const SurfaceAttributes s = View::defaultSurfaceAttributes();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // The page behind the canvas never shows through: the game draws every pixel opaque.
    attrs.alpha = false;
    attrs.depth = s.depth > 0;
    attrs.stencil = s.stencil > 0;
    attrs.antialias = false;
    attrs.premultipliedAlpha = true;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(config_.canvas.c_str(), &attrs);
    // Zero marks that there is no context, so the destructor skips its GL clean-up.
    if (context_ <= 0) {
        context_ = 0;
        return fail("this browser cannot draw with WebGL");
    }
    emscripten_webgl_make_context_current(context_);
    gl::GlApi api;
    std::string why;
    if (!api.load(webglProc, &why)) return fail("cannot draw with WebGL: " + why);
    // WebGL's own RENDERER hides the graphics ("WebKit WebGL"): the tuning goes by the name the
    // browser tells on asking.
    renderer_ = gl::GlRenderer::create(api, gl::tuningFor(webglRendererName()), &why);
    if (!renderer_) return fail("cannot draw with WebGL: " + why);
    return true;
}

Size WebLoop::surfaceSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(config_.canvas.c_str(), &w, &h);
    return {float(w), float(h)};
}

void WebLoop::notice(const std::string& text) { pageNotice(text.c_str()); }

void WebLoop::confirmExit() { pageConfirmExit(); }

bool WebLoop::runFrame(Session& session) {
    if (renderer_ == nullptr) return false;  // no surface: createSurface() failed or was not called
    if (quit_) return false;
    const double startMs = emscripten_get_now();
    emscripten_webgl_make_context_current(context_);

    Director& director = session.engine().director();
    const Size pixels = surfaceSize();
    View* view = director.view();
    if (view != nullptr && view->frameSize() != pixels) view->setFrameSize(pixels);
    // Positions are converted only now, after the view has taken the canvas's current size.
    // Without a view the queued pointers are dropped, not kept for later.
    for (; !pointers_.empty(); pointers_.pop_front()) {
        const PagePointer& p = pointers_.front();
        if (view != nullptr) session.pointer(p.phase, p.id, view->pixelToDesign({p.x, p.y}));
    }
    for (; backKeys_ > 0; --backKeys_) session.backKey();

    // Virtual time ignores the browser's clock: each call runs up to stepsPerFrame session frames,
    // at least one even if the setting is 0 or less. Stop time and hold are checked before every
    // step, so a hold that begins midway ends the batch. The 1e-9 margin keeps rounding in the
    // summed time from adding a step at stopAt.
    if (config_.virtualClock) {
        for (int step = 0; step < std::max(1, config_.stepsPerFrame); ++step) {
            if ((config_.stopAt > 0 && session.seconds() >= config_.stopAt - 1e-9) || clockHeld(session)) break;
            session.frame();
        }
    } else if (clockHeld(session)) {
        held_ = true;
    } else {
        // The time the clock was held is not one long frame.
        if (held_) session.clock().restart();
        held_ = false;
        session.frame(startMs / 1000.0);
    }

    // Drawing goes on while the clock is held or the stop time has been reached.
    renderer_->setTarget(0, int(pixels.width), int(pixels.height));
    director.render(*renderer_);
    session.prepareAhead(*renderer_);

    const double spent = emscripten_get_now() - startMs;
    if (stats_.frames == 0) stats_.firstFrameAt = emscripten_get_now();
    ++stats_.frames;
    stats_.lastMs = spent;
    stats_.maxMs = std::max(stats_.maxMs, spent);
    // Running mean without a stored sum: after frames of 10 ms and 20 ms it is 10, then 10 + (20 -
    // 10) / 2 = 15.
    stats_.meanMs += (spent - stats_.meanMs) / double(stats_.frames);
    // Read again here, so a quit raised during this frame is reported at once.
    return !quit_;
}

void WebLoop::visibility(Session& session, bool hidden) {
    if (hidden) session.background();
    else session.foreground();
}

Image WebLoop::capture(Session& session) {
    if (!renderer_) return {};
    emscripten_webgl_make_context_current(context_);
    // Made on the first capture and reused by later ones.
    if (!shotTarget_) shotTarget_ = std::make_unique<gl::GlPictureTarget>(*renderer_);
    return session.screenshot(*shotTarget_);
}

}  // namespace gg::web
