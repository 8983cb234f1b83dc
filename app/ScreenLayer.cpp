/*
 * Carries out what the screens have in common, steered by each screen's row of the table. init()
 * works out the design scale, lets the screen build its nodes through the hooks, and then wires
 * polling, touch and keys. The banner squeeze is a chain of timers: delay_5_second() starts
 * getscale_method(), which waits for the host's factor in scale_view and then starts view_scale(),
 * which applies it. Input locks switch off the dispatcher of the whole engine, so cleanup() hands
 * a pending re-enable on when the screen goes.
 */
#include "app/ScreenLayer.h"

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "app/InputLock.h"
#include "app/Navigation.h"
#include "bridge/AdmobHelper.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/Sprite.h"

namespace app {

namespace {
constexpr float kVideoInputPause = 0.8f;         // seconds input stays off after the video button
constexpr float kKeypadDelay = 1.0f;             // seconds before late key handling comes on
constexpr int kVideoZ = 100;                     // drawing order of the video button's menu
constexpr float kVideoPulse = 0.8f;              // seconds of each half of the video button's pulse
}  // namespace

// Keeps a reference, not a copy; the table is a constant that lives as long as the program.
ScreenLayer::ScreenLayer(ScreenKind kind) : row_(screenRow(kind)) { setName(row_.className); }

bool ScreenLayer::init() {
    if (!gg::Layer::init()) return false;
    // A carried re-enable is dropped because input comes on right here; left pending, it could
    // fire later and cut short a lock this screen has begun since. Rows without enablesInput leave
    // both the dispatcher and the carried timer alone.
    if (row_.enablesInput) {
        cancelCarriedInputUnlock();
        gg::Engine::get().events().setEnabled(true);
    }
    setAnchorPoint({0.5f, 1.0f});
    // Read before buildScreen(), since addSprite(), designPoint() and meanScale() depend on the
    // scale, which is 0 until now.
    win_size = gg::Engine::get().director().winSize();
    const DesignScale scale = DesignScale::of(win_size);
    scale_x = scale.x;
    scale_y = scale.y;
    // A failed build ends here, before any polling, touch or key handling is set up.
    if (!buildScreen()) return false;
    scheduleOnce(&ScreenLayer::delay_5_second, row_.pollDelay);
    buildAfterPolling();
    if (row_.listensToTouch) setTouchEnabled(true);
    switch (row_.keys) {
        case KeyHandling::AtSetUp: setKeypadEnabled(true); break;
        case KeyHandling::AfterOneSecond: scheduleOnce(&ScreenLayer::set_keypad_enable, kKeypadDelay); break;
        case KeyHandling::Never: break;
    }
    buildLast();
    return true;
}

void ScreenLayer::cleanup() {
    gg::Scheduler& scheduler = gg::Engine::get().scheduler();
    // Runs before the base cleanup so that the timers can still be asked for their time left; a
    // negative answer means nothing is pending. If the video button was tapped 0.3 s before the
    // screen goes, about 0.5 s of its 0.8 s pause is carried over.
    for (const std::string& key : inputUnlockKeys()) {
        const double left = scheduler.timeLeft(this, key);
        if (left >= 0.0) carryInputUnlock(left);
    }
    gg::Layer::cleanup();
}

// A screen that schedules another call-back to end a lock must add its key here, or cleanup() will
// not carry it over.
std::vector<std::string> ScreenLayer::inputUnlockKeys() const {
    return {gg::memberKey(&ScreenLayer::set_touch_enable)};
}

void ScreenLayer::delay_5_second(float) { schedule(&ScreenLayer::getscale_method); }

void ScreenLayer::getscale_method(float) {
    // 1.0 stands for no factor yet, so the host is asked again on each call. The exact comparison
    // works because the global is set from the literal 1.0f.
    if (scale_view == 1.0f) {
        AdmobHelper::getScale_View();
        game_log("continues call= %f", static_cast<double>(scale_view));
    } else {
        unschedule(&ScreenLayer::getscale_method);
        game_log("not zero call= %f", static_cast<double>(scale_view));
        schedule(&ScreenLayer::view_scale);
    }
}

void ScreenLayer::view_scale(float) {
    // Waits while the layer has another vertical scale, and keeps its timer until then. With
    // scale_y 1.0 and scale_view 0.9 the layer ends at 0.9, set at once by an action of zero
    // length.
    if (scaleY() != 1.0f) return;
    runAction(gg::act::scaleTo(0.0f, scale_x, scale_y * scale_view));
    unschedule(&ScreenLayer::view_scale);
    game_log("zorvik_VIEW_SCALE= %f", static_cast<double>(scale_view));
}

// Each stage schedules the next, so all three are dropped; a waiting delay_5_second() would
// otherwise start the chain later.
void ScreenLayer::stopBannerPolling() {
    unschedule(&ScreenLayer::delay_5_second);
    unschedule(&ScreenLayer::getscale_method);
    unschedule(&ScreenLayer::view_scale);
}

void ScreenLayer::set_touch_enable(float) { gg::Engine::get().events().setEnabled(true); }

void ScreenLayer::set_keypad_enable(float) { setKeypadEnabled(true); }

void ScreenLayer::VideoADS_clicked(gg::MenuItem*) {
    gg::Engine::get().audio().playEffect("click.mp3");
    AdmobHelper::showVideo();
    // Turns input off for the whole engine, not just this layer; set_touch_enable() ends the
    // pause, or the carried timer if the screen goes first.
    gg::Engine::get().events().setEnabled(false);
    scheduleOnce(&ScreenLayer::set_touch_enable, kVideoInputPause);
}

gg::Sprite* ScreenLayer::addSprite(const char* picture, const char* name, gg::Vec2 at, int z) {
    return addSprite(picture, name, at, scale_x, scale_y, z);
}

gg::Sprite* ScreenLayer::addSprite(const char* picture, const char* name, gg::Vec2 at, float sx, float sy, int z) {
    gg::Sprite* sprite = gg::Sprite::create(picture);
    if (sprite == nullptr) return nullptr;
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setScale(sx, sy);
    addChild(sprite, z);
    return sprite;
}

// Overwrites any scale the sprite was given by its maker.
gg::Sprite* ScreenLayer::addSprite(gg::Sprite* sprite, const char* name, gg::Vec2 at, int z) {
    if (sprite == nullptr) return nullptr;
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setScale(scale_x, scale_y);
    addChild(sprite, z);
    return sprite;
}

ScreenLayer::PulsingButton ScreenLayer::addPulsingButton(const char* picture, const char* name, const char* menuName,
                                                         int tag, gg::Vec2 at, int z, float pulse,
                                                         gg::MenuCallback onTap) {
    PulsingButton made = makeButtonInMenu(button(picture, name, tag, meanScale()), menuName, std::move(onTap));
    // The pulse scales are absolute and replace the mean scale given above: with a mean of 1.5 the
    // button still goes to 0.9 and 1.0, not to 1.35 and 1.5.
    pulseForever(made.button, pulse, 0.9f, 1.0f);
    // The menu is there even when the picture is missing, so an empty one may be placed and added.
    if (made.menu != nullptr) {
        made.menu->setPosition(at);
        addChild(made.menu, z);
    }
    return made;
}

ScreenLayer::PulsingButton ScreenLayer::addVideoButton(gg::Vec2 at) {
    return addPulsingButton("video_ads_button.png", "video_button", "video_menu", 1, at, kVideoZ, kVideoPulse,
                            [this](gg::MenuItem* sender) { VideoADS_clicked(sender); });
}

// Undoes the child's own position and scale. For an unscaled child whose origin lies at (100,
// 200), the point (130, 250) becomes (30, 50). The child must not be null.
gg::Vec2 ScreenLayer::intoChild(const gg::Node* child, gg::Vec2 point) {
    return child->nodeToParentTransform().inverted().apply(point);
}

bool ScreenLayer::onTouchBegan(gg::Touch* touch, gg::Event*) {
    // Into the layer's own plane, where its children's boxes are: under the banner squeeze this
    // undoes the squeeze exactly, so a tap hits what is drawn under the finger.
    hitTests(convertToNodeSpace(touch->location()));
    return true;
}

// This and onTouchEnded() are final and only pass the touch on; screens override onTouchesMoved()
// and onTouchesEnded() instead.
void ScreenLayer::onTouchMoved(gg::Touch* touch, gg::Event* event) { onTouchesMoved(touch, event); }

void ScreenLayer::onTouchEnded(gg::Touch* touch, gg::Event* event) { onTouchesEnded(touch, event); }

void ScreenLayer::onTouchesMoved(gg::Touch*, gg::Event*) {}

void ScreenLayer::onTouchesEnded(gg::Touch* touch, gg::Event*) {
    // Logs the location as the touch gives it, not taken into the layer's plane as onTouchBegan()
    // does, so the two differ under the squeeze.
    const gg::Vec2 point = touch->location();
    game_log("x= %f  y = %f", static_cast<double>(point.x), static_cast<double>(point.y));
}

void ScreenLayer::onKeyReleased(gg::KeyCode key, gg::Event*) {
    if (key != gg::KeyCode::Back) return;
    game_log("You pressed back button");
    backAction();
}

void ScreenLayer::backAction() {
    // Following the rows, back leads from the spa to the activity select, from there to the main
    // menu, and there to the host's exit dialog.
    switch (row_.back) {
        case BackAction::ExitDialog: AdmobHelper::exitDialog(); break;
        case BackAction::MainMenu: goTo(ScreenKind::MainMenu); break;
        case BackAction::ActivitySelect: goTo(ScreenKind::ActivitySelect); break;
        case BackAction::None: break;
    }
}

void ScreenLayer::describeState(gg::StateWriter& out) const {
    out.field("win_size.width", win_size.width);
    out.field("win_size.height", win_size.height);
    out.field("scale_x", scale_x);
    out.field("scale_y", scale_y);
}

// The point must be in the coordinates of the node's parent: hitTests() points fit the layer's own
// children, while a grandchild needs intoChild() first.
bool boxHolds(const gg::Node* node, gg::Vec2 point) {
    return node != nullptr && node->boundingBox().containsPoint(point);
}

void replaceScene(gg::Scene* scene) {
    if (scene != nullptr) gg::Engine::get().director().replaceScene(scene);
}

}  // namespace app
