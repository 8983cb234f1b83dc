// The leaf actions: moves, scales, rotations, jumps, fades, delays, show and hide.

#include <algorithm>
#include <cmath>

#include "IntervalAction.h"
#include "gg/Actions.h"
#include "gg/Node.h"

namespace gg::act {

namespace {

/// Moves stack: each update adds the change of its own offset to wherever the node is now, so
/// concurrent moves add up and a lone move ends exactly on start + offset(1).
class StackedMove : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float t) override {
        if (!target_) return;
        start_ = start_ + (target_->position() - previous_);  // what other actions did meanwhile
        // Say a move by 100 starts at x = 10 and has set 60 at t = 0.5. If another action then
        // pushes the node to 65, start_ becomes 15, so t = 0.6 gives 75 and the end gives 110 + 5
        // = 115.
        const Vec2 p = t == 1.0f ? end() + (start_ - origin_) : start_ + offset(t);
        target_->setPosition(p);
        previous_ = p;
    }

protected:
    void begin() override {
        if (!target_) return;
        origin_ = start_ = previous_ = target_->position();
        prepare(origin_);
    }
    /// Computes what the move needs from the node's start position.
    virtual void prepare(Vec2 /*origin*/) {}
    /// The offset from the start at normalised time t.
    [[nodiscard]] virtual Vec2 offset(float t) const = 0;
    /// Where the move ends when nothing else moved the node; by default start + offset(1).
    [[nodiscard]] virtual Vec2 end() const { return origin_ + offset(1.0f); }

private:
    // origin_ stays where the move began, start_ shifts with outside movement, and previous_ is
    // the position last written here, against which outside movement is measured.
    Vec2 origin_, start_, previous_;
};

class MoveBy : public StackedMove {
public:
    MoveBy(float d, Vec2 delta) : StackedMove(d), delta_(delta) {}

protected:
    [[nodiscard]] Vec2 offset(float t) const override { return delta_ * t; }

private:
    Vec2 delta_;
};

class MoveTo : public StackedMove {
public:
    MoveTo(float d, Vec2 to) : StackedMove(d), to_(to) {}

protected:
    // The distance is taken when the move begins, not when it is created, so it counts from
    // wherever the node is by then.
    void prepare(Vec2 origin) override { delta_ = to_ - origin; }
    [[nodiscard]] Vec2 offset(float t) const override { return delta_ * t; }
    // Returns the target itself, because origin + (to - origin) can miss it by a rounding error.
    [[nodiscard]] Vec2 end() const override { return to_; }

private:
    Vec2 to_, delta_;
};

class JumpBy : public StackedMove {
public:
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : StackedMove(d), delta_(delta), height_(height), jumps_(std::max(jumps, 0)) {}

protected:
    [[nodiscard]] Vec2 offset(float t) const override {
        // Each jump is the parabola 4f(1 - f), which is 0 at both ends and 1 halfway. With 2 jumps
        // of height 50, t = 0.25 gives frac = 0.5 and a rise of 50; at t = 1 frac is 0, leaving
        // just delta_. With no jumps it is a straight move.
        const float frac = std::fmod(t * float(jumps_), 1.0f);
        return {delta_.x * t, height_ * 4.0f * frac * (1.0f - frac) + delta_.y * t};
    }
private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

// Unlike the moves, this writes absolute values between start and end, so changes that others make
// to the scale meanwhile are overwritten.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    void update(float t) override {
        if (!target_) return;
        if (t == 1.0f)
            target_->setScale(endX_, endY_);
        else
            target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }

protected:
    void begin() override {
        if (!target_) return;
        startX_ = target_->scaleX();
        startY_ = target_->scaleY();
    }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(float d, float degrees) : IntervalAction(d), end_(degrees) {}
    void update(float t) override {
        if (!target_) return;
        // start_ + diff_ may be a full turn away from end_, as 370 is from 10, so the last update
        // writes end_ itself.
        target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
    }

protected:
    void begin() override {
        if (!target_) return;
        start_ = target_->rotation();
        diff_ = std::fmod(end_ - start_, 360.0f);  // the shorter way round
        // From 350 to 10 degrees, fmod leaves -340, which becomes +20; from 0 to 270 the result is
        // -90. Exactly half a turn keeps its sign.
        if (diff_ > 180.0f) diff_ -= 360.0f;
        if (diff_ < -180.0f) diff_ += 360.0f;
    }

private:
    float end_, start_ = 0, diff_ = 0;
};

// Keeps the full signed angle, so 720 makes two turns, where RotateTo takes the shorter way.
class RotateBy : public IntervalAction {
public:
    RotateBy(float d, float degrees) : IntervalAction(d), delta_(degrees) {}
    void update(float t) override {
        if (!target_) return;
        target_->setRotation(t == 1.0f ? start_ + delta_ : start_ + delta_ * t);
    }

protected:
    void begin() override {
        if (target_) start_ = target_->rotation();
    }

private:
    float delta_, start_ = 0;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(float d, uint8_t opacity) : IntervalAction(d), end_(opacity) {}
    void update(float t) override {
        if (!target_) return;
        if (t == 1.0f) {
            target_->setOpacity(end_);
            return;
        }
        const float v = float(start_) + (float(end_) - float(start_)) * t;
        // An easing curve can overshoot 1. Fading from 0 to 255 at t = 1.05 gives 268, which would
        // wrap to 12 in a uint8_t without the clamp.
        target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
    }

protected:
    void begin() override {
        if (target_) start_ = target_->opacity();
    }

private:
    uint8_t end_, start_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

// Has no length and ignores t, so the result is the same however often it is updated.
class SetVisible : public IntervalAction {
public:
    explicit SetVisible(bool visible) : IntervalAction(0), visible_(visible) {}
    void update(float) override {
        if (target_) target_->setVisible(visible_);
    }

private:
    bool visible_;
};

}  // namespace

ActionPtr moveTo(float duration, Vec2 p) { return std::make_unique<MoveTo>(duration, p); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_unique<MoveBy>(duration, delta); }
ActionPtr scaleTo(float duration, float s) { return std::make_unique<ScaleTo>(duration, s, s); }
ActionPtr scaleTo(float duration, float sx, float sy) { return std::make_unique<ScaleTo>(duration, sx, sy); }
ActionPtr rotateTo(float duration, float degrees) { return std::make_unique<RotateTo>(duration, degrees); }
ActionPtr rotateBy(float duration, float degrees) { return std::make_unique<RotateBy>(duration, degrees); }
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
}
ActionPtr delay(float duration) { return std::make_unique<Delay>(duration); }
ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
// Lowers the opacity through FadeTo and does not call setVisible(), which is what hide() is for.
ActionPtr fadeOut(float duration) { return std::make_unique<FadeTo>(duration, uint8_t(0)); }
ActionPtr fadeTo(float duration, uint8_t opacity) { return std::make_unique<FadeTo>(duration, opacity); }

}  // namespace gg::act
