#pragma once
// The makeup activity: the princess with eight catalogues of makeup and jewellery, chosen from a
// category bar at the bottom and a side panel of thumbnails. This file holds the screen's frame:
// background, settings panel and rewarded-video button; the princess, the catalogues, the bar and
// the side panel are built on it.

#include "app/Screen.h"
#include "gg/Menu.h"
#include "gg/Sprite.h"

/// The makeup screen.
class Makeup_screen_playarea : public app::Screen<Makeup_screen_playarea, app::ScreenKind::Makeup> {
protected:
    bool buildScreen() override;
    void buildLast() override;

private:
    // The catalogue fields (loop_index, the open flags, panel_page, bar_page, ...) are declared
    // around the nodes below in the order the screen gives them.
    gg::MenuItem* video_button = nullptr;  ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;        ///< the menu holding video_button
    gg::Sprite* background = nullptr;      ///< "makeup_I-Pad-Size.png"
};
