#pragma once
// The activity select: three hopping activity pictures (spa, makeup, dress-up), a rewarded-video
// button and a Home button. A tap on a picture bursts particles at the finger and opens that
// activity one second later; every visit asks the host for a full-screen advertisement.

#include <cstdint>

#include "app/Screen.h"
#include "gg/Layer.h"
#include "gg/Menu.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"

/// The activity select.
class level_screen : public app::Screen<level_screen, app::ScreenKind::ActivitySelect> {
public:
    /// Creates `burst` from the particle file of selected_activity at the finger.
    void particle(float dt);
    /// Replaces the running scene with the spa.
    void spa_replace(float dt);
    /// Replaces the running scene with the makeup screen.
    void makeup_replace(float dt);
    /// Replaces the running scene with the dress-up screen.
    void dress_replace(float dt);
    /// The Home button: click, then the main menu.
    void Home_clicked(gg::MenuItem* button);

    /// Reports the scaffold's fields, touch_point and selected_activity.
    void describeState(gg::StateWriter& out) const override;

protected:
    bool buildScreen() override;
    void hitTests(gg::Vec2 point) override;

private:
    /// One activity picture: its node, place, burst and hand-over.
    struct ActivityRow;
    /// The three activity pictures in the order they are added and hit-tested.
    static const ActivityRow kActivities[];

    gg::Vec2 touch_point;                    ///< last touch begin, in touch_plane's coordinates
    int32_t selected_activity = 0;           ///< 0 until a pick; 1 spa, 2 makeup, 3 dress-up
    gg::ParticleSystem* burst = nullptr;     ///< the last particle burst created
    gg::Sprite* background = nullptr;        ///< "level_Background.png"
    gg::LayerColor* touch_plane = nullptr;   ///< transparent plane the activity tests are made in
    gg::Sprite* spa_picture = nullptr;       ///< "Level-1.png", hopping
    gg::Sprite* makeup_picture = nullptr;    ///< "Level-2.png", hopping
    gg::Sprite* dress_picture = nullptr;     ///< "Level-3.png", hopping
    gg::Sprite* video_button = nullptr;      ///< "video_ads_button.png", hit-tested
    gg::MenuItem* home_button = nullptr;     ///< "Home-Button.png", pulsing; leads to the main menu
    gg::Menu* home_menu = nullptr;           ///< the menu holding home_button
};
