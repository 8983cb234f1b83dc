#include "screens/spa/spa_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "screens/salon/SettingsPanel.h"

namespace {
constexpr int32_t kPanelDirection = 3;  // the panel slides to the right
constexpr int kPanelZ = 5;
}  // namespace

bool spa_screen_playarea::buildScreen() {
    background = addSprite("spa_I Pad Size.png", "background", designPoint(384, 512));

    // The face and scenery, the tools with their markers and effects, and the tool strip are
    // added here, after the background and before the settings panel.

    setting_panel_open_mode = kPanelDirection;
    class Setting_Playarea* panel = Setting_Playarea::create();
    Setting_Playarea = panel;
    if (panel != nullptr) addChild(panel, kPanelZ);
    return true;
}

void spa_screen_playarea::buildLast() {
    const PulsingButton video = addVideoButton(designPoint(700.430603, 948.25061));
    video_button = video.button;
    video_menu = video.menu;
}
