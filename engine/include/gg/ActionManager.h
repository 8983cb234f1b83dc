#pragma once
// Steps every running action once a frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gg/Action.h"

namespace gg {

class Node;

/// Owns running actions. Each frame it steps them in the order they were started; an action
/// started during a frame takes its first step on the next frame. Actions of a paused node
/// stand still; actions of a released node end quietly.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* add(ActionPtr action, Node* target, bool paused);
    void removeAllFor(const Node* target);
    /// Ends the target's actions whose tag is `tag`.
    void removeTaggedFor(const Node* target, int tag);
    void remove(const Action* action);
    [[nodiscard]] size_t countFor(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    /// Marks the start of a frame: actions started from now on take their first step in the
    /// next frame's update(). Without it, each update() starts a frame of its own.
    void beginTick();
    void update(double dt);
    [[nodiscard]] size_t size() const;

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool tickBegun_ = false;
};

}  // namespace gg
