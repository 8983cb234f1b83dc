#pragma once
// The two settings panels: a gear button that unfolds a row of four buttons (sound, share, more
// games, and Menu or Rate us) and folds it back on the next tap. Setting_Playarea serves the
// three activity screens, Baby_setting_panel the title menu. Both are one implementation,
// SettingsPanel<Fields>; the fields of each class are a struct of their own (so each class has
// exactly its own fields, in order) and every other difference is a row of kPanelRows.

#include <cstdint>
#include <type_traits>

#include "app/Navigation.h"
#include "gg/Layer.h"
#include "gg/Menu.h"
#include "gg/PictureHold.h"

namespace panel {

/// One scale-to step of a button pulse: duration in seconds, target as a factor of m.
struct PulseStep {
    float duration;
    double factor;
};

/// A button pulse of up to three scale-to steps (0 steps: no pulse).
struct Pulse {
    int steps;
    PulseStep step[3];
};

/// How one panel class differs from the other.
struct PanelRow {
    const char* class_name;      ///< the panel layer's name in scene dumps
    float point_x, point_y;      ///< design point of all five menus
    bool gear_turns;             ///< the gear rotates by +-180 degrees on each gear tap
    const char* second_picture;  ///< picture of the tag-2 button
    const char* second_name;     ///< field name of the tag-2 button
    Pulse second_pulse;          ///< pulse of the tag-2 button
    Pulse sound_pulse;           ///< pulse of the sound button before it toggles
    int share_tap_sounds;        ///< tap sounds a share tap plays in all
    Pulse more_pulse;            ///< pulse of the more-games button
    int32_t own_direction;       ///< the panel's own slide direction; 0: it reads setting_panel_open_mode
};

/// Row indices of kPanelRows.
inline constexpr int kActivityRow = 0;
inline constexpr int kMenuRow = 1;
/// The two panel classes, one row each.
extern const PanelRow kPanelRows[];

/// Slide displacement in design units of a menu with running offset k for a direction value:
/// 1 down, 2 up, 3 right, 4 left, anything else no movement.
[[nodiscard]] gg::Vec2 slide_offset(int32_t direction, float k);

/// Fields of Setting_Playarea, in declaration order.
struct ActivityPanelFields {
    static constexpr int kRow = kActivityRow;
    int32_t item_count = 0;                  ///< menus that slide (the gear and its four buttons)
    bool is_open = false;                    ///< true while the row is unfolded
    gg::MenuItem* setting_button = nullptr;  ///< the gear, tag 1
    gg::MenuItem* menu_button = nullptr;     ///< back to the activity select, tag 2
    gg::MenuItem* sound_button = nullptr;    ///< sound on / off, tag 3
    gg::MenuItem* share_button = nullptr;    ///< share the app, tag 4
    gg::MenuItem* more_button = nullptr;     ///< more games, tag 5
    gg::Menu* button_menus[6] = {};          ///< one menu per button, [1..5] in slide order
    /// The tag-2 button under its own name.
    gg::MenuItem*& second_button() { return menu_button; }
};

/// Fields of Baby_setting_panel, in declaration order.
struct MenuPanelFields {
    static constexpr int kRow = kMenuRow;
    int32_t item_count = 0;                  ///< menus that slide (the gear and its four buttons)
    bool is_open = false;                    ///< true while the row is unfolded
    int32_t open_direction = 0;              ///< the slide direction (4, left)
    gg::MenuItem* setting_button = nullptr;  ///< the gear, tag 1
    gg::MenuItem* rate_button = nullptr;     ///< rate the app, tag 2
    gg::MenuItem* sound_button = nullptr;    ///< sound on / off, tag 3
    gg::MenuItem* share_button = nullptr;    ///< share the app, tag 4
    gg::MenuItem* more_button = nullptr;     ///< more games, tag 5
    gg::Menu* button_menus[6] = {};          ///< one menu per button, [1..5] in slide order
    /// The tag-2 button under its own name.
    gg::MenuItem*& second_button() { return rate_button; }
};

}  // namespace panel

/// The shared implementation of both settings panels.
template <class Fields>
class SettingsPanel : public gg::Layer, public Fields {
public:
    /// True for the in-activity panel (Setting_Playarea).
    static constexpr bool kActivity = std::is_same_v<Fields, panel::ActivityPanelFields>;

    /// Builds the five buttons and their menus and applies the sound state.
    bool init() override;
    /// Claims every touch and does nothing with it; only the buttons react.
    bool onTouchBegan(gg::Touch* touch, gg::Event* event) override;
    /// The click handler of all five buttons, told apart by tag. A host may call it with
    /// setting_button to toggle the panel as a gear tap does.
    void panel_clicked(gg::MenuItem* sender);
    /// Disables the menus button_menus[1..item_count].
    void panel_desable(float dt);
    /// Enables the menus button_menus[1..item_count].
    void panel_enable(float dt);
    /// Replaces the running scene with the activity select (in-activity panel only). Defined
    /// here: clang 14 (the browser build's compiler) cannot match an out-of-line definition
    /// with a requires-clause.
    void goto_levelScreen(float)
        requires kActivity
    {
        app::goTo(app::ScreenKind::ActivitySelect);
    }

    [[nodiscard]] bool hasState() const override { return true; }
    void describeState(gg::StateWriter& out) const override;

protected:
    SettingsPanel() = default;

private:
    static const panel::PanelRow& row() { return panel::kPanelRows[Fields::kRow]; }
    /// The slide direction in force for this tap.
    [[nodiscard]] int32_t slide_direction() const;
    /// Unfolds or folds the row of buttons.
    void toggle();
    /// Flips is_music_on and applies it.
    void toggle_sound();
    /// Runs a pulse on a button (null-safe).
    void run_pulse(gg::MenuItem* button, const panel::Pulse& pulse) const;
    /// Creates one button of the panel, tagged and scaled; null when its picture is missing.
    gg::MenuItem* make_button(const char* picture, int tag, float scale, const char* name);

    float m_ = 1.0f;  // mean design scale
    gg::PictureHold heldAhead_;  // the sound button's other picture, shown when it toggles
};

extern template class SettingsPanel<panel::ActivityPanelFields>;
extern template class SettingsPanel<panel::MenuPanelFields>;

/// The settings panel of the spa, makeup and dress-up screens: Menu, Sound, Share, More games.
class Setting_Playarea final : public SettingsPanel<panel::ActivityPanelFields> {
public:
    /// A new panel, or null when the layer cannot be initialised.
    static Setting_Playarea* create();
};

/// The settings panel of the title menu: Rate us, Sound, Share, More games.
class Baby_setting_panel final : public SettingsPanel<panel::MenuPanelFields> {
public:
    /// A new panel, or null when the layer cannot be initialised.
    static Baby_setting_panel* create();
};
