#pragma once
// Timed call-backs bound to a target object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gg {

/// Runs call-backs after a delay or every frame. Call-backs scheduled during a frame first run
/// on a later frame (a delay of 0 fires on the next frame). Scheduling one that is already
/// pending for the same target and key leaves the pending one as it is. Cancelling is safe
/// anywhere, also from inside the call-back. Call-backs of a paused target do not advance.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs fn once, `delay` seconds from now; fn receives the time since it was scheduled.
    void scheduleOnce(const void* target, const std::string& key, Callback fn, float delay, bool paused = false);
    /// Runs fn every `interval` seconds (0: every frame); fn receives the time since its last run.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    [[nodiscard]] bool isScheduled(const void* target, const std::string& key) const;
    /// Seconds until a pending one-shot is due (0 when overdue), or a negative value when
    /// (target, key) is not a pending one-shot.
    [[nodiscard]] double timeLeft(const void* target, const std::string& key) const;
    /// Paused targets keep their call-backs but their time stands still.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Marks the start of a frame: what is scheduled from now on first advances in the next
    /// frame's update(). Without it, each update() starts a frame of its own.
    void beginTick();
    /// Advances the clock by dt and runs what is due, in the order scheduled.
    void update(double dt);
    /// Pending call-backs (all targets).
    [[nodiscard]] size_t size() const;

private:
    struct Timer;
    std::vector<std::unique_ptr<Timer>> timers_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    size_t cursor_ = 0;      // index of the timer being run during update()
    double frameDt_ = 0.0;   // the dt of the update in progress
    bool tickBegun_ = false;
};

}  // namespace gg
