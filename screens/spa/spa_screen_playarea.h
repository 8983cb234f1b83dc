#pragma once
// The spa: the princess's face, treated with seventeen tools dragged one after another from a
// tool strip at the bottom. This file holds the screen's frame: background, settings panel and
// rewarded-video button; the face, the tools and their strip are built on it.

#include "app/Screen.h"
#include "gg/Menu.h"
#include "gg/Sprite.h"

/// The spa screen.
class spa_screen_playarea : public app::Screen<spa_screen_playarea, app::ScreenKind::Spa> {
protected:
    bool buildScreen() override;
    void buildLast() override;

private:
    // The step fields (tool_needto_use, tool_using, ...) and the face, tool and strip nodes join
    // the nodes below.
    gg::Sprite* background = nullptr;      ///< "spa_I Pad Size.png"
    gg::MenuItem* video_button = nullptr;  ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;        ///< the menu holding video_button
};
