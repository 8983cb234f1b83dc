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

/// What a node of the spa is made from.
enum class SpaMade : uint8_t { Picture, Particles };

/// The spa's nodes kept in fields, one line each: the field (also the node's name in scene
/// dumps; a family's entries are named field[i]), its entries (1: a single node; n: a family of
/// entries 1 to n - 1, entry 0 unused) and what it is made from. The enum SpaNode, the fields,
/// their names and the look-up by family are all made from this one list.
// clang-format off
#define GG_SPA_NODES(X)                   \
    X(background,    1,  Picture)         \
    X(eye_whites,    1,  Picture)         \
    X(left_eyeball,  1,  Picture)         \
    X(right_eyeball, 1,  Picture)         \
    X(princess,      1,  Picture)         \
    X(head_towel,    1,  Picture)         \
    X(lips,          1,  Picture)         \
    X(lower_panel,   1,  Picture)         \
    X(upper_panel,   1,  Picture)         \
    X(dirty_mask,    1,  Picture)         \
    X(eyebrow_hairs, 7,  Picture)         \
    X(pimple_dots,   7,  Picture)         \
    X(pimples,       7,  Picture)         \
    X(eye_dark,      3,  Picture)         \
    X(next_arrow,    1,  Picture)         \
    X(back_arrow,    1,  Picture)         \
    X(face_mask,     1,  Picture)         \
    X(step_marker,   18, Picture)         \
    X(step_tool,     18, Picture)         \
    X(water_drops,   11, Picture)         \
    X(spray,         10, Particles)       \
    X(steam,         1,  Particles)       \
    X(eye_cucumbers, 3,  Picture)         \
    X(face_mask2,    1,  Picture)         \
    X(lotion_shine,  1,  Particles)       \
    X(step_icon,     18, Picture)
// clang-format on

/// The node families and single nodes of the spa.
enum class SpaNode : uint8_t {
#define GG_SPA_NODE_ENUM(field, entries, made) field,
    GG_SPA_NODES(GG_SPA_NODE_ENUM)
#undef GG_SPA_NODE_ENUM
};

/// A family's or single node's name, entries and what it is made from, indexed by SpaNode.
struct SpaNodeInfo {
    const char* name;
    int entries;
    SpaMade made;
};
inline constexpr SpaNodeInfo kSpaNodes[] = {
#define GG_SPA_NODE_INFO(field, entries, made) {#field, entries, SpaMade::made},
    GG_SPA_NODES(GG_SPA_NODE_INFO)
#undef GG_SPA_NODE_INFO
};

/// The information of a family or single node.
[[nodiscard]] constexpr const SpaNodeInfo& spaNode(SpaNode node) { return kSpaNodes[static_cast<int>(node)]; }

/// The drops, the spots of each family (pimples, pimple dots, eyebrow hairs) and the dark eye
/// parts, each numbered from 1.
inline constexpr int kSpaDrops = spaNode(SpaNode::water_drops).entries - 1;
inline constexpr int kSpaSpots = spaNode(SpaNode::pimples).entries - 1;
inline constexpr int kSpaDarkParts = spaNode(SpaNode::eye_dark).entries - 1;
static_assert(spaNode(SpaNode::pimple_dots).entries - 1 == kSpaSpots && spaNode(SpaNode::eyebrow_hairs).entries - 1 == kSpaSpots,
              "every family of spots has as many");

namespace spa_detail {
/// The field type of a node (one entry) or a family (n entries).
template <int N>
struct SlotOf {
    using type = gg::Node* [N];
};
template <>
struct SlotOf<1> {
    using type = gg::Node*;
};
template <int N>
using Slot = typename SlotOf<N>::type;
}  // namespace spa_detail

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
    /// Whether every layout row names an entry its field has, and no entry twice.
    static constexpr bool layoutFits();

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

    // The nodes of the list above, then the rest.
#define GG_SPA_NODE_FIELD(field, entries, made) spa_detail::Slot<entries> field{};
    GG_SPA_NODES(GG_SPA_NODE_FIELD)
#undef GG_SPA_NODE_FIELD
    gg::LayerColor* tool_strip = nullptr;
    gg::Node* plate = nullptr;
    class Setting_Playarea* panel = nullptr;  ///< this spa's settings panel (also in the global)
    gg::MenuItem* video_button = nullptr;     ///< "video_ads_button.png", pulsing; VideoADS_clicked
    gg::Menu* video_menu = nullptr;           ///< the menu holding video_button
};
