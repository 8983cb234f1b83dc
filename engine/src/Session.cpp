#include "gg/Session.h"

#include <algorithm>

#include "gg/Application.h"
#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/Texture.h"
#include "gg/Trace.h"

namespace gg {

/// The trace line of an input: written when the tick that delivers it reports whether a listener
/// got it. One no tick took is written as not delivered at the end of a frame: at once (the end
/// of the next frame) when it was sent in the background, where nobody gets it; otherwise it
/// waits for the frame that ticks.
struct Session::PendingLine {
    bool written = false;
    bool queued = false;  ///< handed to the director, which delivers it in its next tick
    std::function<void(bool)> write;

    void settle(bool delivered) {
        if (written) return;
        written = true;
        write(delivered);
    }
};

Session::Session(Engine& engine, FrameClock::Kind clock) : engine_(engine), clock_(clock) {}

Session::~Session() = default;

Application* Session::app() const { return Application::instance(); }

void Session::pointer(TouchPhase phase, int id, Vec2 design) {
    if (phase == TouchPhase::Began) {
        if (pointer_) return;
        pointer_ = id;
    } else if (!pointer_ || *pointer_ != id) {
        return;
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        pointer_.reset();
    }
    finger(phase, design);
}

void Session::finger(TouchPhase phase, Vec2 design) {
    lastFinger_ = design;
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.point = design;
    Trace& trace = engine_.trace();
    send(std::move(e), [&trace, phase, design](bool delivered) {
        trace.emit(TraceEvent{"touch", {}}
                       .add("phase", std::string(touchPhaseWord(phase)))
                       .add("x", double(design.x))
                       .add("y", double(design.y))
                       .add("delivered", delivered));
    });
}

void Session::key(KeyCode code) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = code;
    e.released = true;
    Trace& trace = engine_.trace();
    send(std::move(e), [&trace, code](bool delivered) {
        trace.emit(TraceEvent{"key", {}}.add("code", int64_t(code)).add("delivered", delivered));
    });
}

void Session::send(InputEvent e, std::function<void(bool)> write) {
    auto line = std::make_shared<PendingLine>();
    line->write = std::move(write);
    pending_.push_back(line);
    Director& director = engine_.director();
    if (!director.isAnimating()) return;  // no frame runs in the background: nobody gets it
    line->queued = true;
    e.onDelivered = [line](bool delivered) { line->settle(delivered); };
    director.queueInput(std::move(e));
}

void Session::settle(bool ticked) {
    std::erase_if(pending_, [ticked](const std::shared_ptr<PendingLine>& line) {
        if (line->queued && !ticked) return false;
        line->settle(false);
        return true;
    });
}

void Session::background() {
    Application* application = app();
    if (background_ || application == nullptr) return;  // a lifecycle change comes once
    // A finger held while the app goes away never lifts: cancel it, as a phone does.
    if (pointer_) {
        pointer_.reset();
        finger(TouchPhase::Cancelled, lastFinger_);
    }
    background_ = true;
    application->didEnterBackground();
    engine_.audio().device().onBackground();
}

void Session::foreground() {
    Application* application = app();
    if (!background_ || application == nullptr) return;
    background_ = false;
    clock_.restart();
    engine_.audio().device().onForeground();
    application->willEnterForeground();
}

bool Session::frame(double now) {
    const std::optional<double> dt = clock_.frame(now);
    Director& director = engine_.director();
    const bool ticks = dt.has_value() && director.isAnimating();
    if (ticks) {
        ++framesStarted_;
        ticked_ += *dt;
        director.tick(*dt);
    }
    settle(ticks);
    return ticks;
}

void Session::prepareAhead(RenderDevice& device) {
    if (!background_) engine_.textures().prepareAhead(device, kAheadBudgetSeconds);
}

Image Session::screenshot(PictureTarget& target, std::string* error) {
    Director& director = engine_.director();
    const Size design = director.winSize();
    const int w = std::max(1, int(design.width)), h = std::max(1, int(design.height));
    return target.draw(w, h, [&director](RenderDevice& device) { director.render(device); }, error);
}

}  // namespace gg
