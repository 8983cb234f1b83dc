#include "gg/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "PageCalls.h"
#include "WebGlName.h"
#include "gg/Application.h"
#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/Trace.h"
#include "gg/View.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/web/WebAudioDevice.h"

namespace gg::web {
namespace {

// Longest frame time handed to the director: after a stall the game skips ahead at most this.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kVirtualFrameSeconds = 1.0 / 60.0;

void* webglProc(const char* name) { return emscripten_webgl1_get_proc_address(name); }

}  // namespace

// Input is traced as the headless driver traces it: "touch" with phase, design point and
// whether a listener took it; "key" with its code.

WebLoop::WebLoop(WebLoopConfig config) : config_(std::move(config)), openedMs_(emscripten_get_now()) {}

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

double WebLoop::seconds() const {
    if (config_.virtualClock) return double(clockFrames_) * kVirtualFrameSeconds;
    return (emscripten_get_now() - openedMs_) / 1000.0;
}

uint64_t WebLoop::frameNumber(const Director& director) const { return director.frames(); }

void WebLoop::notice(const std::string& text) { pageNotice(text.c_str()); }

void WebLoop::confirmExit() { pageConfirmExit(); }

bool WebLoop::runFrame(Engine& engine, Application&) {
    if (renderer_ == nullptr) return false;  // no surface: createSurface() failed or was not called
    if (quit_) return false;
    const double startMs = emscripten_get_now();
    emscripten_webgl_make_context_current(context_);

    Director& director = engine.director();
    const Size pixels = surfaceSize();
    if (View* view = director.view(); view != nullptr && view->frameSize() != pixels) view->setFrameSize(pixels);
    while (!pointers_.empty()) {
        deliverPointer(engine, pointers_.front());
        pointers_.pop_front();
    }
    for (; backKeys_ > 0; --backKeys_) {
        InputEvent key;
        key.kind = InputEvent::Kind::Key;
        key.key = KeyCode::Back;
        key.released = true;
        key.onDelivered = [&trace = engine.trace()](bool delivered) {
            trace.emit(TraceEvent{"key", {}}.add("code", int64_t(KeyCode::Back)).add("delivered", delivered));
        };
        director.queueInput(std::move(key));
    }

    if (config_.virtualClock) {
        for (int step = 0; step < std::max(1, config_.stepsPerFrame); ++step) {
            if (config_.stopAt > 0 && seconds() >= config_.stopAt - 1e-9) break;
            ++clockFrames_;
            if (director.isAnimating()) director.tick(kVirtualFrameSeconds);
        }
    } else {
        const double dt = lastFrameMs_ > 0 ? std::clamp((startMs - lastFrameMs_) / 1000.0, 0.0, kMaxFrameSeconds)
                                           : director.animationInterval();
        if (director.isAnimating()) director.tick(dt);
    }
    lastFrameMs_ = startMs;

    renderer_->setTarget(0, int(pixels.width), int(pixels.height));
    director.render(*renderer_);

    const double spent = emscripten_get_now() - startMs;
    if (stats_.frames == 0) stats_.firstFrameAt = emscripten_get_now();
    ++stats_.frames;
    stats_.lastMs = spent;
    stats_.maxMs = std::max(stats_.maxMs, spent);
    stats_.meanMs += (spent - stats_.meanMs) / double(stats_.frames);
    return !quit_;
}

void WebLoop::deliverPointer(Engine& engine, const PagePointer& p) {
    View* view = engine.director().view();
    if (view == nullptr || background_) return;
    const Vec2 design = view->pixelToDesign({p.x, p.y});
    // The first pointer down is the one finger; others are ignored until it lifts.
    if (p.phase == TouchPhase::Began) {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = p.id;
        queueTouch(engine, TouchPhase::Began, design);
        return;
    }
    if (!fingerDown_ || p.id != finger_) return;
    if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Cancelled) fingerDown_ = false;
    queueTouch(engine, p.phase, design);
}

void WebLoop::queueTouch(Engine& engine, TouchPhase phase, Vec2 design) {
    InputEvent touch;
    touch.kind = InputEvent::Kind::Touch;
    touch.phase = phase;
    touch.point = design;
    touch.onDelivered = [&trace = engine.trace(), phase, design](bool delivered) {
        trace.emit(TraceEvent{"touch", {}}
                       .add("phase", std::string(gg::touchPhaseWord(phase)))
                       .add("x", double(design.x))
                       .add("y", double(design.y))
                       .add("delivered", delivered));
    };
    lastDesign_ = design;
    engine.director().queueInput(std::move(touch));
}

void WebLoop::visibility(Engine& engine, Application& app, bool hidden) {
    if (hidden == background_) return;
    if (hidden) enterBackground(engine, app);
    else enterForeground(engine, app);
}

void WebLoop::enterBackground(Engine& engine, Application& app) {
    background_ = true;
    // A finger held while the page goes away never lifts here: cancel it, as a phone does.
    if (fingerDown_) {
        fingerDown_ = false;
        queueTouch(engine, TouchPhase::Cancelled, lastDesign_);
    }
    app.didEnterBackground();
    engine.audio().device().onBackground();
}

void WebLoop::enterForeground(Engine& engine, Application& app) {
    background_ = false;
    lastFrameMs_ = 0;  // the time away is not one long frame
    engine.audio().device().onForeground();
    app.willEnterForeground();
}

Image WebLoop::capture(Engine& engine) {
    if (!renderer_) return {};
    emscripten_webgl_make_context_current(context_);
    Director& director = engine.director();
    const Size design = director.winSize();
    const int w = std::max(1, int(design.width)), h = std::max(1, int(design.height));
    std::string why;
    if (!shotTarget_ || shotTarget_->width() != w || shotTarget_->height() != h)
        shotTarget_ = gl::GlFramebuffer::create(renderer_->api(), w, h, &why);
    if (!shotTarget_) return {};
    const Size canvas = renderer_->targetSize();
    renderer_->setTarget(shotTarget_->id(), w, h);
    director.render(*renderer_);
    Image image = renderer_->readPixels();
    renderer_->setTarget(0, int(canvas.width), int(canvas.height));
    return image;
}

}  // namespace gg::web
