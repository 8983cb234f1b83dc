#include "screens/dressup/Dressup_playarea.h"

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Actions.h"
#include "screens/salon/ActivityFrame.h"

bool Dressup_playarea::buildScreen() {
    game_log("Main Dressup");
    background = addSprite("Dress_I Pad Size.png", "background", designPoint(384, 512));

    // The face and body layers, the worn layers and the hand, the sliding category bar, the side
    // item panel with its paging buttons and the thumbnails are added here, between the
    // background and the video button.

    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kDressupFrame);
    video_button = video.button;
    video_menu = video.menu;

    game_log("Main Setting_Playarea");
    salon::addSettingsPanel(*this, salon::kDressupFrame);
    return true;
}
