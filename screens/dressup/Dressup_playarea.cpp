#include "screens/dressup/Dressup_playarea.h"

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Actions.h"
#include "screens/salon/SettingsPanel.h"

namespace {
constexpr int32_t kPanelDirection = 4;  // the panel slides to the left
constexpr int kPanelZ = 550;
}  // namespace

bool Dressup_playarea::buildScreen() {
    game_log("Main Dressup");
    background = addSprite("Dress_I Pad Size.png", "background", designPoint(384, 512));

    // The face and body layers, the worn layers and the hand, the sliding category bar, the side
    // item panel with its paging buttons and the thumbnails are added here, between the
    // background and the video button.

    const PulsingButton video = addVideoButton(designPoint(200, 820));
    video_button = video.button;
    video_menu = video.menu;

    game_log("Main Setting_Playarea");
    setting_panel_open_mode = kPanelDirection;
    if (class Setting_Playarea* panel = Setting_Playarea::create()) {
        panel->setPosition(designPoint(650, 0));
        addChild(panel, kPanelZ);
    }
    return true;
}
