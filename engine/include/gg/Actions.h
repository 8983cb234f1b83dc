#pragma once
// Factories for the engine's actions. Durations in seconds, angles in degrees clockwise.
// Interval actions land exactly on their end value at their last step.

#include <string>
#include <vector>

#include "gg/Action.h"
#include "gg/Math.h"

namespace gg::act {

/// Moves to p. Moves stack: concurrent moves on one node add up.
ActionPtr moveTo(float duration, Vec2 p);
/// Moves by delta. Moves stack: concurrent moves on one node add up.
ActionPtr moveBy(float duration, Vec2 delta);
/// Scales uniformly to s.
ActionPtr scaleTo(float duration, float s);
/// Scales to sx horizontally and sy vertically.
ActionPtr scaleTo(float duration, float sx, float sy);
/// Rotates to an absolute angle along the shorter way.
ActionPtr rotateTo(float duration, float degrees);
/// Rotates by an angle.
ActionPtr rotateBy(float duration, float degrees);
/// Jumps `jumps` times of the given height while moving by delta.
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
/// Waits.
ActionPtr delay(float duration);
/// Makes the node visible (instant).
ActionPtr show();
/// Makes the node invisible (instant).
ActionPtr hide();
/// Fades the node's opacity to 0.
ActionPtr fadeOut(float duration);
/// Fades the node's opacity to a value.
ActionPtr fadeTo(float duration, uint8_t opacity);
/// Back-out easing (overshoots a little at the end).
ActionPtr easeBackOut(ActionPtr inner);
/// Back-in-out easing.
ActionPtr easeBackInOut(ActionPtr inner);
/// Runs the actions one after another.
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr sequence(A&&... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(actions)), ...);
    return sequence(std::move(v));
}
/// Repeats the inner action for ever.
ActionPtr repeatForever(ActionPtr inner);
/// Frame animation of a sprite: shows each picture for `delayPerFrame` seconds (the sprite keeps
/// its size). Pictures that cannot be loaded are left out.
ActionPtr animate(const std::vector<std::string>& pictures, float delayPerFrame);

}  // namespace gg::act
