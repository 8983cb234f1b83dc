#include "SdlWindow.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

#include "gg/desktop/DeferredAudioDevice.h"
#include "DesktopLog.h"
#include "gg/Application.h"
#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/Session.h"
#include "gg/Texture.h"
#include "gg/View.h"
#include "gg/desktop/MixerAudioDevice.h"
#include "gg/desktop/PointerMapping.h"
#include "gg/desktop/Terminal.h"

namespace gg::desktop {
namespace {

// The mouse's pointer number for the session (SDL numbers fingers from 0 up).
constexpr int kMousePointer = -1;
// How long the loop sleeps per frame while the director is not animating.
constexpr Uint32 kIdleMillis = 10;
// How long a frame spends at most packing pictures the decoding worker has finished.
constexpr double kPictureBudgetSeconds = 0.003;

/// One way to get an OpenGL context, tried in order until one works.
struct ContextKind {
    const char* name;
    int profile;
    int major, minor;
    bool surfaceBits;  ///< ask for the application's colour bits
};
constexpr ContextKind kContextKinds[] = {
    {"OpenGL 2.1", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, true},
    {"OpenGL ES 2", SDL_GL_CONTEXT_PROFILE_ES, 2, 0, true},
    {"OpenGL 2.1", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, false},
    {"OpenGL ES 2", SDL_GL_CONTEXT_PROFILE_ES, 2, 0, false},
};

void setContextAttributes(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (kind.surfaceBits) {
        const SurfaceAttributes s = View::defaultSurfaceAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alpha);
    }
    // The renderer draws flat quads in order and never tests depth or stencil, so the window
    // has neither buffer, whatever the application asks for: a software rasteriser writes a
    // frame without them several times faster (its 8-bit row path needs the colour buffer
    // alone), and the 3 MB they take at 768 x 1024 are not spent.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

void* sdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

/// What the video system would start for text input that the window never takes, and the
/// setting that skips it while the video system starts, unless the user has one of their own.
struct SkippedAtStart {
    const char* variable;
    const char* value;
};
constexpr SkippedAtStart kSkippedAtStart[] = {
    // On X11 SDL opens the input method, which reads the locale's compose table (thousands of
    // lines, a tenth of the time to the first frame): an empty one.
    {"XCOMPOSEFILE", "/dev/null"},
    // Its input-method client asks for the session bus; with none running, the bus library
    // forks to launch one (dbus-launch --autolaunch) for a bus nobody else would use: no bus.
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null"},
};

/// Starts the video system with the settings above. Each variable is then put back as it was,
/// so that what the game starts (a browser for a link) sees the user's settings.
bool startVideo() {
    bool skipped[std::size(kSkippedAtStart)] = {};
    for (size_t i = 0; i < std::size(kSkippedAtStart); ++i) {
        const SkippedAtStart& s = kSkippedAtStart[i];
        skipped[i] = std::getenv(s.variable) == nullptr && setenv(s.variable, s.value, 0) == 0;
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (size_t i = 0; i < std::size(kSkippedAtStart); ++i)
        if (skipped[i]) unsetenv(kSkippedAtStart[i].variable);
    return started;
}

/// The first glimmerglow-<n>.png in the current folder that does not exist yet.
std::filesystem::path nextScreenshotPath() {
    for (int n = 1;; ++n) {
        std::filesystem::path p = "glimmerglow-" + std::to_string(n) + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return std::filesystem::absolute(p, ec);
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
    return SdlWindow::create(config, error);
}

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowConfig& config, std::string* error) {
    // Before the sound device's thread sets standard error aside while it opens.
    keepTerminal();
#if defined(__GLIBC__)
    // Pictures pass through large, short-lived buffers (file bytes, decoded pixels, atlas
    // blocks). Left to itself glibc raises its mmap threshold after the first such buffer is
    // freed and serves the later ones from the heap, which keeps their pages long after they
    // are freed: a fixed threshold gives each back to the system as it goes (a screen's peak
    // memory 4-9 MB lower).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // Without any display SDL would probe its drivers first, and some print to the terminal.
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return v == nullptr || *v == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER"))
        return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    if (!startVideo()) return fail(std::string("the video system did not start: ") + SDL_GetError());
    // With no display SDL falls back to drivers that show nothing; those only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->config_ = config;
    return w;
}

bool SdlWindow::createSurface(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (window_ != nullptr) return true;
    const WindowConfig defaults;
    const int width = config_.width > 0 ? config_.width : defaults.width;
    const int height = config_.height > 0 ? config_.height : defaults.height;

    std::string lastError = "no OpenGL context";
    for (const ContextKind& kind : kContextKinds) {
        setContextAttributes(kind);
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) break;
        lastError = std::string(kind.name) + ": " + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (context_ == nullptr) return fail(lastError);
    SDL_GL_MakeCurrent(window_, context_);

    gl::GlApi api;
    std::string why;
    if (!api.load(sdlProc, &why)) return fail("cannot draw in the window: " + why);
    renderer_ = gl::GlRenderer::create(api, &why);
    if (!renderer_) return fail("cannot draw in the window: " + why);
    // A software rasteriser spends most of a frame filling pixels, and most frames change a
    // small part of the screen (a tool dragged, a button bouncing). Where the changed blocks can
    // be copied to the screen, the back buffer is never swapped: it keeps the last frame and the
    // renderer draws only what changes. Otherwise frames are drawn whole and swapped in step
    // with the display.
    // The back buffer reaches the screen only in the blocks copied when a frame is complete, so
    // a frame waiting for pictures is drawn as far as it goes, ahead of the one that completes it.
    if (config_.keepFrames) subBuffer_ = SubBufferCopy::create(window_, renderer_->tuning());
    if (subBuffer_) {
        kept_ = std::make_unique<KeptFrameRenderer>(*renderer_);
        kept_->setKeepsFrames(true);
    }
    vsync_ = subBuffer_ == nullptr && SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, context_);
        // Textures drawn here hold handles of this renderer: let them go while it exists.
        if (Engine::exists()) Engine::get().textures().releaseDeviceTextures();
        if (renderer_) banner_.release(device());
        shotTarget_.reset();
        kept_.reset();
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the sound device may still use SDL
}

std::unique_ptr<AudioDevice> SdlWindow::createAudioDevice() {
    // Opened on a thread of its own from the frame after the first one (runFrame), so that the
    // window appears first and no frame waits for the sound library.
    return std::make_unique<DeferredAudioDevice>(MixerAudioDevice::open, &audio_);
}

Size SdlWindow::surfaceSize() const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

double SdlWindow::now() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlWindow::notice(const std::string& text) { banner_.show(text, now()); }

bool SdlWindow::runFrame(Session& session) {
    if (renderer_ == nullptr) return false;  // no surface to draw on: createSurface() failed or was not called
    const double frameStart = now();
    // The sound device starts opening, on a thread of its own, in the frame after the first one
    // was shown; the first frame after it is open takes it over.
    if (presented_ && audio_ != nullptr && !audio_->isOpen()) {
        audio_->startOpening();
        audio_->poll();
    }
    placeFrame(session.engine().director().view(), surfaceSize());  // where the pointer events land
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, session);
    if (quit_) return false;

    Engine& engine = session.engine();
    Director& director = engine.director();
    const Size pixels = surfaceSize();
    placeFrame(director.view(), pixels);  // again: the events may have resized the window
    const bool animating = director.isAnimating();
    if (!session.frame(frameStart)) {
        // In the background, or on a display faster than the game's frames before its turn.
        lastWork_ = now() - frameStart;
        SDL_Delay(animating ? 1 : kIdleMillis);
        return !quit_;
    }
    // Pictures finished by the decoding worker go onto their pages within a budget.
    engine.textures().receiveDecoded(kPictureBudgetSeconds);
    targetFrame(pixels);
    // A frame that misses a picture still being decoded is not shown: the last one stays.
    bool complete = false, drawn = false;
    if (!presented_) {
        // Nothing is on the screen yet: the first frame hands its pictures to the worker, which
        // decodes them while the window takes its size below, and then waits for them.
        engine.textures().decodeInBackground(true);
        drawn = complete = director.render(device());
    }
    if (subBuffer_ && pixels != shownSize_) {
        // The GL library takes a window's new size at a swap, and the back buffer then holds
        // nothing to build on: this frame is drawn whole and copied whole.
        SDL_GL_SwapWindow(window_);
        kept_->setKeepsFrames(true);
        drawBars(pixels);
        shownSize_ = pixels;
        unshown_.assign(1, PixelRect{0, 0, int(pixels.width), int(pixels.height)});
        drawn = false;
    }
    if (!drawn) {
        if (!presented_) engine.textures().awaitDecoded();
        complete = director.render(device());
    }
    if (complete && banner_.showing(now())) {
        continueFrame(area_.size());
        banner_.draw(device(), area_.size(), now());
    }
    if (kept_) {
        // The renderer counts from the frame's corner, the screen from the window's.
        const int dx = area_.x, dy = int(pixels.height) - (area_.y + area_.height);
        for (const PixelRect& r : kept_->changedPixels()) unshown_.push_back({r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy});
    }
    if (complete) {
        if (screenshotPending_) saveScreenshot(session);
        present();
        presented_ = true;
        ++presentedFrames_;
        // Once the screen shows, the rest of its pictures go to the worker and then up.
        session.prepareAhead(device());
    }
    if (confirmExitPending_) askExit(session);

    // Pace to the frame interval when the swap did not wait for the display.
    const double interval = director.animationInterval();
    const double spent = now() - frameStart;
    lastWork_ = spent;
    if (interval > 0 && spent < (vsync_ ? 0.75 : 1.0) * interval) {
        std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
    }
    return !quit_;
}

void SdlWindow::handleEvent(const SDL_Event& e, Session& session) {
    View* view = session.engine().director().view();
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            session.background();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            session.foreground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The screen lost some of the window: the next frame is copied whole.
            if (subBuffer_) unshown_.push_back({0, 0, int(shownSize_.width), int(shownSize_.height)});
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events too: skip the mouse events SDL makes of them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || view == nullptr) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const PointerAt p =
            mouseToDesign(*view, area_, {float(e.button.x), float(e.button.y)}, {float(ww), float(wh)}, surfaceSize());
        // A press on a bar beside the frame is not the game's.
        if (e.type == SDL_MOUSEBUTTONDOWN && !p.onFrame) break;
        session.pointer(e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, kMousePointer, p.design);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || view == nullptr) break;
        if ((e.motion.state & SDL_BUTTON_LMASK) == 0) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        session.pointer(TouchPhase::Moved, kMousePointer,
                        mouseToDesign(*view, area_, {float(e.motion.x), float(e.motion.y)}, {float(ww), float(wh)},
                                      surfaceSize())
                            .design);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (view == nullptr) break;
        const PointerAt p = fingerToDesign(*view, area_, {e.tfinger.x, e.tfinger.y}, surfaceSize());
        // A finger that comes down on a bar beside the frame is not the game's.
        if (e.type == SDL_FINGERDOWN && !p.onFrame) break;
        const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        session.pointer(phase, int(e.tfinger.fingerId & 0x7fffffff), p.design);
        break;
    }
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
            session.backKey();
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F12 && e.key.repeat == 0) screenshotPending_ = true;
        break;
    default:
        break;
    }
}

void SdlWindow::saveScreenshot(Session& session) {
    screenshotPending_ = false;
    if (!shotTarget_) shotTarget_ = std::make_unique<gl::GlPictureTarget>(*renderer_);
    // Drawn whole at the design size; the window's next frame is then drawn whole too.
    if (kept_) kept_->setKeepsFrames(false);
    std::string why;
    const Image image = session.screenshot(*shotTarget_, &why);
    targetFrame(surfaceSize());  // the window's own block again, and its bars' colour
    if (kept_) kept_->setKeepsFrames(true);
    if (image.pixels.empty()) {
        desktopLog(LogPriority::Warn, "cannot take a screenshot: " + why);
        return;
    }
    const std::string path = nextScreenshotPath().string();
    if (image.savePng(path)) {
        desktopLog(LogPriority::Info, "screenshot saved to " + path);
    } else {
        desktopLog(LogPriority::Warn, "cannot save the screenshot to " + path);
    }
}

void SdlWindow::placeFrame(View* view, Size pixels) {
    area_ = frameArea(pixels, view != nullptr ? view->designSize() : pixels);
    if (view != nullptr && view->frameSize() != area_.size()) view->setFrameSize(area_.size());
}

void SdlWindow::targetFrame(Size pixels) {
    // GL counts rows from the bottom. A frame drawn whole clears the bars too, in their colour.
    renderer_->setTarget(0, area_.width, area_.height, area_.x, int(pixels.height) - (area_.y + area_.height));
    if (letterboxed(pixels)) renderer_->setClearColour(kBarColour[0], kBarColour[1], kBarColour[2]);
    else renderer_->setClearColour(0, 0, 0);
}

bool SdlWindow::letterboxed(Size pixels) const {
    return !(area_ == FrameArea{0, 0, int(pixels.width), int(pixels.height)});
}

void SdlWindow::drawBars(Size pixels) {
    if (!letterboxed(pixels)) return;
    const gl::GlApi& gl = renderer_->api();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(kBarColour[0], kBarColour[1], kBarColour[2], 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

RenderDevice& SdlWindow::device() {
    if (kept_) return *kept_;
    return *renderer_;
}

void SdlWindow::continueFrame(Size pixels) {
    if (kept_) {
        kept_->continueFrame(pixels);
    } else {
        renderer_->continueFrame(pixels);
    }
}

void SdlWindow::present() {
    if (!subBuffer_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Within the window: a block beyond the back buffer would be an X protocol error.
    const int w = int(shownSize_.width), h = int(shownSize_.height);
    for (PixelRect& r : unshown_)
        r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, w), std::min(r.y1, h)};
    subBuffer_->copy(unshown_);
    unshown_.clear();
}

void SdlWindow::askExit(Session& session) {
    confirmExitPending_ = false;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window_, "Glimmerglow", "Do you want to quit the game?",
                                 SDL_arraysize(buttons), buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        desktopLog(LogPriority::Warn, std::string("cannot ask whether to quit: ") + SDL_GetError());
        return;
    }
    if (answer == 1) quit_ = true;
    session.clock().restart();  // the dialog held the loop: do not count its time as a frame
}

}  // namespace gg::desktop
