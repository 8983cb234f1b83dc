/*
 * Runs the actions attached to nodes and drops them once they finish or are removed. A step result
 * of zero or more is the time left over and means the action has ended; a negative one means it
 * goes on. Removal marks entries as done, and during an update the erasing waits until the walk is
 * over, so an action may add or remove others from within its own step.
 */
#include "gg/ActionManager.h"

#include <algorithm>
#include <utility>

namespace gg {

struct ActionManager::Entry {
    ActionPtr action;
    const Node* target;
    uint64_t born;  // the frame it was started in; it first steps in a later one
    bool paused;
    bool done = false;
};

ActionManager::ActionManager() = default;

// The list is emptied before the actions die, so a destructor that calls back into the manager
// finds no entries.
ActionManager::~ActionManager() {
    auto entries = std::move(entries_);
    entries_.clear();
}

Action* ActionManager::add(ActionPtr action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    action->start(target);
    Action* raw = action.get();
    entries_.push_back(std::unique_ptr<Entry>(new Entry{std::move(action), target, frame_, paused}));
    return raw;
}

void ActionManager::removeAllFor(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->done = true;
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->done; });
}

void ActionManager::removeTaggedFor(const Node* target, int tag) {
    for (auto& e : entries_)
        if (e->target == target && e->action->tag() == tag) e->done = true;
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->done; });
}

void ActionManager::remove(const Action* action) {
    for (auto& e : entries_)
        if (e->action.get() == action) e->done = true;
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->done; });
}

size_t ActionManager::countFor(const Node* target) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const auto& e) { return !e->done && e->target == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

void ActionManager::beginTick() {
    ++frame_;
    tickBegun_ = true;
}

void ActionManager::update(double dt) {
    if (updating_) return;
    // A tick opened by beginTick() has already been counted. Actions added since then carry its
    // number and wait for the next tick.
    if (!tickBegun_) ++frame_;
    tickBegun_ = false;
    updating_ = true;
    // Entries appended during the walk lie beyond this count, and since each is held by pointer, e
    // stays valid when the vector grows.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.paused || e.born >= frame_) continue;
        if (e.action->step(dt) >= 0) e.done = true;
    }
    updating_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

size_t ActionManager::size() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

}  // namespace gg
