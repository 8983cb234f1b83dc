#include "screens/dressup/Dressup_playarea.h"

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Actions.h"
#include "screens/menus/SettingsPanel.h"

namespace {
constexpr int32_t kPanelDirection = 4;  // the panel slides to the left
constexpr int kPanelZ = 550;
constexpr int kVideoZ = 100;
constexpr float kVideoPulseTime = 0.8f;
}  // namespace

bool Dressup_playarea::buildScreen() {
    using namespace gg::act;

    game_log("Main Dressup");
    background = gg::Sprite::create("Dress_I Pad Size.png");
    if (background != nullptr) {
        background->setName("background");
        background->setPosition(designPoint(384, 512));
        background->setScale(scale_x, scale_y);
        addChild(background);
    }

    // The face and body layers, the worn layers and the hand, the sliding category bar, the side
    // item panel with its paging buttons and the thumbnails are added here, between the
    // background and the video button.

    video_button = gg::MenuItem::create("video_ads_button.png", "video_ads_button.png",
                                        [this](gg::MenuItem* sender) { VideoADS_clicked(sender); });
    if (video_button != nullptr) {
        video_button->setName("video_button");
        video_button->setTag(1);
        video_button->setScale(meanScale());
        video_button->runAction(repeatForever(sequence(scaleTo(kVideoPulseTime, 0.9f), scaleTo(kVideoPulseTime, 1.0f))));
    }
    video_menu = gg::Menu::create(video_button);
    if (video_menu != nullptr) {
        video_menu->setName("video_menu");
        video_menu->setPosition(designPoint(200, 820));
        addChild(video_menu, kVideoZ);
    }

    game_log("Main Setting_Playarea");
    setting_panel_open_mode = kPanelDirection;
    if (class Setting_Playarea* panel = Setting_Playarea::create()) {
        panel->setPosition(designPoint(650, 0));
        addChild(panel, kPanelZ);
    }
    return true;
}
