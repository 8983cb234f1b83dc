/*
 * Adds an activity screen's settings panel and video button at the places given by its row.
 */
#include "screens/salon/ActivityFrame.h"

#include "app/GameGlobals.h"
#include "screens/salon/SettingsPanel.h"

namespace salon {

class Setting_Playarea* addSettingsPanel(app::ScreenLayer& screen, const ActivityFrameRow& row) {
    // This global is written before create(), so the direction is already set while the panel is
    // built.
    setting_panel_open_mode = row.panel_direction;
    class Setting_Playarea* panel = Setting_Playarea::create();
    if (panel == nullptr) return nullptr;
    if (row.panel_moved) panel->setPosition(screen.designPoint(row.panel_x, row.panel_y));
    screen.addChild(panel, row.panel_z);
    return panel;
}

app::ButtonInMenu addVideoButton(app::ScreenLayer& screen, const ActivityFrameRow& row) {
    return screen.addVideoButton(screen.designPoint(row.video_x, row.video_y));
}

}  // namespace salon
