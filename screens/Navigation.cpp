// The screen directory: the only file that includes every screen. A new screen gets a kind in
// app/ScreenTable.h and one line in each switch below.

#include "app/Navigation.h"

#include "app/LoadingScreen.h"
#include "app/ScreenLayer.h"
#include "gg/Engine.h"
#include "screens/dressup/Dressup_playarea.h"
#include "screens/makeup/Makeup_screen_playarea.h"
#include "screens/menus/HelloWorld.h"
#include "screens/menus/LanguageSelection.h"
#include "screens/menus/level_screen.h"
#include "screens/spa/spa_screen_playarea.h"

namespace app {

// Each case hands over to the screen class's own static createScene. The switch has no default, so
// a compiler's switch warning can point out a kind without a case.
gg::Scene* createScene(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::Loading: return Loading_Screen::createScene();
        case ScreenKind::MainMenu: return HelloWorld::createScene();
        case ScreenKind::LanguagePopup: return LanguageSelection::createScene();
        case ScreenKind::ActivitySelect: return level_screen::createScene();
        case ScreenKind::Spa: return spa_screen_playarea::createScene();
        case ScreenKind::Makeup: return Makeup_screen_playarea::createScene();
        case ScreenKind::Dressup: return Dressup_playarea::createScene();
    }
    // Reached only when kind matches no case; goTo passes the result on untested, so a kind needs
    // its case before goTo is used with it.
    return nullptr;
}

// Gives the screen's layer instead of a scene. Keep its cases in step with createScene, or a kind
// would work through one and give null through the other.
gg::Layer* createScreen(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::Loading: return Loading_Screen::create();
        case ScreenKind::MainMenu: return HelloWorld::create();
        case ScreenKind::LanguagePopup: return LanguageSelection::create();
        case ScreenKind::ActivitySelect: return level_screen::create();
        case ScreenKind::Spa: return spa_screen_playarea::create();
        case ScreenKind::Makeup: return Makeup_screen_playarea::create();
        case ScreenKind::Dressup: return Dressup_playarea::create();
    }
    return nullptr;
}

// For kinds other than the language popup, hold is left untouched.
void holdPicturesOf(ScreenKind kind, gg::PictureHold& hold) {
    if (kind == ScreenKind::LanguagePopup) LanguageSelection::holdPictures(hold);
}

// The new scene is created before replaceScene is entered, since arguments are evaluated first.
void goTo(ScreenKind kind) { replaceScene(createScene(kind)); }

}  // namespace app
