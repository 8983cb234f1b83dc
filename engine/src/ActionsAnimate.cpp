// Frame animation of a sprite.

#include <algorithm>
#include <string>
#include <vector>

#include "IntervalAction.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/Sprite.h"

namespace gg::act {

namespace {

/// Shows each loaded picture for one frame delay; the sprite keeps its size.
class Animate : public IntervalAction {
public:
    Animate(std::vector<RefPtr<Texture>> frames, float delay)
        : IntervalAction(double(delay) * double(frames.size())), frames_(std::move(frames)) {}
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite || frames_.empty()) return;
        const auto n = int(frames_.size());
        // A little slack so a frame changes on the tick its time is reached despite rounding.
        const int index = std::clamp(int(std::clamp(t, 0.0f, 1.0f) * float(n) + 1e-4f), 0, n - 1);
        if (index == shown_) return;
        shown_ = index;
        sprite->setTexture(frames_[size_t(index)].get());
    }

protected:
    void begin() override { shown_ = -1; }

private:
    std::vector<RefPtr<Texture>> frames_;
    int shown_ = -1;
};

}  // namespace

ActionPtr animate(const std::vector<std::string>& pictures, float delayPerFrame) {
    std::vector<RefPtr<Texture>> frames;
    if (Engine::exists())
        for (const auto& file : pictures)
            if (Texture* t = Engine::get().textures().addImage(file)) frames.emplace_back(t);
    return std::make_unique<Animate>(std::move(frames), delayPerFrame);
}

}  // namespace gg::act
