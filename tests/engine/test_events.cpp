// Touch and key dispatch: topmost first by drawing order, claims, swallowing menus, the global
// switch, and listeners that change while an event is delivered.

#include <gtest/gtest.h>

#include "gg/Menu.h"
#include "scene_test_support.h"

namespace {

using gg::TouchPhase;

// A layer that logs every handler call as "name:phase" and claims the begin when told to.
class LoggingLayer : public gg::Layer {
public:
    LoggingLayer(std::string tag, std::vector<std::string>* log, bool claims)
        : tag_(std::move(tag)), log_(log), claims_(claims) {}
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(gg::Touch*, gg::Event*) override {
        log_->push_back(tag_ + ":began");
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(gg::Touch*, gg::Event*) override { log_->push_back(tag_ + ":moved"); }
    void onTouchEnded(gg::Touch* t, gg::Event*) override {
        log_->push_back(tag_ + ":ended");
        endedAt = t->location();
    }
    void onKeyReleased(gg::KeyCode k, gg::Event*) override { log_->push_back(tag_ + ":key" + std::to_string(int(k))); }

    std::function<void()> onBegan;
    gg::Vec2 endedAt;

private:
    std::string tag_;
    std::vector<std::string>* log_;
    bool claims_;
};

class EventsTest : public ggtest::SceneTest {
protected:
    EventsTest() { scene = runScene(); }
    LoggingLayer* layer(const std::string& tag, bool claims, gg::Node* parent = nullptr, int z = 0) {
        auto* l = gg::create<LoggingLayer>(tag, &log, claims);
        (parent ? parent : scene)->addChild(l, z);
        return l;
    }
    bool dispatch(TouchPhase phase, gg::Vec2 p = {100, 100}) { return engine.events().dispatchTouch(phase, p); }
    gg::Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventsTest, BeginsReachTheTopmostFirst) {
    // Siblings by drawing order (equal orders: the later one on top); a child drawn above its
    // parent comes before it, a child drawn below (z < 0) after it.
    layer("z0", false);
    layer("z2", false, nullptr, 2);
    auto* z1 = layer("z1", false, nullptr, 1);
    layer("z1-later", false, nullptr, 1);
    layer("above", false, z1, 0);
    layer("below", false, z1, -1);
    EXPECT_TRUE(dispatch(TouchPhase::Began));
    EXPECT_EQ(log, (Log{"z2:began", "z1-later:began", "above:began", "z1:began", "below:began", "z0:began"}));
}

TEST_F(EventsTest, OnlyClaimersGetMovesAndTheEnd) {
    layer("bottom", true);
    layer("middle", false);
    layer("top", true);  // a layer's claim does not swallow
    dispatch(TouchPhase::Began);
    dispatch(TouchPhase::Moved, {120, 130});
    dispatch(TouchPhase::Ended, {140, 150});
    EXPECT_EQ(log, (Log{"top:began", "middle:began", "bottom:began", "top:moved", "bottom:moved", "top:ended",
                        "bottom:ended"}));
    // Nobody claimed this one: moves and the end reach no one.
    log.clear();
    auto* lone = gg::create<LoggingLayer>("lone", &log, false);
    scene->removeAllChildren();
    scene->addChild(lone);
    dispatch(TouchPhase::Began);
    EXPECT_FALSE(dispatch(TouchPhase::Moved));
    EXPECT_FALSE(dispatch(TouchPhase::Ended));
    EXPECT_EQ(log, Log{"lone:began"});
}

TEST_F(EventsTest, AMenuOverALayerSwallowsTouchesOnItsButtons) {
    picture("b.png", 100, 50);
    layer("under", true);
    gg::MenuItem* item = gg::MenuItem::create("b.png", "b.png", [this](gg::MenuItem*) { log.push_back("button"); });
    ASSERT_NE(item, nullptr);
    item->setPosition(300, 300);
    scene->addChild(gg::Menu::create(item), 1);
    tap({300, 300});
    EXPECT_EQ(log, Log{"button"});
    // Off the button the menu lets the touch through.
    log.clear();
    tap({100, 100});
    EXPECT_EQ(log, (Log{"under:began", "under:ended"}));
}

TEST_F(EventsTest, WithTheDispatcherOffNothingIsDelivered) {
    layer("l", true);
    engine.events().setEnabled(false);
    engine.events().setEnabled(false);
    EXPECT_FALSE(dispatch(TouchPhase::Began));
    EXPECT_FALSE(engine.events().dispatchKey(gg::KeyCode::Back, true));
    engine.events().setEnabled(true);
    // A touch that began while on and ends while off loses its end; the next begin starts afresh.
    dispatch(TouchPhase::Began);
    engine.events().setEnabled(false);
    EXPECT_FALSE(dispatch(TouchPhase::Ended));
    engine.events().setEnabled(true);
    EXPECT_TRUE(dispatch(TouchPhase::Moved));  // the claim stands until the next begin
    dispatch(TouchPhase::Began);
    dispatch(TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"l:began", "l:moved", "l:began", "l:ended"}));
    // Only changes are reported.
    const auto input = sink.ofKind("input");
    ASSERT_EQ(input.size(), 4u);
    EXPECT_EQ(std::get<bool>(*input[0].get("enabled")), false);
    EXPECT_EQ(std::get<bool>(*input[3].get("enabled")), true);
}

TEST_F(EventsTest, ListenersChangedDuringADispatch) {
    auto* bottom = layer("bottom", true);
    auto* top = layer("top", true);
    // The top layer's begin removes the bottom one's listener and adds a new layer: the removed
    // one gets nothing more, the new one nothing of this touch.
    top->onBegan = [&] {
        bottom->setTouchEnabled(false);
        layer("new", true, nullptr, 5);
    };
    dispatch(TouchPhase::Began);
    dispatch(TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"top:began", "top:ended"}));

    // A claimer that goes away before the end (its scene replaced) is skipped.
    log.clear();
    top->onBegan = nullptr;
    dispatch(TouchPhase::Began);
    EXPECT_EQ(log, (Log{"new:began", "top:began"}));
    top->removeFromParent();
    EXPECT_TRUE(dispatch(TouchPhase::Ended));
    EXPECT_EQ(log.back(), "new:ended");
    frames(1);  // the removed layer is freed; later touches must not reach it
    dispatch(TouchPhase::Began);
    dispatch(TouchPhase::Ended);
}

TEST_F(EventsTest, NodesOffStageGetNothing) {
    auto* offstage = gg::create<LoggingLayer>("off", &log, true);
    gg::RefPtr<gg::Node> keep(offstage);
    EXPECT_FALSE(dispatch(TouchPhase::Began));
    EXPECT_FALSE(engine.events().dispatchKey(gg::KeyCode::Back, true));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, KeyReleasesReachEveryKeyListenerTopmostFirst) {
    auto* a = layer("a", false);
    layer("b", false);
    a->setKeypadEnabled(true);  // enabling twice keeps one listener
    gg::InputEvent key;
    key.kind = gg::InputEvent::Kind::Key;
    key.key = gg::KeyCode::Back;
    bool delivered = false;
    key.onDelivered = [&](bool d) { delivered = d; };
    engine.director().queueInput(std::move(key));
    frames(1);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(log, (Log{"b:key6", "a:key6"}));
    // Presses have no handler on layers.
    EXPECT_FALSE(engine.events().dispatchKey(gg::KeyCode::Back, false));
}

TEST_F(EventsTest, TheOneFingerCarriesItsLocations) {
    auto* l = layer("l", true);
    gg::Touch* seen = nullptr;
    engine.events().addTouchListener(l, {[&](gg::Touch* t, gg::Event*) {
                                              seen = t;
                                              return true;
                                          },
                                          {}, {}, {}, false});
    dispatch(TouchPhase::Began, {10, 20});
    dispatch(TouchPhase::Moved, {30, 40});
    dispatch(TouchPhase::Ended, {50, 60});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->id(), 0);
    EXPECT_EQ(seen->startLocation(), gg::Vec2(10, 20));
    EXPECT_EQ(seen->previousLocation(), gg::Vec2(30, 40));
    EXPECT_EQ(l->endedAt, gg::Vec2(50, 60));
}

}  // namespace
