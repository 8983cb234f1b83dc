// Actions built from other actions: sequences, endless repetition, easing.

#include <utility>
#include <vector>

#include "IntervalAction.h"
#include "gg/Actions.h"
#include "gg/Easing.h"

namespace gg::act {

namespace {

/// Runs its actions one after another; each hands its left-over time to the next within the
/// same step, so instant actions run as soon as they are reached and long frames stay exact.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        for (const auto& a : actions_) {
            if (a->duration() < 0) {
                duration_ = -1;
                break;
            }
            duration_ += a->duration();
        }
    }
    [[nodiscard]] double duration() const override { return duration_; }
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        if (!actions_.empty()) actions_[0]->start(target);
    }
    double step(double dt) override {
        while (index_ < actions_.size()) {
            const double left = actions_[index_]->step(dt);
            if (left < 0) return -1;
            dt = left;
            if (++index_ < actions_.size()) actions_[index_]->start(target_);
        }
        return dt;
    }

private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
    double duration_ = 0;
};

/// Restarts its inner action with the left-over time each time it ends. An inner action of
/// (almost) no length runs once a step, so it cannot loop for ever within one frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    [[nodiscard]] double duration() const override { return -1; }
    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    double step(double dt) override {
        double left = inner_->step(dt);
        while (left >= 0) {
            inner_->start(target_);
            if (inner_->duration() <= kTimeTolerance) break;
            left = inner_->step(left);
        }
        return -1;
    }

private:
    ActionPtr inner_;
};

/// Feeds an eased time to an interval action.
class Ease : public IntervalAction {
public:
    Ease(std::unique_ptr<IntervalAction> inner, float (*curve)(float))
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    void update(float t) override { inner_->update(curve_(t)); }

protected:
    void begin() override { inner_->start(target_); }

private:
    std::unique_ptr<IntervalAction> inner_;
    float (*curve_)(float);
};

/// Wraps an interval action in an easing curve; other actions (sequences, endless ones) run
/// unchanged.
ActionPtr eased(ActionPtr inner, float (*curve)(float)) {
    if (!inner) return nullptr;
    auto* interval = dynamic_cast<IntervalAction*>(inner.get());
    if (!interval) return inner;
    inner.release();
    return std::make_unique<Ease>(std::unique_ptr<IntervalAction>(interval), curve);
}

}  // namespace

ActionPtr easeBackOut(ActionPtr inner) { return eased(std::move(inner), ease::backOut); }
ActionPtr easeBackInOut(ActionPtr inner) { return eased(std::move(inner), ease::backInOut); }

ActionPtr sequence(std::vector<ActionPtr> actions) {
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    return std::make_unique<Sequence>(std::move(actions));
}

ActionPtr repeatForever(ActionPtr inner) {
    if (!inner) return nullptr;
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace gg::act
