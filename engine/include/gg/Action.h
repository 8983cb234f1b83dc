#pragma once
// Actions: time-based changes of a node, stepped once a frame by the action manager.

#include <memory>

namespace gg {

class Node;

/// An action runs on one node. Time is in seconds. step() consumes the frame's time and returns
/// what is left once the action is done, so sequences hand the remainder to the next action
/// and long frames stay exact.
class Action {
public:
    virtual ~Action() = default;
    /// Total duration; 0 for instant actions, a negative value for actions that never end.
    [[nodiscard]] virtual double duration() const = 0;
    /// Prepares the action to run on target from the target's current state. Also restarts it.
    virtual void start(Node* target) { target_ = target; }
    /// Advances by dt; returns the left-over time (>= 0) when the action has ended, or a
    /// negative value while it runs on.
    virtual double step(double dt) = 0;
    [[nodiscard]] Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace gg
