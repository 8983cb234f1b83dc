#include "screens/menus/level_screen.h"

#include <iterator>

#include "app/GameLog.h"
#include "app/Navigation.h"
#include "bridge/AdmobHelper.h"
#include "gg/Actions.h"
#include "gg/Engine.h"

// The member pointers let the same loops fill the sprite fields and schedule the right hand-over.
// Row order is both the order of adding and the order of testing, and the activity values must
// differ because particle finds its row by them.
struct level_screen::ActivityRow {
    const char* log_before;                 // debug line written before the picture is added
    gg::Sprite* level_screen::*field;
    const char* name;
    const char* picture;
    double x;                               // window x, not multiplied by the design scale
    double y;                               // design y
    int32_t activity;                       // value of selected_activity once picked
    const char* burst_file;                 // particle file of the pick's burst
    void (level_screen::*replace)(float);   // the hand-over
};

// clang-format off
const level_screen::ActivityRow level_screen::kActivities[] = {
    {"3_level", &level_screen::spa_picture,    "spa_picture",    "Level-1.png", 219.27016, 780.558899, 1, "ExplodingRing.plist",               &level_screen::spa_replace},
    {"4_level", &level_screen::makeup_picture, "makeup_picture", "Level-2.png", 570.69293, 560.919678, 2, "dress.plist",                       &level_screen::makeup_replace},
    {nullptr,   &level_screen::dress_picture,  "dress_picture",  "Level-3.png", 212.28162, 200.511627, 3, "Complete_Star_Blue_Particle.plist", &level_screen::dress_replace},
};
// clang-format on

namespace {
constexpr const char* kTapSound = "level_viewtap.mp3";
// The burst comes first and has about 0.9 s on screen before the hand-over.
constexpr float kBurstDelay = 0.1f;     // seconds from the pick to the burst
constexpr float kHandOverDelay = 1.0f;  // seconds from the pick to the activity
constexpr int kBurstZ = 5000;
constexpr float kHopHeight = 5.0f;
constexpr int kHops = 3;
constexpr float kHopTime = 1.0f;
constexpr float kHomePulseTime = 0.8f;
constexpr int kHomeMenuZ = 100;

}  // namespace

bool level_screen::buildScreen() {
    using namespace gg::act;
    static_assert(std::size(kActivities) == 3, "three activities");

    game_log("1_level");
    AdmobHelper::AppLovin_FullAd();

    background = addSprite("level_Background.png", "background", designPoint(384, 512));
    for (const ActivityRow& row : kActivities) heldAhead().particles(row.burst_file);

    game_log("2_level");
    touch_plane = gg::LayerColor::create({0, 0, 0, 0}, 3072, 1024);
    if (touch_plane != nullptr) {
        touch_plane->setName("touch_plane");
        touch_plane->setPosition(0, 0);
        addChild(touch_plane, 50);
    }

    for (const ActivityRow& row : kActivities) {
        if (row.log_before != nullptr) game_log("%s", row.log_before);
        // Drawn for every picture, so that one missing picture leaves the others' delays alone.
        const float d = static_cast<float>(gg::Engine::get().random().next32() % 3 + 1);
        const gg::Vec2 at{static_cast<float>(row.x), app::scaled(scale_y, row.y)};
        gg::Sprite* picture = addSprite(row.picture, row.name, at);
        this->*row.field = picture;
        if (picture != nullptr)
            picture->runAction(repeatForever(sequence(delay(d), jumpBy(kHopTime, {0, 0}, kHopHeight, kHops))));
    }

    game_log("5_level");
    video_button = addSprite("video_ads_button.png", "video_button", designPoint(700.430603, 958.25061));

    game_log("6_level");
    const PulsingButton home = addPulsingButton("Home-Button.png", "home_button", "home_menu", 1, designPoint(60, 940),
                                                kHomeMenuZ, kHomePulseTime,
                                                [this](gg::MenuItem* sender) { Home_clicked(sender); });
    home_button = home.button;
    home_menu = home.menu;
    game_log("8_level");
    return true;
}

void level_screen::hitTests(gg::Vec2 point) {
    touch_point = point;
    if (app::boxHolds(video_button, touch_point)) VideoADS_clicked(nullptr);
    if (touch_plane != nullptr) touch_point = intoChild(touch_plane, touch_point);
    // Each test is made whatever the earlier ones found.
    for (const ActivityRow& row : kActivities) {
        if (!app::boxHolds(this->*row.field, touch_point)) continue;
        selected_activity = row.activity;
        gg::Engine::get().audio().playEffect(kTapSound);
        scheduleOnce(&level_screen::particle, kBurstDelay);
        scheduleOnce(row.replace, kHandOverDelay);
    }
}

// Scheduled by hitTests. While selected_activity is 0 no row matches and nothing is created; a
// particle file that cannot be loaded also ends the step without a burst, and the hand-over is
// scheduled separately and still follows.
void level_screen::particle(float) {
    for (const ActivityRow& row : kActivities) {
        if (row.activity != selected_activity) continue;
        burst = gg::ParticleSystem::create(row.burst_file);
        if (burst == nullptr) return;
        burst->setName("burst");
        burst->setPosition(designPoint(touch_point.x, touch_point.y));
        burst->setScale(scale_x, scale_y);
        addChild(burst, kBurstZ);
        return;
    }
}

// This and the next two are reached through the replace pointer of their table rows, so their
// signatures must stay the same. The scheduler's time argument is not needed.
void level_screen::spa_replace(float) { app::goTo(app::ScreenKind::Spa); }

void level_screen::makeup_replace(float) { app::goTo(app::ScreenKind::Makeup); }

void level_screen::dress_replace(float) { app::goTo(app::ScreenKind::Dressup); }

// Leaves at once, without the delay the pictures use, and ignores which item sent the call.
void level_screen::Home_clicked(gg::MenuItem*) {
    gg::Engine::get().audio().playEffect("click.mp3");
    app::goTo(app::ScreenKind::MainMenu);
}

void level_screen::describeState(gg::StateWriter& out) const {
    ScreenLayer::describeState(out);
    out.field("touch_point.x", touch_point.x);
    out.field("touch_point.y", touch_point.y);
    out.field("selected_activity", static_cast<int>(selected_activity));
}
