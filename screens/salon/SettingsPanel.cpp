/*
 * Builds a gear button with a row of buttons folded behind it, and answers taps on all of them.
 * init() makes the buttons from two constant tables, one for the buttons and one for what differs
 * between the two panels. Each click then goes through panel_clicked(), which locks the menus for
 * a moment and picks the action by the button's tag. The open state belongs to the panel, while
 * the sound state is the global is_music_on, which init() applies and toggle_sound() flips. The
 * template bodies live here and are instantiated at the end for both field sets.
 */
#include "screens/salon/SettingsPanel.h"

#include <iterator>
#include <string>
#include <vector>

#include "app/Buttons.h"
#include "app/DesignFrame.h"
#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "app/Navigation.h"
#include "bridge/AdmobHelper.h"
#include "gg/Actions.h"
#include "gg/Engine.h"

namespace panel {

namespace {
constexpr Pulse kNoPulse{0, {}};
// Every pulse ends at factor 1.0, the scale kButtons gives buttons 2 to 5, so a pulsed button
// comes to rest at the size it was built with. The step count must match the filled steps, at most
// three.
constexpr Pulse kMenuPulse{2, {{0.2f, 0.9}, {0.2f, 1.0}}};
constexpr Pulse kBigPulse{3, {{0.3f, 0.5}, {0.3f, 1.2}, {0.2f, 1.0}}};
constexpr Pulse kSmallPulse{3, {{0.3f, 0.5}, {0.3f, 1.0}, {0.2f, 1.0}}};
constexpr Pulse kSharePulse{2, {{0.2f, 0.5}, {0.2f, 1.0}}};

constexpr const char* kSoundOnPicture = "Sound-On.png";
constexpr const char* kSoundOffPicture = "Sound-Off.png";
constexpr const char* kTapSound = "tap_sound.mp3";

constexpr float kSlideStep = 120.0f;  // design units between two buttons of the open row
constexpr float kFirstSlide = 0.5f;   // seconds the gear's own menu takes
constexpr double kSlideGrowth = 0.2;  // each further menu takes this much longer
constexpr float kGearTurn = 180.0f;
constexpr float kGearTurnTime = 0.5f;
constexpr float kLockTime = 1.0f;     // no button answers for this long after a tap
constexpr float kMenuDelay = 0.5f;    // the Menu button changes screen after this
}  // namespace

/// One button of a panel; its tag is its slide index. A null picture or name comes from the
/// panel's row (tag 2) or from the sound state (tag 3).
struct ButtonRow {
    const char* picture;
    double scale;  // factor of m
    const char* name;
};

// clang-format off
constexpr ButtonRow kButtons[] = {
    {},                                              // slide indices start at 1
    {"Setting-Button.png",    1.2, "setting_button"},
    {nullptr,                 1.0, nullptr},
    {nullptr,                 1.0, "sound_button"},
    {"main_Share-Button.png", 1.0, "share_button"},
    {"More.png",              1.0, "more_button"},
};

// The order is fixed: each field struct's kRow indexes this table through kActivityRow (0) and
// kMenuRow (1).
const PanelRow kPanelRows[] = {
    // class                point      gear  second picture   second name    second pulse sound pulse share more pulse  direction
    {"Setting_Playarea",    60, 960,   true, "Menu-Button.png", "menu_button", kMenuPulse, kNoPulse,   1,    kSmallPulse, 0},
    {"Baby_setting_panel", 700, 150,  false, "Rate-Us.png",     "rate_button", kBigPulse,  kBigPulse,  2,    kBigPulse,   4},
};
// clang-format on
static_assert(std::size(kButtons) == 6, "slide indices 1 to 5 after the unused 0");
static_assert(std::size(kPanelRows) == 2, "one row per settings panel");

// A negative k reverses the displacement, which is how toggle() folds the row with the same
// direction value it opened with.
gg::Vec2 slide_offset(int32_t direction, float k) {
    switch (direction) {
        case 1: return {0.0f, -k};
        case 2: return {0.0f, k};
        case 3: return {k, 0.0f};
        case 4: return {-k, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

}  // namespace panel

namespace {
gg::Audio& audio() { return gg::Engine::get().audio(); }
/// The tap sound: once, pitch 1, pan 0, gain 1.
void play_tap() { audio().playEffect(panel::kTapSound, false, 1.0f, 0.0f, 1.0f); }
app::DesignScale windowScale() { return app::DesignScale::of(gg::Engine::get().director().winSize()); }
}  // namespace

template <class Fields>
bool SettingsPanel<Fields>::init() {
    if (!gg::Layer::init()) return false;
    const panel::PanelRow& r = row();
    setName(r.class_name);
    // Bounds the loops that slide, disable and enable the menus; at 0 none of them would touch a
    // menu.
    this->item_count = 5;
    if constexpr (!kActivity) this->open_direction = r.own_direction;

    const app::DesignScale scale = windowScale();
    // Must be set before the first make_button() call below, which scales by it; run_pulse() later
    // reuses the same value.
    m_ = scale.mean();

    // Slide order is 1 gear, 2 menu or rate, 3 sound, 4 share, 5 more; the gear is added last so
    // that it lies on top of the folded row.
    gg::MenuItem** const fields[6] = {nullptr, &this->setting_button, &this->second_button(), &this->sound_button,
                                      &this->share_button, &this->more_button};
    for (int i = 1; i <= 5; ++i) {
        const panel::ButtonRow& b = panel::kButtons[i];
        const char* picture = i == 2 ? r.second_picture
                              : i == 3 ? (is_music_on ? panel::kSoundOnPicture : panel::kSoundOffPicture)
                                       : b.picture;
        *fields[i] = make_button(picture, i, app::scaled(m_, b.scale), i == 2 ? r.second_name : b.name);
    }
    heldAhead_.picture(is_music_on ? panel::kSoundOffPicture : panel::kSoundOnPicture);
    // A menu per button lets toggle() move each one a different distance. All five start at the
    // same point, which is the folded position that is_open = false stands for.
    for (int i : {2, 3, 4, 5, 1}) {
        gg::Menu* menu = gg::Menu::create(*fields[i]);
        this->button_menus[i] = menu;
        if (!menu) continue;
        menu->setName(app::indexedName("button_menus", i));
        menu->setPosition(app::designPoint(scale, r.point_x, r.point_y));
        addChild(menu, 100);
    }

    // Silence is made with zero volumes, not by pausing, so toggle_sound() can bring the sound
    // back by restoring the same two levels, 0.5 for music and 1.0 for effects.
    if (!is_music_on) {
        audio().setEffectsVolume(0.0f);
        audio().setBackgroundMusicVolume(0.0f);
    } else {
        audio().setBackgroundMusicVolume(0.5f);
        audio().setEffectsVolume(1.0f);
        audio().resumeBackgroundMusic();
    }

    setTouchEnabled(true);
    return true;
}

template <class Fields>
gg::MenuItem* SettingsPanel<Fields>::make_button(const char* picture, int tag, float scale, const char* name) {
    // The handler captures a bare this, so it is valid only while the panel lives.
    return app::makeButton(app::button(picture, name, tag, scale), [this](gg::MenuItem* sender) { panel_clicked(sender); });
}

template <class Fields>
bool SettingsPanel<Fields>::onTouchBegan(gg::Touch*, gg::Event*) {
    return true;
}

template <class Fields>
void SettingsPanel<Fields>::panel_clicked(gg::MenuItem* sender) {
    if (!sender) return;  // a host may hand over a button whose picture was missing
    const int tag = sender->tag();
    // The lock covers all five menus, whichever button was tapped, and comes before the action so
    // that a second tap cannot start another slide at once. It only stops taps on the menus; a
    // host's direct call still gets through.
    panel_desable(0.0f);
    scheduleOnce(&SettingsPanel::panel_enable, panel::kLockTime);
    play_tap();

    const panel::PanelRow& r = row();
    switch (tag) {
        case 1:
            toggle();
            break;
        case 2:
            run_pulse(this->second_button(), r.second_pulse);
            // The branch must be resolved at compile time, because goto_levelScreen() exists only
            // for the activity panel. Its 0.5 s delay lets the 0.4 s menu pulse finish before the
            // scene changes.
            if constexpr (kActivity) {
                scheduleOnce(&SettingsPanel::goto_levelScreen, panel::kMenuDelay);
            } else {
                game_log("RATE US");
                AdmobHelper::rateUs();
            }
            break;
        case 3:
            run_pulse(this->sound_button, r.sound_pulse);
            toggle_sound();
            break;
        case 4:
            // One tap sound has already played above, so the loop starts at 1: a row value of 1
            // adds none, 2 adds one more.
            for (int i = 1; i < r.share_tap_sounds; ++i) play_tap();
            run_pulse(this->share_button, panel::kSharePulse);
            AdmobHelper::shareApp();
            break;
        case 5:
            run_pulse(this->more_button, r.more_pulse);
            game_log("More_games");
            AdmobHelper::moreGames();
            break;
        default:
            break;
    }
}

template <class Fields>
void SettingsPanel<Fields>::toggle() {
    const bool opening = !this->is_open;
    this->is_open = opening;
    const float turn = opening ? panel::kGearTurn : -panel::kGearTurn;
    if (row().gear_turns && this->setting_button)
        this->setting_button->runAction(gg::act::sequence(gg::act::delay(0.0f), gg::act::rotateBy(panel::kGearTurnTime, turn)));

    const app::DesignScale scale = windowScale();
    const int32_t direction = slide_direction();
    const float step = opening ? panel::kSlideStep : -panel::kSlideStep;
    // When opening, menus 1 to 5 get offsets 0, 120, 240, 360 and 480 and times of about 0.5, 0.7,
    // 0.9, 1.1 and 1.3 s; the gear therefore stays put. Folding negates the offsets. The moves are
    // relative, so each fold must undo exactly what the opening did.
    float d = panel::kFirstSlide;
    float k = 0.0f;
    for (int i = 1; i <= this->item_count && i <= 5; ++i) {
        const gg::Vec2 offset = panel::slide_offset(direction, k);
        if (gg::Menu* menu = this->button_menus[i])
            menu->runAction(gg::act::sequence(gg::act::delay(0.0f),
                                              gg::act::easeBackOut(gg::act::moveBy(d, {scale.x * offset.x, scale.y * offset.y}))));
        // Advances even when a menu is missing, so the later menus keep their own slots.
        k += step;
        d = static_cast<float>(static_cast<double>(d) + panel::kSlideGrowth);
    }
}

template <class Fields>
void SettingsPanel<Fields>::toggle_sound() {
    if (!is_music_on) {
        is_music_on = true;
        if (this->sound_button) {
            this->sound_button->setNormalPicture(panel::kSoundOnPicture);
            this->sound_button->setSelectedPicture(panel::kSoundOnPicture);
        }
        audio().setEffectsVolume(1.0f);
        audio().setBackgroundMusicVolume(0.5f);
        // The tap sound from panel_clicked() was played while the effects volume was still zero;
        // this one is heard because the volume has just been restored.
        play_tap();
    } else {
        is_music_on = false;
        if (this->sound_button) {
            this->sound_button->setNormalPicture(panel::kSoundOffPicture);
            this->sound_button->setSelectedPicture(panel::kSoundOffPicture);
        }
        audio().setEffectsVolume(0.0f);
        audio().setBackgroundMusicVolume(0.0f);
    }
}

template <class Fields>
void SettingsPanel<Fields>::run_pulse(gg::MenuItem* button, const panel::Pulse& pulse) const {
    // Targets are absolute scales, not multiples of the current one: kBigPulse goes to 0.5, 1.2,
    // then 1.0 times m_. A pulse with zero steps returns here, so no empty sequence is run.
    if (!button || pulse.steps == 0) return;
    std::vector<gg::ActionPtr> steps;
    for (int i = 0; i < pulse.steps; ++i)
        steps.push_back(gg::act::scaleTo(pulse.step[i].duration, app::scaled(m_, pulse.step[i].factor)));
    button->runAction(gg::act::sequence(std::move(steps)));
}

template <class Fields>
void SettingsPanel<Fields>::panel_desable(float) {
    // The extra limit of 5 keeps the index inside button_menus, whose last slot is 5, even if
    // item_count were larger.
    for (int i = 1; i <= this->item_count && i <= 5; ++i)
        if (this->button_menus[i]) this->button_menus[i]->setEnabled(false);
}

template <class Fields>
void SettingsPanel<Fields>::panel_enable(float) {
    for (int i = 1; i <= this->item_count && i <= 5; ++i)
        if (this->button_menus[i]) this->button_menus[i]->setEnabled(true);
}

template <class Fields>
int32_t SettingsPanel<Fields>::slide_direction() const {
    // The activity panel reads the shared setting at every toggle, so its value must be the same
    // at opening and folding for the menus to return to their starting point.
    if constexpr (kActivity)
        return setting_panel_open_mode;
    else
        return this->open_direction;
}

template <class Fields>
void SettingsPanel<Fields>::describeState(gg::StateWriter& out) const {
    out.field("item_count", static_cast<int>(this->item_count));
    out.field("is_open", this->is_open);
    // Only the menu panel has this field, so the line must be discarded at compile time for the
    // other.
    if constexpr (!kActivity) out.field("open_direction", static_cast<int>(this->open_direction));
}

// The header declares these instantiations extern, so other sources link to the code generated
// here. A further field struct needs its own line in both places.
template class SettingsPanel<panel::ActivityPanelFields>;
template class SettingsPanel<panel::MenuPanelFields>;

class Setting_Playarea* Setting_Playarea::create() {
    return gg::create<class Setting_Playarea>();
}

Baby_setting_panel* Baby_setting_panel::create() {
    return gg::create<Baby_setting_panel>();
}
