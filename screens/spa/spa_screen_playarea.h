#pragma once
// The spa: the princess's face, treated with seventeen tools dragged one after another from a
// tool strip at the bottom. The steps are rows of kSpaSteps (SpaSteps.h); the screen runs one
// routine per kind of tool over them: the layout and the strip are in spa_screen_playarea.cpp,
// picking a tool up in SpaPick.cpp, the work of each tool while dragged in SpaToolMoves.cpp,
// the touch end and the timed call-backs in SpaToolEnds.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Screen.h"
#include "gg/Layer.h"
#include "gg/Menu.h"
#include "gg/Node.h"
#include "screens/spa/SpaSteps.h"

/// The node families and single nodes of the spa, as named in scene dumps.
enum class SpaNode : uint8_t {
    background, eye_whites, left_eyeball, right_eyeball, princess, head_towel, lips, lower_panel, upper_panel,
    dirty_mask, eyebrow_hairs, pimple_dots, pimples, eye_dark, next_arrow, back_arrow, face_mask,
    step_marker, step_tool, water_drops, spray, steam, eye_cucumbers, face_mask2, lotion_shine, step_icon,
};

/// The spa screen.
class spa_screen_playarea : public app::Screen<spa_screen_playarea, app::ScreenKind::Spa> {
public:
    /// No tool in hand.
    static constexpr int32_t NO_TOOL = 500;

    /// Builds tool_strip with its seventeen icons and the plate, and adds it (drawing order 100).
    void TOOL_PANEL(float dt);
    /// 1.0 s after the left slice is laid: step 8, the left plate leaves, icon 8 pulses.
    void cucumber_method(float dt);
    /// 2.0 s after the right slice is laid: step 9, the slices leave the eyes, a burst.
    void cucumber_method2(float dt);
    /// 5.0 s after the lotion is first picked up: step 16 and the last page turn.
    void finel_change_var(float dt);
    /// Switches the event dispatcher on (the end of the spa's own input locks).
    void settouchenable_true(float dt);
    /// The completion burst: "Particle_sound.mp3" and "attrection_star.plist" at (384, 600).
    void complition_particle();

    /// The move handler: the current step's tool follows the finger and works on the face.
    void onTouchesMoved(gg::Touch* touch, gg::Event* event) override;
    /// The end handler: the touch-end blocks in ascending step order, then the debug lines.
    void onTouchesEnded(gg::Touch* touch, gg::Event* event) override;

    /// Leaving the stage: a held tool's looping sound ends and the global panel reference is
    /// cleared, so nothing reaches the panel once it is gone.
    void cleanup() override;
    /// The app goes to the background: a held tool's looping sound ends.
    void enteredBackground() override;

    /// Reports the scaffold's fields and tool_needto_use, tool_using, play_sound_state,
    /// touch_lock_time and strip_page.
    void describeState(gg::StateWriter& out) const override;

protected:
    bool buildScreen() override;
    void buildLast() override;
    /// Touch begin: the paging arrows, then the current step's icon.
    void hitTests(gg::Vec2 point) override;
    [[nodiscard]] std::vector<std::string> inputUnlockKeys() const override;

private:
    struct NodeRow;
    static const NodeRow kNodes[];

    /// The node of a family entry (index 0 for a single node).
    gg::Node*& slot(SpaNode node, int index);
    /// Creates and adds one node of the layout table.
    void addNode(const NodeRow& row);

    // Picking up and the arrows (SpaPick.cpp).
    void pickUp(int k);
    void nextArrow();
    void backArrow();

    // While dragged (SpaToolMoves.cpp): one routine per kind of tool.
    void moveCream(int k, gg::Vec2 at);
    void moveWash(int k, gg::Vec2 at);
    void moveSprinkle(int k, gg::Vec2 at);
    void moveTowel(int k, gg::Vec2 at);
    void moveCucumber(int k, gg::Vec2 at);
    void moveRemover(int k, gg::Vec2 at);
    void moveTweezers(int k, gg::Vec2 at);
    void moveDarkEye(int k, gg::Vec2 at);
    void moveSteamer(int k, gg::Vec2 at);
    /// Follow: the tool to the finger, marker and companion at their offsets.
    void follow(int k, gg::Vec2 at);
    /// Starts the kind's looping sound once per drag.
    void loopSound(int k);
    /// The end of a step's visible work under the finger (with the row's quirks).
    void complete(int k);

    // The touch end (SpaToolEnds.cpp).
    void endBlock(int k);
    [[nodiscard]] bool endGoalMet(int k) const;
    /// Parks the tool, its marker and its companion; the marker `marker_dy` above the tool.
    void park(int k, bool withMarker, float marker_dy);
    /// Puts the icon back at its strip point.
    void iconBack(int k);
    /// Schedules the step's one-shot call-back.
    void scheduleTimer(int k);

    // Shared helpers (spa_screen_playarea.cpp).
    /// Input off and settouchenable_true after t; `restart` cancels a pending one first.
    void lockInput(float t, bool restart);
    /// The strip turns one page left after 0.5 s.
    void turnPage();
    /// Starts the hint pulse of icon k (0: none).
    void pulseIcon(int k);
    /// The companion effect of step k, or null.
    gg::Node* companionOf(int k);
    /// Whether every present node of a family (1..n) has scale exactly s.
    [[nodiscard]] bool allScaled(SpaNode family, int n, float s) const;
    /// The mask a step works on.
    [[nodiscard]] gg::Node* maskOf(int k) const;
    /// The eye slice a cucumber step lays.
    [[nodiscard]] gg::Node* sliceOf(int k) const;
    /// Ends a held tool's looping sound (leaving, background, input locked under the finger).
    void endToolSound();
    /// Every frame: a tool sound under a lock ends.
    void spa_tick(float dt);

    int32_t tool_needto_use = 1;   ///< the current step 1..17; 18 once the spa is finished
    int32_t tool_using = 0;        ///< the step whose tool is in hand; NO_TOOL (or 0 at set-up) when none
    int32_t play_sound_state = 1;  ///< 1: the dragged tool's loop has not started in this drag; 2: it has
    float touch_lock_time = 1.0f;  ///< seconds input stays off after a completion under the finger
    int32_t strip_page = 0;        ///< page counter of the paging arrows

    gg::Node* background = nullptr;
    gg::Node* eye_whites = nullptr;
    gg::Node* left_eyeball = nullptr;
    gg::Node* right_eyeball = nullptr;
    gg::Node* princess = nullptr;
    gg::Node* head_towel = nullptr;
    gg::Node* lips = nullptr;
    gg::Node* lower_panel = nullptr;
    gg::Node* upper_panel = nullptr;
    gg::Node* dirty_mask = nullptr;
    gg::Node* eyebrow_hairs[7] = {};
    gg::Node* pimple_dots[7] = {};
    gg::Node* pimples[7] = {};
    gg::Node* eye_dark[3] = {};
    gg::Node* next_arrow = nullptr;
    gg::Node* back_arrow = nullptr;
    gg::Node* face_mask = nullptr;
    gg::Node* step_marker[18] = {};
    gg::Node* step_tool[18] = {};
    gg::Node* water_drops[11] = {};
    gg::Node* spray[10] = {};
    gg::Node* steam = nullptr;
    gg::Node* eye_cucumbers[3] = {};
    gg::Node* face_mask2 = nullptr;
    gg::Node* lotion_shine = nullptr;
    gg::LayerColor* tool_strip = nullptr;
    gg::Node* step_icon[18] = {};
    gg::Node* plate = nullptr;
    class Setting_Playarea* panel = nullptr;  ///< this spa's settings panel (also in the global)
    gg::MenuItem* video_button = nullptr;     ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;           ///< the menu holding video_button
};
