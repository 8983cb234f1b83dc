#include "screens/makeup/Makeup_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "screens/salon/SettingsPanel.h"

namespace {
constexpr int32_t kPanelDirection = 3;  // the panel slides to the right
constexpr int kPanelZ = 5;
}  // namespace

bool Makeup_screen_playarea::buildScreen() {
    background = addSprite("makeup_I-Pad-Size.png", "background", designPoint(384, 512));

    // The princess's layers, the category bar, the side item panel with its paging buttons and
    // the thumbnails are added here, after the background and before the settings panel.

    setting_panel_open_mode = kPanelDirection;
    if (class Setting_Playarea* panel = Setting_Playarea::create()) addChild(panel, kPanelZ);
    return true;
}

void Makeup_screen_playarea::buildLast() {
    const PulsingButton video = addVideoButton(designPoint(60.430603, 850.25061));
    video_button = video.button;
    video_menu = video.menu;
}
