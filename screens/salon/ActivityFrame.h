#pragma once
// The frame every activity screen stands in: the in-activity settings panel, set to slide in the
// activity's direction, and the rewarded-video button. Each activity gives one row; where in its
// set-up it adds each part is its own affair.

#include <cstdint>

#include "app/ScreenLayer.h"

class Setting_Playarea;  // (a global of the same name holds the spa's panel: write "class Setting_Playarea")

namespace salon {

/// How one activity places its settings panel and video button.
struct ActivityFrameRow {
    int32_t panel_direction;   ///< stored in setting_panel_open_mode before the panel is made
    bool panel_moved;          ///< the panel layer is moved to (panel_x, panel_y)
    double panel_x, panel_y;   ///< design point of the panel layer when moved
    int panel_z;               ///< drawing order of the panel layer
    double video_x, video_y;   ///< design point of the video button's menu
};

// clang-format off
//                                            direction moved  panel x, y  z    video x, y
inline constexpr ActivityFrameRow kSpaFrame    {3,        false, 0,   0,     5,   700.430603, 948.25061};
inline constexpr ActivityFrameRow kMakeupFrame {3,        false, 0,   0,     5,   60.430603,  850.25061};
inline constexpr ActivityFrameRow kDressupFrame{4,        true,  650, 0,     550, 200,        820};
// clang-format on

/// Stores the row's slide direction, makes a settings panel, places it and adds it to the
/// screen; the panel, or null when it could not be made.
class Setting_Playarea* addSettingsPanel(app::ScreenLayer& screen, const ActivityFrameRow& row);

/// Adds the rewarded-video button at the row's point.
app::ButtonInMenu addVideoButton(app::ScreenLayer& screen, const ActivityFrameRow& row);

}  // namespace salon
