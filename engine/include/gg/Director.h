#pragma once
// The director runs the frame loop: one tick in a fixed order, the running scene, the view.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "gg/Events.h"
#include "gg/FrameClock.h"
#include "gg/Math.h"
#include "gg/Ref.h"
#include "gg/View.h"

namespace gg {

class Scene;
class RenderQueue;
class RenderDevice;
class Trace;
class Scheduler;
class ActionManager;
class ParticleSystem;

/// One input queued for the next tick.
struct InputEvent {
    enum class Kind : uint8_t { Touch, Key } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    Vec2 point;  ///< design points
    KeyCode key = KeyCode::None;
    bool released = true;
    /// Called after delivery with whether the input reached a listener.
    std::function<void(bool delivered)> onDelivered;
};

/// The frame loop. A tick runs, in this order: deliver queued input; run scheduled call-backs
/// that are due; step actions; update particles; release what the frame let go of. Drawing is
/// separate (render()). While the animation is stopped, ticks do nothing.
class Director {
public:
    /// frameSize is the device frame the platform reports (it may change when the surface is
    /// made); the window size until a view exists.
    Director(Scheduler& scheduler, ActionManager& actions, EventDispatcher& events, Trace& trace,
             const Size& frameSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// The current view, or null.
    [[nodiscard]] View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    /// The size of the window the game sees: the design size once one is set.
    [[nodiscard]] Size winSize() const;

    void setDisplayStats(bool on) { stats_ = on; }
    [[nodiscard]] bool isDisplayingStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    [[nodiscard]] double animationInterval() const { return interval_; }
    /// Stops drawing and call-backs until startAnimation().
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }

    /// Runs the first scene. Scenes are reported to the trace as "scene" events whose screen is
    /// the name of the scene's first child (the screen layer, named after its class).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at once: the old one leaves the stage now (its call-backs,
    /// actions and listeners end) and is released at the end of the frame.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* runningScene() const { return scene_.get(); }

    /// Queues an input for the next tick.
    void queueInput(InputEvent e);
    /// One frame of dt seconds.
    void tick(double dt);
    /// Frames ticked so far.
    [[nodiscard]] uint64_t frames() const { return frames_; }
    /// Draws the running scene; false when it left out a picture still being decoded in the
    /// background (TextureCache::decodeInBackground): a window keeps the frame it shows instead.
    bool render(RenderDevice& device);
    /// Draw calls and quads of the last render().
    [[nodiscard]] size_t lastDrawCalls() const { return lastDrawCalls_; }
    [[nodiscard]] size_t lastQuads() const { return lastQuads_; }

    /// Particle systems register here while they have work to do.
    void addParticleSystem(ParticleSystem* ps);
    void removeParticleSystem(ParticleSystem* ps);
    [[nodiscard]] size_t activeParticleSystems() const;

    /// Keeps r alive until the end of the current frame.
    void autorelease(Ref* r);
    /// Releases what the autorelease pool holds.
    void drainPool();
    /// Called when the pool has freed a replaced scene (the engine lets go of the pictures no
    /// node holds any more).
    void setSceneFreedHandler(std::function<void()> handler) { sceneFreed_ = std::move(handler); }
    /// Called when the animation stops (the game goes to the background: the engine writes the
    /// store values a flush could not).
    void setAnimationStoppedHandler(std::function<void()> handler) { animationStopped_ = std::move(handler); }

private:
    void setScene(Scene* scene);

    Scheduler& scheduler_;
    ActionManager& actions_;
    EventDispatcher& events_;
    Trace& trace_;
    const Size& frameSize_;
    std::unique_ptr<View> view_;
    RefPtr<Scene> scene_;
    std::vector<RefPtr<Ref>> pool_;
    std::deque<InputEvent> input_;
    std::vector<ParticleSystem*> particles_;
    double interval_ = FrameClock::kFrameSeconds;
    uint64_t frames_ = 0;
    size_t lastDrawCalls_ = 0, lastQuads_ = 0;
    bool stats_ = false;
    bool animating_ = true;
    bool updatingParticles_ = false;
    bool sceneInPool_ = false;  // a replaced scene waits in the pool
    std::function<void()> sceneFreed_;
    std::function<void()> animationStopped_;
};

}  // namespace gg
