#include "screens/spa/spa_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "screens/menus/SettingsPanel.h"

namespace {
constexpr int32_t kPanelDirection = 3;  // the panel slides to the right
constexpr int kPanelZ = 5;
constexpr int kVideoZ = 100;
constexpr float kVideoPulseTime = 0.8f;
}  // namespace

bool spa_screen_playarea::buildScreen() {
    background = gg::Sprite::create("spa_I Pad Size.png");
    if (background != nullptr) {
        background->setName("background");
        background->setPosition(designPoint(384, 512));
        background->setScale(scale_x, scale_y);
        addChild(background);
    }

    // The face and scenery, the tools with their markers and effects, and the tool strip are
    // added here, after the background and before the settings panel.

    setting_panel_open_mode = kPanelDirection;
    class Setting_Playarea* panel = Setting_Playarea::create();
    Setting_Playarea = panel;
    if (panel != nullptr) addChild(panel, kPanelZ);
    return true;
}

void spa_screen_playarea::buildLast() {
    using namespace gg::act;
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
        video_menu->setPosition(designPoint(700.430603, 948.25061));
        addChild(video_menu, kVideoZ);
    }
}
