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

/// The trace line of an input sent for the next frame: the engine reports whether a listener got
/// it; one it never reports in the frame that delivers input is written as not delivered after
/// that frame, as the driver writes it. One sent while no frame runs (the background) is not
/// queued and is written as not delivered after the next frame.
struct PhoneSession::PendingLine {
    bool written = false;
    bool queued = false;  ///< handed to the director, which delivers it in its next tick
    std::function<void(bool)> write;
};

PhoneSession::PhoneSession(SessionSettings settings, std::unique_ptr<HostChannel> host) {
    if (!settings.traceFile.empty()) {
        traceFile_ = std::fopen(settings.traceFile.c_str(), "wb");
        if (!traceFile_) phoneLog(LogPriority::Warn, "cannot write the trace " + settings.traceFile + ": " + std::strerror(errno));
    }
    if (traceFile_) {
        trace_ = std::make_unique<gg::TraceWriter>(
            traceFile_, [this] { return loop_.seconds(); },
            [this]() -> uint64_t { return engine_ ? loop_.frameNumber(engine_->director()) : 0; });
    }
    auto assets = std::make_unique<AssetSlot>();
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
    // The game writes debug lines every frame while it polls the host: the platform log gets
    // what matters (the trace, when asked for, has them all).
    engine_->log().setConsole([](LogPriority priority, std::string_view tag, std::string_view text) {
        if (priority < LogPriority::Warn) return;
        phoneLog(priority, std::string(tag) + ": " + std::string(text));
    });
    nativeStart();
    if (trace_) trace_->flush();
}

PhoneSession::~PhoneSession() {
    engine_->textures().releaseDeviceTextures();
    if (Application::instance()) nativeStop();
    engine_.reset();
    pending_.clear();
    if (trace_) trace_->flush();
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
    if (trace_) trace_->flush();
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

void PhoneSession::drawFrame() {
    // Input queued before the app went to the background (a cancelled finger) waits for the
    // first frame that ticks.
    const bool ticks = engine_->director().isAnimating();
    if (Application* app = Application::instance()) loop_.runFrame(*engine_, *app);
    endFrame(ticks);
}

void PhoneSession::endFrame(bool ticked) {
    std::erase_if(pending_, [ticked](const std::shared_ptr<PendingLine>& line) {
        if (line->queued && !ticked) return false;
        if (!line->written) line->write(false);
        return true;
    });
    if (trace_) trace_->flush();
}

void PhoneSession::touch(TouchPhase phase, int pointer, float x, float y) {
    View* view = engine_->director().view();
    if (view == nullptr) return;
    const Vec2 design = view->pixelToDesign({x, y});
    if (phase == TouchPhase::Began) {
        if (finger_) return;
        finger_ = pointer;
    } else if (!finger_ || *finger_ != pointer) {
        return;
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        finger_.reset();
    }
    queueTouch(phase, design);
}

void PhoneSession::queueTouch(TouchPhase phase, Vec2 design) {
    lastFinger_ = design;
    auto line = std::make_shared<PendingLine>();
    gg::TraceWriter* trace = trace_.get();
    line->write = [line = line.get(), trace, phase, design](bool delivered) {
        if (line->written) return;
        line->written = true;
        if (!trace) return;
        trace->write("touch", [&](gg::JsonWriter& w) {
            w.key("phase");
            w.string(gg::touchPhaseWord(phase));
            w.key("x");
            w.number(design.x);
            w.key("y");
            w.number(design.y);
            w.key("delivered");
            w.boolean(delivered);
        });
    };
    pending_.push_back(line);
    Director& director = engine_->director();
    if (!director.isAnimating()) return;  // no frame runs in the background: nobody gets it
    line->queued = true;
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.point = design;
    e.onDelivered = [line](bool delivered) { line->write(delivered); };
    director.queueInput(std::move(e));
}

void PhoneSession::backKey() { queueKey(KeyCode::Back); }

void PhoneSession::queueKey(KeyCode code) {
    auto line = std::make_shared<PendingLine>();
    gg::TraceWriter* trace = trace_.get();
    line->write = [line = line.get(), trace, code](bool delivered) {
        if (line->written) return;
        line->written = true;
        if (!trace) return;
        trace->write("key", [&](gg::JsonWriter& w) {
            w.key("code");
            w.integer(int(code));
            w.key("delivered");
            w.boolean(delivered);
        });
    };
    pending_.push_back(line);
    Director& director = engine_->director();
    if (!director.isAnimating()) return;
    line->queued = true;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = code;
    e.released = true;
    e.onDelivered = [line](bool delivered) { line->write(delivered); };
    director.queueInput(std::move(e));
}

void PhoneSession::pause() {
    Application* app = Application::instance();
    if (background_ || !app) return;  // a lifecycle change comes once
    // A finger held while the app goes away never lifts: cancel it.
    if (finger_) {
        finger_.reset();
        queueTouch(TouchPhase::Cancelled, lastFinger_);
    }
    background_ = true;
    app->didEnterBackground();
    engine_->audio().device().onBackground();
    if (trace_) trace_->flush();
}

void PhoneSession::resume() {
    Application* app = Application::instance();
    if (!background_ || !app) return;
    background_ = false;
    engine_->audio().device().onForeground();
    app->willEnterForeground();
    if (trace_) trace_->flush();
}

void PhoneSession::setAssets(std::unique_ptr<AssetSource> source) { assets_->place(std::move(source)); }

bool PhoneSession::saveScreenshot(const std::string& file) {
    std::string error;
    if (loop_.saveScreenshot(engine_->director(), file, &error)) return true;
    phoneLog(LogPriority::Warn, "screenshot: " + error);
    return false;
}

}  // namespace gg::phone
