#pragma once
// The session layer: what every platform (headless driver, desktop window, browser, phone)
// hands the running game, written once. A platform only turns its own events into these calls:
// pointers (the finger rule), keys, background and foreground, frames on the clock rule
// (FrameClock), and the design-frame screenshot. Input is traced here, with the same words on
// every platform: "touch" (phase, x, y, delivered) and "key" (code, delivered).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gg/Director.h"
#include "gg/Events.h"
#include "gg/FrameClock.h"
#include "gg/Image.h"
#include "gg/Math.h"

namespace gg {

class Application;
class Engine;
class RenderDevice;

/// Draws one frame into a picture of a size of its own (a framebuffer beside the platform's
/// surface) and reads it back: what a platform's renderer offers for screenshots.
class PictureTarget {
public:
    virtual ~PictureTarget() = default;
    /// Calls draw with a device drawing into a width x height picture, and returns it (top row
    /// first); the platform's own target is as it was afterwards. Empty with a reason on failure.
    virtual Image draw(int width, int height, const std::function<void(RenderDevice&)>& draw, std::string* error) = 0;
};

/// One running game on one platform: the engine, the application it runs, the clock, the one
/// finger and the app's place in the foreground or the background.
class Session {
public:
    /// A session over an engine (and the application it will run) on the given clock.
    Session(Engine& engine, FrameClock::Kind clock);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] Engine& engine() { return engine_; }
    /// The running application, or null before the start hook made it.
    [[nodiscard]] Application* app() const;
    [[nodiscard]] FrameClock& clock() { return clock_; }

    // --- input ---

    /// A pointer of the platform (a mouse, a finger of several, a page pointer) at a design
    /// point. The first pointer down is the one finger until it lifts or is cancelled; the
    /// others are ignored (not even traced).
    void pointer(TouchPhase phase, int id, Vec2 design);
    /// The one finger as its source gives it, every phase sent as it comes: the driver's script
    /// is the finger and says itself when it lifts (also around a trip to the background).
    void finger(TouchPhase phase, Vec2 design);
    /// A key released (KeyCode::Back is the back key).
    void key(KeyCode code);
    void backKey() { key(KeyCode::Back); }

    // --- lifecycle ---

    /// The app goes to the background: a finger held (pointer()) is cancelled, the application's
    /// background handler runs, the sound device pauses. A second call in a row does nothing.
    void background();
    /// The app comes back: the sound device resumes, the foreground handler runs, the clock
    /// starts afresh. A call while in the foreground does nothing.
    void foreground();
    [[nodiscard]] bool inBackground() const { return background_; }

    // --- frames ---

    /// One frame of the platform at `now` seconds of its steady clock (the virtual clock ignores
    /// it): the director ticks when the clock says a tick is due and the game animates, and the
    /// trace gets the lines of inputs no tick took. True when the director ticked (draw then).
    bool frame(double now = 0);
    /// The session's clock in seconds (the trace's "t"); it runs on in the background.
    [[nodiscard]] double seconds() const { return clock_.seconds(); }
    /// Frames in which the director ticked, the one ticking now included (the trace's "f").
    [[nodiscard]] uint64_t frameNumber() const { return framesStarted_; }
    /// The game's time: the seconds the director has ticked so far.
    [[nodiscard]] double tickedSeconds() const { return ticked_; }

    // --- pictures ---

    /// The running scene drawn at the design size (768 x 1024 for the game) into target: the
    /// screenshot every platform takes. Empty with a reason on failure.
    [[nodiscard]] Image screenshot(PictureTarget& target, std::string* error = nullptr);
    /// After a frame shown on the platform's lasting device: the pictures the running screen
    /// holds and has not drawn yet (hidden, parked outside the frame, loaded ahead) are decoded
    /// and sent to the device a few at a time (kAheadBudgetSeconds of decoding a frame), so that
    /// they go up while the screen enters rather than in the frame that first shows them.
    void prepareAhead(RenderDevice& device);
    /// Decoding prepareAhead does in one frame at most (at least one picture).
    static constexpr double kAheadBudgetSeconds = 0.006;

private:
    struct PendingLine;
    void send(InputEvent event, std::function<void(bool delivered)> write);
    void settle(bool ticked);

    Engine& engine_;
    FrameClock clock_;
    uint64_t framesStarted_ = 0;
    double ticked_ = 0;
    bool background_ = false;
    std::optional<int> pointer_;  ///< the pointer that is the finger while it is down
    Vec2 lastFinger_;             ///< where the finger was last, in design points
    std::vector<std::shared_ptr<PendingLine>> pending_;  ///< inputs whose trace line waits
};

}  // namespace gg
