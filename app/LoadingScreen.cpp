#include "app/LoadingScreen.h"

#include "gg/Actions.h"
#include "screens/menus/HelloWorld.h"

namespace {
constexpr float kHandOverDelay = 10.0f;  // seconds of the fixed show
}  // namespace

bool Loading_Screen::buildScreen() {
    using namespace gg::act;

    background = gg::Sprite::create("Loading_Background.png");
    if (background != nullptr) {
        background->setName("background");
        background->setPosition(designPoint(384, 512));
        background->setScale(scale_x, scale_y);
        addChild(background);
    }

    title = gg::Sprite::create("Loding_Salon_Title.png");
    if (title != nullptr) {
        title->setName("title");
        title->setPosition(designPoint(384, 1500));
        title->setScale(scale_x, scale_y);
        addChild(title);
        title->runAction(sequence(delay(2.0f), moveTo(2.0f, designPoint(384, 800))));
        title->runAction(repeatForever(sequence(rotateTo(1.0f, 5.0f), rotateTo(1.0f, -5.0f))));
    }

    loading_picture = gg::Sprite::create("Loading-1.png");
    if (loading_picture != nullptr) {
        loading_picture->setName("loading_picture");
        loading_picture->setPosition(designPoint(384, 480));
        loading_picture->setScale(0.0f);
        addChild(loading_picture);
        loading_picture->runAction(sequence(delay(3.0f), scaleTo(3.0f, 1.0f)));
        loading_picture->runAction(
            repeatForever(animate({"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, 0.5f)));
    }
    return true;
}

void Loading_Screen::buildAfterPolling() { scheduleOnce(&Loading_Screen::Replace_scene, kHandOverDelay); }

void Loading_Screen::Replace_scene(float) { app::replaceScene(HelloWorld::createScene()); }
