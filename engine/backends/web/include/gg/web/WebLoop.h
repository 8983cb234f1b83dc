#pragma once
// The browser platform: a WebGL canvas that fills the page, pointer input (touch and mouse) as
// the one finger, the browser's back and Escape as the back key, page visibility as background
// and foreground, and the page's notices and exit question. The page calls the browser entry,
// which hands each event to the loop; runFrame() hands them to the session once per animation
// frame.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "gg/Events.h"
#include "gg/Image.h"
#include "gg/PlatformLoop.h"
#include "gg/Session.h"

namespace gg::gl {
class GlPictureTarget;
class GlRenderer;
}  // namespace gg::gl

namespace gg::web {

/// How the loop keeps time.
struct WebLoopConfig {
    std::string canvas = "#canvas";  ///< CSS selector of the page's canvas
    /// Exactly 1/60 s per frame (as the headless driver) instead of the wall clock: repeatable
    /// frames for tests and screenshots. The session is made on this clock.
    bool virtualClock = false;
    /// With the virtual clock: the director stops ticking once the clock reaches this (seconds;
    /// 0 = never), and the same picture is drawn from then on.
    double stopAt = 0;
    /// With the virtual clock: frames of game time run per animation frame (the last one is
    /// drawn), so that tests need not wait the game's time out in real time.
    int stepsPerFrame = 1;
};

/// A pointer event from the page, in canvas pixels (origin top-left).
struct PagePointer {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;  ///< the page's pointer id: the first one down is the finger until it lifts
    float x = 0, y = 0;
};

/// What the frame loop measured.
struct FrameStats {
    uint64_t frames = 0;      ///< frames drawn
    double lastMs = 0;        ///< the last frame's tick and draw (milliseconds of this thread)
    double meanMs = 0;        ///< the mean of the frames so far
    double maxMs = 0;
    double firstFrameAt = 0;  ///< page clock (ms since navigation) when the first frame was drawn
};

/// The browser's platform loop. Pointer and key events wait for the next frame; visibility
/// changes take effect when they happen.
class WebLoop final : public PlatformLoop, public PlatformNotices {
public:
    explicit WebLoop(WebLoopConfig config);
    ~WebLoop() override;
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    /// Web Audio, started by the page on the first touch.
    std::unique_ptr<AudioDevice> createAudioDevice() override;
    PlatformNotices& notices() override { return *this; }
    /// A WebGL 1 context on the canvas with the application's surface attributes.
    bool createSurface(std::string* error) override;
    /// The canvas's drawing buffer in pixels.
    [[nodiscard]] Size surfaceSize() const override;
    /// The page's events to the session, the session's frame (or, on the virtual clock,
    /// stepsPerFrame of them), one frame drawn. False once the player chose to quit.
    bool runFrame(Session& session) override;
    void requestQuit() override { quit_ = true; }

    /// The page shows a small notice for a moment.
    void notice(const std::string& text) override;
    /// The page asks whether to quit; its answer comes back through answerExit().
    void confirmExit() override;
    /// The player's answer to the exit question.
    void answerExit(bool quit) { if (quit) quit_ = true; }
    /// The game's clock does not pass this many seconds (its ticks wait; frames are still
    /// drawn) until it is held at 0 again: while files it needs next are still arriving.
    void holdClockAt(double seconds) { holdAt_ = seconds; }

    /// Page events, queued until the next frame.
    void pointer(const PagePointer& p) { pointers_.push_back(p); }
    void backKey() { ++backKeys_; }
    /// The page was hidden or shown: background or foreground at once (a hidden page draws no
    /// frames, so this cannot wait for the next one).
    void visibility(Session& session, bool hidden);

    /// Draws the scene at its design size into a picture of its own (the screenshot hook).
    [[nodiscard]] Image capture(Session& session);
    [[nodiscard]] const FrameStats& stats() const { return stats_; }

    [[nodiscard]] const WebLoopConfig& config() const { return config_; }

private:
    /// Whether the game's time has reached the hold (holdClockAt).
    [[nodiscard]] bool clockHeld(const Session& session) const {
        return holdAt_ > 0 && session.tickedSeconds() >= holdAt_ - 1e-9;
    }

    WebLoopConfig config_;
    int context_ = 0;  ///< the WebGL context handle (0 = none)
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlPictureTarget> shotTarget_;
    std::deque<PagePointer> pointers_;
    int backKeys_ = 0;
    double holdAt_ = 0;
    bool held_ = false;  ///< the last frame was held: the next tick starts the wall clock afresh
    FrameStats stats_;
    bool quit_ = false;
};

}  // namespace gg::web
