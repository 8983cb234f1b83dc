#include "gg/Director.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gg/ActionManager.h"
#include "gg/Layer.h"
#include "gg/ParticleSystem.h"
#include "gg/Render.h"
#include "gg/Scheduler.h"
#include "gg/Trace.h"

namespace gg {

Director::Director(Scheduler& scheduler, ActionManager& actions, EventDispatcher& events, Trace& trace,
                   const Size& frameSize)
    : scheduler_(scheduler), actions_(actions), events_(events), trace_(trace), frameSize_(frameSize) {}

Director::~Director() {
    if (scene_) {
        RefPtr<Scene> old = std::move(scene_);
        events_.setScene(nullptr);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    drainPool();
}

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::winSize() const {
    if (view_) return view_->designSize();
    return frameSize_;
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    trace_.emit(TraceEvent{"animation", {}}.add("running", false));
    if (animationStopped_) animationStopped_();
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    trace_.emit(TraceEvent{"animation", {}}.add("running", true));
}

void Director::runWithScene(Scene* scene) { setScene(scene); }

void Director::replaceScene(Scene* scene) { setScene(scene); }

void Director::setScene(Scene* scene) {
    // A scene that failed to build leaves the running one on stage rather than a blank window.
    if (!scene || scene == scene_.get()) return;
    RefPtr<Scene> keep(scene);
    if (RefPtr<Scene> old = std::move(scene_)) {
        // The old screen leaves now: none of its call-backs, actions or listeners run again.
        // It is freed at the end of the frame, so the call-back that replaced it can return.
        if (old->isRunning()) old->onExit();
        old->cleanup();
        autorelease(old.get());
        sceneInPool_ = true;
    }
    scene_ = keep;
    events_.setScene(scene);
    const auto& kids = scene->children();
    trace_.emit(TraceEvent{"scene", {}}.add("screen", kids.empty() ? std::string() : kids.front()->name()));
    scene->onEnter();
}

void Director::queueInput(InputEvent e) { input_.push_back(std::move(e)); }

void Director::tick(double dt) {
    if (!animating_) return;
    if (!(dt >= 0)) dt = 0;  // a clock that stepped back (or NaN) must not run time backwards
    scheduler_.beginTick();
    actions_.beginTick();

    // 1. Input queued since the last tick; input queued by handlers waits for the next one.
    std::deque<InputEvent> input = std::move(input_);
    input_.clear();
    for (InputEvent& e : input) {
        const bool delivered = e.kind == InputEvent::Kind::Touch ? events_.dispatchTouch(e.phase, e.point)
                                                                 : events_.dispatchKey(e.key, e.released);
        if (e.onDelivered) e.onDelivered(delivered);
    }
    // 2. Scheduled call-backs; 3. actions.
    scheduler_.update(dt);
    actions_.update(dt);
    // 4. Particles; a system may unregister (or be unregistered) while the list is walked.
    // Finished systems that asked for it leave their parents once the walk is over.
    std::vector<ParticleSystem*> leaving;
    updatingParticles_ = true;
    for (size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* ps = particles_[i];
        if (!ps) continue;
        ps->update(float(dt));
        if (particles_[i] == ps && ps->isFinished()) {
            particles_[i] = nullptr;
            if (ps->autoRemoveOnFinish()) leaving.push_back(ps);
        }
    }
    updatingParticles_ = false;
    std::erase(particles_, nullptr);
    for (ParticleSystem* ps : leaving) ps->removeFromParent();
    // 5. What the frame let go of.
    drainPool();
    ++frames_;
}

bool Director::render(RenderDevice& device) {
    // Always draws the current frame: the frame loop skips drawing while the animation is
    // stopped, and a screenshot then still shows the scene as it stands.
    RenderQueue queue(device);
    const Size frame = winSize();
    queue.setFrame(frame);
    device.beginFrame(frame);
    if (scene_) scene_->visit(queue, Affine{}, 255);
    queue.flush();
    device.endFrame();
    lastDrawCalls_ = queue.drawCalls();
    lastQuads_ = queue.quads();
    return queue.complete();
}

void Director::addParticleSystem(ParticleSystem* ps) {
    if (ps && std::find(particles_.begin(), particles_.end(), ps) == particles_.end()) particles_.push_back(ps);
}

void Director::removeParticleSystem(ParticleSystem* ps) {
    auto it = std::find(particles_.begin(), particles_.end(), ps);
    if (it == particles_.end()) return;
    if (updatingParticles_)
        *it = nullptr;
    else
        particles_.erase(it);
}

size_t Director::activeParticleSystems() const {
    return size_t(std::count_if(particles_.begin(), particles_.end(), [](auto* p) { return p != nullptr; }));
}

void Director::autorelease(Ref* r) {
    if (r) pool_.emplace_back(r);
}

void Director::drainPool() {
    // Freeing an object may hand further objects to the pool.
    while (!pool_.empty()) {
        std::vector<RefPtr<Ref>> batch = std::move(pool_);
        pool_.clear();
        batch.clear();
    }
    if (sceneInPool_) {
        sceneInPool_ = false;
        if (sceneFreed_) sceneFreed_();
    }
}

}  // namespace gg
