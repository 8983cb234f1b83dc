#pragma once
// Internal: the base of every finite action that maps its elapsed time onto t in [0, 1].

#include "gg/Action.h"

namespace gg {

/// Elapsed and durations are compared with this tolerance, so float durations
/// (0.8f = 0.800000012 s) end on the frame a person expects (frame 48 at 60 fps).
inline constexpr double kTimeTolerance = 1e-5;

/// A finite action of fixed duration. step() advances the elapsed time and calls update(t)
/// with t = elapsed / duration, exactly 1 on the last step (a duration of 0 ends at its first
/// step). Easing wrappers call update() with eased values, which may leave [0, 1] mid-way.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    [[nodiscard]] double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    /// Applies the state at normalised time t; t == 1 is the exact end state.
    virtual void update(float t) = 0;

protected:
    /// Captures the start state from target_ (called by start()).
    virtual void begin() {}

private:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace gg
