/*
 * Plays the loading show and moves to the main menu on a fixed timer. The scaffold's init calls
 * buildScreen, which starts the animations, and then buildAfterPolling, which starts the timer.
 */
#include "app/LoadingScreen.h"

#include "gg/Actions.h"
#include "app/Navigation.h"

namespace {
constexpr float kHandOverDelay = 10.0f;  // seconds of the fixed show
}  // namespace

bool Loading_Screen::buildScreen() {
    using namespace gg::act;

    background = addSprite("Loading_Background.png", "background", designPoint(384, 512));

    title = addSprite("Loding_Salon_Title.png", "title", designPoint(384, 1500));
    if (title != nullptr) {
        // Slides from 1500, above the 1024-high frame, between 2 s and 4 s, while the rocking runs
        // beside it.
        title->runAction(sequence(delay(2.0f), moveTo(2.0f, designPoint(384, 800))));
        title->runAction(repeatForever(sequence(rotateTo(1.0f, 5.0f), rotateTo(1.0f, -5.0f))));
    }

    loading_picture = addSprite("Loading-1.png", "loading_picture", designPoint(384, 480), 0.0f, 0.0f);
    if (loading_picture != nullptr) {
        // Stays at scale 0 for 3 s, then grows to an absolute 1.0 by 6 s.
        loading_picture->runAction(sequence(delay(3.0f), scaleTo(3.0f, 1.0f)));
        loading_picture->runAction(
            repeatForever(animate({"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, 0.5f)));
    }
    return true;
}

void Loading_Screen::buildAfterPolling() { scheduleOnce(&Loading_Screen::Replace_scene, kHandOverDelay); }

void Loading_Screen::Replace_scene(float) { app::goTo(app::ScreenKind::MainMenu); }
