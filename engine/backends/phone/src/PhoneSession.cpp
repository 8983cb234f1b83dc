/*
 * Ties one game's engine, session, platform loop and optional trace to the events of a phone host.
 * The constructor builds the engine and session, but the application starts only with the first
 * successful surface. From then on drawFrame passes the host's frame time to the loop and runs the
 * session's frame, while touches, back keys and pauses go to the session directly. The trace is
 * flushed after startup, surface creation, each frame, pause and resume, so its lines don't wait
 * for shutdown.
 */
#include "gg/phone/PhoneSession.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PhoneLog.h"
#include "gg/trace/TraceWriter.h"
#include "gg/Application.h"
#include "gg/Director.h"
#include "gg/phone/AssetSlot.h"

namespace gg::phone {

PhoneSession::PhoneSession(SessionSettings settings, std::unique_ptr<HostChannel> host) {
    if (!settings.traceFile.empty()) {
        traceFile_ = std::fopen(settings.traceFile.c_str(), settings.appendTrace ? "ab" : "wb");
        // A failed open is only logged: traceFile_ stays null, no writer is made, and the engine
        // gets a null trace sink.
        if (!traceFile_) phoneLog(LogPriority::Warn, "cannot write the trace " + settings.traceFile + ": " + std::strerror(errno));
    }
    if (traceFile_) {
        // The writer exists before the session and outlives it, so both callbacks test session_
        // and stamp events outside its lifetime with time 0 and frame 0.
        trace_ = std::make_unique<gg::TraceWriter>(
            traceFile_, [this] { return session_ ? session_->seconds() : 0.0; },
            [this]() -> uint64_t { return session_ ? session_->frameNumber() : 0; });
    }
    auto assets = std::make_unique<AssetSlot>();
    // The raw pointer is taken before ownership moves into the config; setAssets uses it later to
    // fill the slot.
    assets_ = assets.get();
    EngineConfig config;
    config.assets = std::move(assets);
    config.storePath = settings.storePath;
    config.languageCode = settings.languageCode;
    config.seed = settings.seed;
    config.audio = loop_.createAudioDevice();
    config.host = std::move(host);
    config.traceSink = trace_.get();
    engine_ = std::make_unique<Engine>(std::move(config));
    session_ = std::make_unique<Session>(*engine_, settings.clock);
    // The game writes debug lines every frame while it polls the host: the platform log gets
    // what matters (the trace, when asked for, has them all).
    engine_->log().setConsole([](LogPriority priority, std::string_view tag, std::string_view text) {
        if (priority < LogPriority::Warn) return;
        phoneLog(priority, std::string(tag) + ": " + std::string(text));
    });
    nativeStart();
    flushTrace();
}

PhoneSession::~PhoneSession() {
    // The application is stopped while engine and session still exist. The session goes before the
    // engine it refers to, and the writer and its file go last because the engine holds a raw
    // pointer to the writer.
    stopApplication(*engine_, [] { nativeStop(); });
    session_.reset();
    engine_.reset();
    flushTrace();
    trace_.reset();
    if (traceFile_) std::fclose(traceFile_);
}

SurfaceAttributes PhoneSession::surfaceAttributes() {
    if (Application* app = Application::instance()) app->initSurfaceAttributes();
    return View::defaultSurfaceAttributes();
}

bool PhoneSession::surfaceCreated() {
    std::string error;
    bool ok = true;
    // launched_ is set only on success, so a failed start is tried again with the next surface;
    // after a launch, only the surface is made anew.
    if (!launched_) {
        switch (startApplication(loop_, *engine_, {}, &error)) {
            case StartResult::Launched: launched_ = true; break;
            case StartResult::NoApplication: error = "the game created no application"; ok = false; break;
            case StartResult::NoSurface: ok = false; break;
            case StartResult::NotLaunched: error = "the game did not launch"; ok = false; break;
        }
    } else {
        ok = loop_.createSurface(&error);
    }
    if (!ok) phoneLog(LogPriority::Error, "surface created: " + error);
    flushTrace();
    return ok;
}

bool PhoneSession::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) {
        phoneLog(LogPriority::Warn, "surface changed: " + std::to_string(width) + " x " + std::to_string(height) +
                                        " pixels is no surface; kept the last size");
        return false;
    }
    const Size pixels{float(width), float(height)};
    loop_.resize(pixels);
    engine_->setFrameSize(pixels);
    if (View* view = engine_->director().view()) view->setFrameSize(pixels);
    return true;
}

void PhoneSession::flushTrace() {
    if (trace_) trace_->flush();
}

void PhoneSession::drawFrame(int64_t frameTimeNanos) {
    // Nanoseconds to seconds: 16,666,667 becomes about 0.0167.
    loop_.setFrameTime(double(frameTimeNanos) * 1e-9);
    loop_.runFrame(*session_);
    flushTrace();
}

void PhoneSession::touch(TouchPhase phase, int pointer, float x, float y) {
    View* view = engine_->director().view();
    if (view == nullptr) return;
    session_->pointer(phase, pointer, view->pixelToDesign({x, y}));
}

bool PhoneSession::backKey() {
    // Every screen of the game answers the back key (where it would leave the game, it asks the
    // host for its exit dialog): a running game in the foreground takes it in its next frame.
    // In the background nothing takes it (it is traced as not delivered, as the driver does).
    const bool taken = launched_ && session_->app() != nullptr && !session_->inBackground();
    // The key reaches the session even when the answer is false; the answer is worked out first,
    // from the state before the key.
    session_->backKey();
    return taken;
}

void PhoneSession::pause() {
    session_->background();
    flushTrace();
}

void PhoneSession::resume() {
    session_->foreground();
    flushTrace();
}

void PhoneSession::setAssets(std::unique_ptr<AssetSource> source) { assets_->place(std::move(source)); }

bool PhoneSession::saveScreenshot(const std::string& file) {
    std::string error;
    if (loop_.saveScreenshot(*session_, file, &error)) return true;
    phoneLog(LogPriority::Warn, "screenshot: " + error);
    return false;
}

}  // namespace gg::phone
