#pragma once
// The dress-up activity: the princess with nine catalogues of clothing and jewellery, chosen from
// a category bar at the left edge and a side panel of thumbnails. This file holds the screen's
// frame: background, rewarded-video button and settings panel; the princess, the catalogues, the
// bar and the side panel are built on it.

#include "app/Screen.h"
#include "gg/Menu.h"
#include "gg/Sprite.h"

/// The dress-up screen.
class Dressup_playarea : public app::Screen<Dressup_playarea, app::ScreenKind::Dressup> {
protected:
    bool buildScreen() override;

private:
    // The catalogue fields (loop_index, the open flags, panel_page, the chosen items, ...) are
    // declared around the nodes below in the order the screen gives them.
    gg::Sprite* background = nullptr;      ///< "Dress_I Pad Size.png"
    gg::MenuItem* video_button = nullptr;  ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;        ///< the menu holding video_button
};
