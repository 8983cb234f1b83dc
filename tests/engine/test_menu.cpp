// Buttons in menus, as a player meets them: a tap fires when the finger lifts on the button,
// the pressed picture shows while held, and menus that are off or hidden take no touch.

#include <gtest/gtest.h>

#include "gg/Menu.h"
#include "scene_test_support.h"

namespace {

using gg::TouchPhase;

class MenuTest : public ggtest::SceneTest {
protected:
    MenuTest() {
        picture("btn.png", 100, 60);
        picture("btn_on.png", 100, 60);
        picture("other.png", 30, 30);
        scene = runScene();
        auto* under = gg::create<Under>();
        under->taps = &underTaps;
        scene->addChild(under);
        item = gg::MenuItem::create("btn.png", "btn_on.png", [this](gg::MenuItem* sender) {
            ++fired;
            EXPECT_EQ(sender, item);
        });
        item->setPosition(50, 40);  // the button spans (0..100, 10..70) in the menu
        menu = gg::Menu::create(item);
        menu->setPosition(200, 300);  // ... and (200..300, 310..370) in the window
        scene->addChild(menu, 1);
    }
    // A layer under the menu that counts the touches it is given.
    struct Under : gg::Layer {
        int* taps = nullptr;
        bool init() override {
            Layer::init();
            setTouchEnabled(true);
            return true;
        }
        bool onTouchBegan(gg::Touch*, gg::Event*) override {
            ++*taps;
            return true;
        }
    };

    gg::Scene* scene = nullptr;
    gg::Menu* menu = nullptr;
    gg::MenuItem* item = nullptr;
    int fired = 0;
    int underTaps = 0;
};

TEST_F(MenuTest, ATapFiresWhenTheFingerLiftsOnTheButton) {
    touch(TouchPhase::Began, {250, 340});
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(item->isSelected());
    EXPECT_STREQ(item->pictureFile(), "btn_on.png");
    touch(TouchPhase::Ended, {299, 369});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_STREQ(item->pictureFile(), "btn.png");
    EXPECT_EQ(underTaps, 0);  // swallowed
}

TEST_F(MenuTest, ReleasedOffTheButtonNothingFires) {
    touch(TouchPhase::Began, {250, 340});
    touch(TouchPhase::Ended, {301, 340});  // lifted just past the edge, with no move before
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Began, {250, 340});
    touch(TouchPhase::Moved, {500, 500});
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {500, 500});
    EXPECT_EQ(fired, 0);
    // Sliding back onto the button before lifting counts.
    touch(TouchPhase::Began, {250, 340});
    touch(TouchPhase::Moved, {500, 500});
    touch(TouchPhase::Moved, {260, 330});
    touch(TouchPhase::Ended, {260, 330});
    EXPECT_EQ(fired, 1);
    // A cancelled touch never fires.
    touch(TouchPhase::Began, {250, 340});
    touch(TouchPhase::Cancelled, {250, 340});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, MenusThatAreOffOrHiddenTakeNoTouch) {
    auto* holder = gg::create<gg::Node>();
    scene->addChild(holder, 2);
    const struct {
        const char* name;
        std::function<void(bool)> set;  // true: the state that blocks
    } cases[] = {
        {"menu disabled", [this](bool b) { menu->setEnabled(!b); }},
        {"menu invisible", [this](bool b) { menu->setVisible(!b); }},
        {"parent invisible",
         [this, holder](bool b) {
             holder->setVisible(!b);
             if (menu->parent() != holder) {
                 gg::RefPtr<gg::Menu> keep(menu);
                 menu->removeFromParent(false);
                 holder->addChild(menu);
             }
         }},
        {"button disabled", [this](bool b) { item->setEnabled(!b); }},
        {"button invisible", [this](bool b) { item->setVisible(!b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        underTaps = 0;
        tap({250, 340});
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(underTaps, 1);  // the touch goes on to the layer below
        c.set(false);
    }
    tap({250, 340});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ButtonPicturesAndSize) {
    EXPECT_EQ(item->contentSize(), (gg::Size{100, 60}));
    EXPECT_EQ(item->boundingBox(), (gg::Rect{0, 10, 100, 60}));
    // New pictures keep the button's size; a missing one changes nothing.
    EXPECT_TRUE(item->setNormalPicture("other.png"));
    EXPECT_STREQ(item->pictureFile(), "other.png");
    EXPECT_EQ(item->contentSize(), (gg::Size{100, 60}));
    EXPECT_EQ(item->normalImage()->contentSize(), (gg::Size{100, 60}));
    EXPECT_FALSE(item->setSelectedPicture("missing.png"));
    // A missing normal picture makes no button; a missing selected one falls back to the normal.
    EXPECT_EQ(gg::MenuItem::create("missing.png", "btn_on.png", nullptr), nullptr);
    gg::MenuItem* fallback = gg::MenuItem::create("btn.png", "missing.png", nullptr);
    ASSERT_NE(fallback, nullptr);
    fallback->setSelected(true);
    EXPECT_STREQ(fallback->pictureFile(), "btn.png");
    // Menus skip missing buttons.
    gg::Menu* m = gg::Menu::create({nullptr, fallback});
    EXPECT_EQ(m->children().size(), 1u);
}

TEST_F(MenuTest, AButtonThatGoesAwayWhileHeldIsForgotten) {
    touch(TouchPhase::Began, {250, 340});
    item->removeFromParent();
    frames(1);  // freed at the end of this frame
    touch(TouchPhase::Moved, {260, 330});
    touch(TouchPhase::Ended, {260, 330});
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, AButtonMayReplaceTheSceneFromItsCallback) {
    int destroyed = 0;
    struct Counted : gg::Node {
        int* count = nullptr;
        ~Counted() override { ++*count; }
    };
    auto* marker = gg::create<Counted>();
    marker->count = &destroyed;
    scene->addChild(marker);
    gg::MenuItem* leave = gg::MenuItem::create("other.png", "other.png", [this](gg::MenuItem* self) {
        runScene();
        self->setEnabled(false);  // the old screen is still alive while its call-back returns
    });
    leave->setPosition(600, 600);
    scene->addChild(gg::Menu::create(leave), 3);
    tap({600, 600});
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(sink.ofKind("scene").size(), 2u);
}

}  // namespace
