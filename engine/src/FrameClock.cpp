#include "gg/FrameClock.h"

#include <algorithm>

namespace gg {

std::optional<double> FrameClock::frame(double now) {
    if (kind_ == Kind::Virtual) {
        ++frames_;
        return kFrameSeconds;
    }
    if (!started_) {
        started_ = true;
        origin_ = now - kFrameSeconds;
        restarted_ = true;
    }
    latest_ = std::max(latest_, now);
    if (restarted_) {
        restarted_ = false;
        lastTick_ = now;
        due_ = now + kFrameSeconds;
        return kFrameSeconds;
    }
    if (now < due_ - kEarlySeconds) return std::nullopt;
    const double dt = std::clamp(now - lastTick_, 0.0, kMaxTickSeconds);
    lastTick_ = now;
    // Turns come every kFrameSeconds; after a frame later than its turn (a slower display, a
    // stall) the next turn counts from that frame.
    due_ = std::max(due_ + kFrameSeconds, now + kFrameSeconds - kEarlySeconds);
    return dt;
}

double FrameClock::seconds() const {
    if (kind_ == Kind::Virtual) return double(frames_) * kFrameSeconds;
    return started_ ? latest_ - origin_ : 0.0;
}

}  // namespace gg
