/*
 * Advances a timed action: step() adds dt and applies the progress, returning -1 while running and
 * the unused time once done.
 */
#include "IntervalAction.h"

#include <algorithm>

namespace gg {

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    begin();
}

double IntervalAction::step(double dt) {
    elapsed_ += dt;
    const bool done = elapsed_ + kTimeTolerance >= duration_;
    update(done ? 1.0f : float(elapsed_ / duration_));
    return done ? std::max(0.0, elapsed_ - duration_) : -1.0;
}

}  // namespace gg
