// Actions on the virtual clock: exact frames and end values, long frames through sequences,
// endless repetition with left-over time, stacked moves, easing and frame animation.

#include <gtest/gtest.h>

#include <cmath>

#include "gg/Actions.h"
#include "gg/Easing.h"
#include "gg/Sprite.h"
#include "scene_test_support.h"

namespace {

using namespace gg::act;

class ActionsTest : public ggtest::SceneTest {
protected:
    ActionsTest() {
        scene = runScene();
        node = gg::create<gg::Node>();
        node->setPosition(100, 200);
        scene->addChild(node);
    }
    gg::Scene* scene = nullptr;
    gg::Node* node = nullptr;
};

TEST_F(ActionsTest, ActionEndsOnTheExpectedFrameWithItsExactEndValue) {
    // Started before the first tick, a 2 s action ends on frame 120; 0.8f (0.800000012 s) on 48.
    const struct {
        float duration;
        int lastFrame;
    } cases[] = {{2.0f, 120}, {0.8f, 48}, {0.3f, 18}, {0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        node->setScale(1.0f);
        node->runAction(scaleTo(c.duration, 1.7f));
        frames(c.lastFrame - 1);
        if (c.lastFrame > 1) {
            EXPECT_NE(node->scale(), 1.7f);
            EXPECT_EQ(node->numberOfRunningActions(), 1u);
        }
        frames(1);
        EXPECT_EQ(node->scale(), 1.7f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, EndValuesAreExact) {
    struct Case {
        const char* name;
        std::function<gg::ActionPtr()> make;
        std::function<void(gg::Node&)> check;
    };
    const Case cases[] = {
        {"scaleTo xy", [] { return scaleTo(0.7f, 0.35f, 2.5f); },
         [](gg::Node& n) { EXPECT_EQ(n.scaleX(), 0.35f); EXPECT_EQ(n.scaleY(), 2.5f); }},
        {"fadeOut", [] { return fadeOut(0.8f); }, [](gg::Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fadeTo", [] { return fadeTo(0.4f, 77); }, [](gg::Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"moveTo", [] { return moveTo(0.45f, {333.3f, 12.7f}); },
         [](gg::Node& n) { EXPECT_EQ(n.position(), gg::Vec2(333.3f, 12.7f)); }},
        {"moveBy", [] { return moveBy(0.45f, {-40.5f, 12.25f}); },
         [](gg::Node& n) { EXPECT_EQ(n.position(), gg::Vec2(59.5f, 212.25f)); }},
        {"jumpBy", [] { return jumpBy(0.5f, {30, -10}, 80, 3); },
         [](gg::Node& n) { EXPECT_EQ(n.position(), gg::Vec2(130, 190)); }},
        {"rotateBy", [] { return rotateBy(0.3f, -135); }, [](gg::Node& n) { EXPECT_EQ(n.rotation(), -135 + 20.0f); }},
        {"rotateTo", [] { return rotateTo(0.3f, 350); }, [](gg::Node& n) { EXPECT_EQ(n.rotation(), 350); }},
        {"eased scale", [] { return easeBackOut(scaleTo(0.5f, 0.6f)); }, [](gg::Node& n) { EXPECT_EQ(n.scale(), 0.6f); }},
        {"eased move", [] { return easeBackInOut(moveBy(0.5f, {10, 0})); },
         [](gg::Node& n) { EXPECT_EQ(n.position(), gg::Vec2(110, 200)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(100, 200);
        node->setScale(1);
        node->setOpacity(255);
        node->setRotation(20);
        node->runAction(c.make());
        frames(60);
        c.check(*node);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, OneLongFrameRunsASequenceToItsExactEnd) {
    // One 1 s frame through delays, moves, an instant hide and a rotation.
    node->runAction(sequence(delay(0.25f), moveBy(0.25f, {100, 0}), hide(), moveBy(0.125f, {0, 40}),
                             rotateBy(0.375f, 90)));
    engine.director().tick(1.0);
    EXPECT_EQ(node->position(), gg::Vec2(200, 240));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceBoundariesFallOnExactFrames) {
    // The second move starts with the first one's left-over time; the instant show runs the
    // frame its turn comes, not a frame later.
    node->setVisible(false);
    node->runAction(sequence(moveBy(0.5f, {60, 0}), show(), moveBy(0.5f, {0, 60})));
    frames(29);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_EQ(node->position(), gg::Vec2(160, 200));
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_EQ(node->position().x, 160);
    EXPECT_NEAR(node->position().y, 202, 1e-4);
    frames(29);
    EXPECT_EQ(node->position(), gg::Vec2(160, 260));
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftOverTime) {
    node->runAction(repeatForever(rotateBy(0.25f, 90)));
    engine.director().tick(1.1);  // four whole turns and 0.1 s of the fifth
    EXPECT_NEAR(node->rotation(), 396, 1e-3);
    frames(9);  // 0.15 s more: the fifth quarter turn ends exactly
    EXPECT_NEAR(node->rotation(), 450, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // Inner actions of no length repeat once a frame instead of looping for ever.
    auto* blink = gg::create<gg::Node>();
    scene->addChild(blink);
    blink->runAction(repeatForever(sequence(hide(), show())));
    blink->runAction(repeatForever(delay(0)));
    engine.director().tick(5.0);
    EXPECT_TRUE(blink->isVisible());
}

TEST_F(ActionsTest, MovesStackAndComeBackExactly) {
    // A pulse of +12.5 and -12.5 brings the node back exactly at every cycle end.
    node->runAction(repeatForever(sequence(moveBy(0.3f, {0, 12.5f}), moveBy(0.3f, {0, -12.5f}))));
    for (int cycle = 0; cycle < 20; ++cycle) {
        frames(36);
        ASSERT_EQ(node->position(), gg::Vec2(100, 200)) << "cycle " << cycle;
    }
    node->stopAllActions();

    // Concurrent moves add up, a moveTo included.
    node->runAction(moveBy(0.5f, {40, 0}));
    node->runAction(moveBy(1.0f, {0, 30}));
    node->runAction(moveTo(0.25f, {150, 220}));
    frames(60);
    EXPECT_NEAR(node->position().x, 190, 1e-3);
    EXPECT_NEAR(node->position().y, 250, 1e-3);
}

TEST_F(ActionsTest, ActionStartedDuringAFrameFirstStepsOnTheNext) {
    node->scheduleOnce([this](float) { node->runAction(moveBy(10.0f / 60.0f, {10, 0})); }, 0.0f, "go");
    frames(1);  // the call-back runs; the move waits
    EXPECT_EQ(node->position().x, 100);
    frames(1);
    EXPECT_NEAR(node->position().x, 101, 1e-4);
    frames(9);
    EXPECT_EQ(node->position().x, 110);
}

TEST_F(ActionsTest, StopAllActionsStopsOnlyThatNode) {
    auto* other = gg::create<gg::Node>();
    scene->addChild(other);
    node->runAction(moveBy(1, {60, 0}));
    node->runAction(scaleTo(1, 2));
    other->runAction(moveBy(1, {60, 0}));
    frames(30);
    node->stopAllActions();
    frames(30);
    EXPECT_EQ(node->position().x, 130);
    EXPECT_EQ(other->position().x, 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StopActionsByTagStopsOnlyThoseOfThatNode) {
    auto* other = gg::create<gg::Node>();
    scene->addChild(other);
    for (gg::Node* n : {node, other}) {
        gg::ActionPtr move = moveBy(1, {60, 0});
        move->setTag(7);
        n->runAction(std::move(move));
    }
    node->runAction(scaleTo(1, 2));
    frames(30);
    node->stopActionsByTag(7);
    frames(30);
    EXPECT_EQ(node->position().x, 130);  // the move stopped half-way
    EXPECT_EQ(node->scaleX(), 2.0f);     // the untagged scale ran to its end
    EXPECT_EQ(other->position().x, 60);  // the other node's tagged move ran on
}

TEST_F(ActionsTest, ActionsOfANodeOffStageStandStill) {
    auto* loose = gg::create<gg::Node>();
    gg::RefPtr<gg::Node> keep(loose);
    loose->runAction(moveBy(0.5f, {30, 0}));
    frames(60);
    EXPECT_EQ(loose->position().x, 0);
    scene->addChild(loose);
    frames(30);
    EXPECT_EQ(loose->position().x, 30);
}

TEST_F(ActionsTest, ActionsOfARemovedNodeEndQuietly) {
    auto* doomed = gg::create<gg::Node>();
    scene->addChild(doomed);
    doomed->runAction(repeatForever(rotateBy(1, 360)));
    doomed->runAction(moveBy(1, {1, 1}));
    frames(5);
    doomed->removeFromParent();  // cleanup: its actions end, the node is freed at the frame's end
    EXPECT_EQ(engine.actions().size(), 0u);
    frames(30);

    // Removed without cleanup and freed: its destructor takes the actions along.
    auto* dropped = gg::create<gg::Node>();
    scene->addChild(dropped);
    dropped->runAction(moveBy(1, {1, 1}));
    frames(1);
    dropped->removeFromParent(false);
    frames(2);
    EXPECT_EQ(engine.actions().size(), 0u);
}

TEST(Easing, EndPointsAreExactAndTheBackCurvesOvershoot) {
    for (auto* curve : {gg::ease::linear, gg::ease::backOut, gg::ease::backInOut}) {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
    }
    float maxOut = 0, minInOut = 0, maxInOut = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = float(i) / 100;
        maxOut = std::max(maxOut, gg::ease::backOut(t));
        minInOut = std::min(minInOut, gg::ease::backInOut(t));
        maxInOut = std::max(maxInOut, gg::ease::backInOut(t));
    }
    EXPECT_NEAR(maxOut, 1.1, 0.01);  // the back-out curve peaks about 10 % past its end
    EXPECT_LT(minInOut, -0.05f);
    EXPECT_GT(maxInOut, 1.05f);
    EXPECT_NEAR(gg::ease::backInOut(0.5f), 0.5f, 1e-6);
}

TEST_F(ActionsTest, AnimateShowsEachLoadedPictureAndKeepsTheSpriteSize) {
    picture("f1.png", 10, 10);
    picture("f2.png", 20, 20);
    picture("base.png", 40, 30);
    gg::Sprite* sprite = gg::Sprite::create("base.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    // The missing picture is left out: two frames of 0.1 s.
    sprite->runAction(animate({"f1.png", "missing.png", "f2.png"}, 0.1f));
    frames(1);
    EXPECT_STREQ(sprite->pictureFile(), "f1.png");
    frames(5);
    EXPECT_STREQ(sprite->pictureFile(), "f2.png");
    EXPECT_EQ(sprite->contentSize(), (gg::Size{40, 30}));
    frames(6);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_STREQ(sprite->pictureFile(), "f2.png");

    sprite->runAction(repeatForever(animate({"f1.png", "f2.png"}, 0.1f)));
    frames(13);  // 1.3 cycles
    EXPECT_STREQ(sprite->pictureFile(), "f1.png");
}

}  // namespace
