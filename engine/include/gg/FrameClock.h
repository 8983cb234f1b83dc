#pragma once
// The one clock rule of every platform: how long each tick of the director is, and when one is
// due. A virtual clock runs exact frames (the driver, tests, the browser's and the phone's
// repeatable modes); the wall clock follows the time the platform gives each of its frames.

#include <cstdint>
#include <optional>

namespace gg {

/// Frame lengths for the director's ticks.
class FrameClock {
public:
    /// One frame of the virtual clock, and the shortest tick of the wall clock: the game runs at
    /// most 60 ticks a second, also on faster displays.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// The longest tick: after a stall (a breakpoint, a busy machine) the game skips ahead at
    /// most this far.
    static constexpr double kMaxTickSeconds = 0.1;
    /// How much earlier than its turn a frame of the wall clock may come and still tick: a
    /// display's frame times wander a little around 60 Hz.
    static constexpr double kEarlySeconds = kFrameSeconds / 4;

    enum class Kind : uint8_t {
        Virtual,  ///< every frame is exactly kFrameSeconds
        Wall,     ///< every tick is the time since the last one, bounded by kMaxTickSeconds
    };

    explicit FrameClock(Kind kind) : kind_(kind) {}

    [[nodiscard]] Kind kind() const { return kind_; }
    /// The platform's next frame, at `now` seconds of its own steady clock (the virtual clock
    /// ignores it): the seconds the director ticks in it, or none when no tick is due yet (a
    /// frame of a display faster than 60 Hz that comes before the game's turn). The first frame,
    /// and the first after restart(), ticks one frame's length.
    [[nodiscard]] std::optional<double> frame(double now);
    /// The next frame starts afresh (its tick is one frame long): after the background, or a
    /// dialog that held the loop, the time away is not one long frame.
    void restart() { restarted_ = true; }
    /// Seconds on this clock. Virtual: whole frames so far times kFrameSeconds. Wall: the time of
    /// the latest frame since the first, which is at kFrameSeconds as on the virtual clock; 0
    /// before the first frame.
    [[nodiscard]] double seconds() const;

private:
    Kind kind_;
    uint64_t frames_ = 0;      ///< virtual: frames so far
    bool started_ = false;     ///< wall: a frame came
    bool restarted_ = false;   ///< wall: the next frame ticks one frame's length
    double origin_ = 0;        ///< wall: the platform time that is 0 on this clock
    double latest_ = 0;        ///< wall: the latest frame's platform time
    double lastTick_ = 0;      ///< wall: the platform time of the last tick
    double due_ = 0;           ///< wall: when the next tick is due
};

}  // namespace gg
