#include "gg/Scheduler.h"

#include <algorithm>
#include <utility>

namespace gg {

namespace {
// Float delays (0.8f = 0.800000012) are due on the frame a person expects.
constexpr double kDueTolerance = 1e-5;
}  // namespace

struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback fn;
    double interval;  // the delay of a one-shot
    double elapsed = 0;
    uint64_t born;    // the frame it was scheduled in; it first advances in a later one
    uint64_t stepped; // the last frame it advanced in
    bool once;
    bool paused;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Call-backs may own objects whose destructors unschedule: let them find an empty list.
    auto timers = std::move(timers_);
    timers_.clear();
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback fn, float delay, bool paused) {
    if (!fn || isScheduled(target, key)) return;
    timers_.push_back(std::unique_ptr<Timer>(new Timer{target, key, std::move(fn), std::max(0.0, double(delay)), 0,
                                                       frame_, 0, true, paused}));
}

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval, bool paused) {
    if (!fn || isScheduled(target, key)) return;
    timers_.push_back(std::unique_ptr<Timer>(new Timer{target, key, std::move(fn), std::max(0.0, double(interval)),
                                                       0, frame_, 0, false, paused}));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : timers_)
        if (!t->cancelled && t->target == target && t->key == key) t->cancelled = true;
    if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Scheduler::unscheduleAll(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->cancelled = true;
    if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->target == target && t->key == key; });
}

double Scheduler::timeLeft(const void* target, const std::string& key) const {
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = *timers_[i];
        if (t.cancelled || !t.once || t.target != target || t.key != key) continue;
        double left = t.interval - t.elapsed;
        // Asked from a call-back of this update: a timer that ran last frame and that the loop
        // has not reached yet is still to be advanced by this frame (even if its target has
        // just been paused by leaving the stage).
        if (updating_ && i > cursor_ && t.stepped + 1 == frame_) left -= frameDt_;
        return std::max(0.0, left);
    }
    return -1.0;
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
}

void Scheduler::beginTick() {
    ++frame_;
    tickBegun_ = true;
}

void Scheduler::update(double dt) {
    if (updating_) return;  // a call-back cannot re-enter the clock
    if (!tickBegun_) ++frame_;
    tickBegun_ = false;
    updating_ = true;
    // Timers added from here on sit past `count` and carry this frame's number: they wait.
    const size_t count = timers_.size();
    frameDt_ = dt;
    for (size_t i = 0; i < count; ++i) {
        cursor_ = i;
        Timer& t = *timers_[i];
        if (t.cancelled || t.paused || t.born >= frame_) continue;
        t.elapsed += dt;
        t.stepped = frame_;
        if (t.elapsed + kDueTolerance < t.interval) continue;
        const auto passed = float(t.elapsed);
        if (t.once)
            t.cancelled = true;  // no longer pending: the call-back may schedule itself anew
        else
            t.elapsed = 0;
        // The timer stays in the list until the loop ends, so its function outlives the call
        // even when the call-back cancels it.
        t.fn(passed);
    }
    updating_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

size_t Scheduler::size() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

}  // namespace gg
