#include "screens/makeup/Makeup_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "screens/salon/ActivityFrame.h"

bool Makeup_screen_playarea::buildScreen() {
    background = addSprite("makeup_I-Pad-Size.png", "background", designPoint(384, 512));

    // The princess's layers, the category bar, the side item panel with its paging buttons and
    // the thumbnails are added here, after the background and before the settings panel.

    salon::addSettingsPanel(*this, salon::kMakeupFrame);
    return true;
}

void Makeup_screen_playarea::buildLast() {
    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kMakeupFrame);
    video_button = video.button;
    video_menu = video.menu;
}
