#include "screens/spa/spa_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "screens/salon/ActivityFrame.h"

bool spa_screen_playarea::buildScreen() {
    background = addSprite("spa_I Pad Size.png", "background", designPoint(384, 512));

    // The face and scenery, the tools with their markers and effects, and the tool strip are
    // added here, after the background and before the settings panel.

    Setting_Playarea = salon::addSettingsPanel(*this, salon::kSpaFrame);
    return true;
}

void spa_screen_playarea::buildLast() {
    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kSpaFrame);
    video_button = video.button;
    video_menu = video.menu;
}
