/*
 * Sets up the spa screen from a table of nodes and gives the touch handlers the shared helpers
 * they work with. buildScreen walks the table once; addNode creates a node for a row and stores it
 * through slot() in the member that the handlers later read, and TOOL_PANEL then fills the sliding
 * icon strip. After that, play is driven by step numbers: the lookups turn a step into its mask,
 * slice or companion node, and allScaled tells whether a group of targets is finished. Input
 * locks, page turns and bursts mark progress, while a repeating tick, cleanup and the move to the
 * background stop a tool loop that is still playing.
 */
#include "screens/spa/spa_screen_playarea.h"

#include "app/GameGlobals.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"
#include "screens/salon/ActivityFrame.h"
#include "screens/salon/SettingsPanel.h"

namespace {

/// How a node of the layout table looks at set-up.
enum class Look : uint8_t {
    Plain,        ///< design scale
    Turned,       ///< design scale, rotated by 180 degrees
    Transparent,  ///< design scale, opacity 0
    Hidden,       ///< design scale, not visible
    Marker,       ///< the design scale times the step's marker factor, never visible
    Unscaled,     ///< scale 0 on both axes (grown later)
};

/// Where a node of the layout table stands at set-up.
enum class Place : uint8_t {
    Design,       ///< the design point (x, y)
    WindowRatio,  ///< the window point (W / 1024 * x, H / 768 * y)
};

// The star is never shown. It serves as a probe: hits() compares its bounding box with the box of
// a target, which works without the node being visible.
constexpr const char* kMarkerPicture = "1471709227_Star Red.png";
constexpr const char* kSprayFile = "shower_particle.plist";
constexpr const char* kBurstSound = "Particle_sound.mp3";
// Lies between the face nodes at 0 and the tools, which are at 500 except for the two cucumber
// tools at 101.
constexpr int kStripZ = 100;
constexpr float kStripY = 10;          // window y of the strip
constexpr float kPageStep = 768;       // window units of one strip page
constexpr float kPageDelay = 0.5f;     // seconds before an automatic page turn starts
constexpr float kPageTime = 1.0f;      // seconds of a page turn
constexpr float kPulseHalf = 0.5f;     // seconds of each half of a hint pulse
constexpr double kBurstY = 450;        // the completion burst stands at (W / 2, H / 768 * 450)
constexpr const char* kPlatePicture = "Plate.png";  // under the two cucumber icons
// This x lies two page turns to the right. Where one design unit equals one window unit, two turns
// of 768 bring the plate to 1686 - 1536 = 150.
constexpr double kPlateX = 1686, kPlateY = 200.416504;

}  // namespace

/// One node of the spa's set-up, in the order the set-up adds them. A null picture takes the
/// step's own: its tool, or the star for its marker.
struct spa_screen_playarea::NodeRow {
    // Together with index this picks the member that slot() returns, so the pair must be unique
    // within the table.
    SpaNode node;
    int index;            // entry of the family; 0 for a single node
    const char* picture;  // picture, or particle file for the effects
    double x, y;
    Look look;
    Place place;
    int z;
};

using N = SpaNode;
using L = Look;
using P = Place;

// clang-format off
constexpr spa_screen_playarea::NodeRow spa_screen_playarea::kNodes[] = {
    // The face and scenery, all with drawing order 0.
    {N::background,    0, "spa_I Pad Size.png",         384,          512,         L::Plain,       P::Design, 0},
    {N::eye_whites,    0, "Eye White part.png",         368.025818,   708.677002,  L::Plain,       P::Design, 0},
    {N::left_eyeball,  0, "Left Eye Balla.png",         274.179962,   704.683533,  L::Plain,       P::Design, 0},
    {N::right_eyeball, 0, "Right Eye Ball.png",         466.863495,   705.681885,  L::Plain,       P::Design, 0},
    {N::princess,      0, "spa_character.png",          373.017639,   552.9328,    L::Plain,       P::Design, 0},
    {N::head_towel,    0, "Towel.png",                  365.025818,   845.457214,  L::Plain,       P::Design, 0},
    {N::lips,          0, "Lips.png",                   374.015961,   553.931152,  L::Plain,       P::Design, 0},
    {N::lower_panel,   0, "Penal.png",                  384,          65,          L::Plain,       P::Design, 0},
    {N::upper_panel,   0, "Penal.png",                  384.997955,   200.483749,  L::Plain,       P::Design, 0},
    {N::dirty_mask,    0, "Face-Dirty-Mask.png",        372.019257,   675.744202,  L::Plain,       P::Design, 0},
    {N::eyebrow_hairs, 1, "Hair-1_Left-Eye-Brow'.png",  248.222595,   800.526123,  L::Plain,       P::Design, 0},
    {N::eyebrow_hairs, 2, "Hair-2_Left-Eye-Brow.png",   293.148804,   783.554016,  L::Plain,       P::Design, 0},
    {N::eyebrow_hairs, 3, "hair-3_Left-Eye-Brow.png",   303.132416,   785.55072,   L::Turned,      P::Design, 0},
    {N::eyebrow_hairs, 4, "Hair-1_Right-Wyw-Brow.png",  445.897919,   783.554016,  L::Plain,       P::Design, 0},
    {N::eyebrow_hairs, 5, "Hair-2_Right-Eye-Brow.png",  475.848755,   793.537598,  L::Plain,       P::Design, 0},
    {N::eyebrow_hairs, 6, "Hair-3_Right-Eye-Brow.png",  517.779846,   788.545776,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   1, "Pimple-Dots'.png",           253.214417,   650.714722,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   2, "Pimple-Dots'.png",           296.14389,    585.831116,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   3, "Pimple-Dots'.png",           496.814331,   650.729431,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   4, "Pimple-Dots'.png",           436.912689,   545.904907,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   5, "Pimple-Dots'.png",           392.984833,   685.673706,  L::Plain,       P::Design, 0},
    {N::pimple_dots,   6, "Pimple-Dots'.png",           407.960205,   840.414612,  L::Plain,       P::Design, 0},
    {N::pimples,       1, "Pimple.png",                 253.214417,   650.714722,  L::Plain,       P::Design, 0},
    {N::pimples,       2, "Pimple.png",                 296.14389,    585.831116,  L::Plain,       P::Design, 0},
    {N::pimples,       3, "Pimple.png",                 496.814331,   650.729431,  L::Plain,       P::Design, 0},
    {N::pimples,       4, "Pimple.png",                 436.912689,   545.904907,  L::Plain,       P::Design, 0},
    {N::pimples,       5, "Pimple.png",                 392.984833,   685.673706,  L::Plain,       P::Design, 0},
    {N::pimples,       6, "Pimple.png",                 407.960205,   840.414612,  L::Plain,       P::Design, 0},
    {N::eye_dark,      1, "Left Eye Dark part.png",     270.186523,   690.719604,  L::Plain,       P::Design, 0},
    {N::eye_dark,      2, "Right Eye Dark Part.png",    472.853668,   690.718018,  L::Plain,       P::Design, 0},
    {N::next_arrow,    0, "down_panal_next_button.png", 735000.422363, 380.334534, L::Plain,       P::Design, 0},
    {N::back_arrow,    0, "down_panal_back_button.png", -50,          360.334534,  L::Plain,       P::Design, 0},
    {N::face_mask,     0, "Face Mask.png",              381,          670,         L::Transparent, P::Design, 0},
    // Tools, markers, effects and the second layer of targets; tools wait parked.
    {N::step_marker,   1, nullptr,                      154.376724,   -2000,       L::Marker,      P::Design, 500},
    {N::step_tool,     1, nullptr,                      154.376724,   -2000,       L::Plain,       P::Design, 500},
    {N::water_drops,   1, "Water_Drop.png",             318.107819,   808.513,     L::Unscaled,    P::Design, 0},
    {N::water_drops,   2, "Water_Drop.png",             383.999573,   805.517883,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   3, "Water_Drop.png",             454.883179,   814.503174,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   4, "Water_Drop.png",             505.79953,    604.847534,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   5, "Water_Drop.png",             463.868408,   536.958984,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   6, "Water_Drop.png",             330.088135,   509.004913,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   7, "Water_Drop.png",             270.186523,   564.913086,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   8, "Water_Drop.png",             299.138977,   632.801575,  L::Unscaled,    P::Design, 0},
    {N::water_drops,   9, "Water_Drop.png",             381.004486,   630.804871,  L::Unscaled,    P::Design, 0},
    {N::water_drops,  10, "Water_Drop.png",             377.011047,   726.647461,  L::Unscaled,    P::Design, 0},
    {N::step_marker,   2, nullptr,                      414.948761,   -2000,       L::Marker,      P::Design, 0},
    {N::spray,         2, kSprayFile,                   414.948761,   -2000,       L::Plain,       P::Design, 500},
    {N::step_tool,     2, nullptr,                      514.948761,   -5000,       L::Plain,       P::Design, 500},
    {N::step_tool,     3, nullptr,                      665.53717,    -5000,       L::Plain,       P::Design, 500},
    {N::step_marker,  14, nullptr,                      665.53717,    -2000,       L::Marker,      P::Design, 0},
    {N::step_tool,    14, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::step_marker,  12, nullptr,                      665.53717,    -2000,       L::Marker,      P::Design, 0},
    {N::step_tool,    12, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::step_marker,  11, nullptr,                      665.53717,    -2000,       L::Marker,      P::Design, 0},
    {N::step_tool,    11, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::step_marker,  13, nullptr,                      665.53717,    -2000,       L::Marker,      P::Design, 0},
    {N::step_tool,    13, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::step_tool,    16, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::steam,         0, "steam.plist",                665.53717,    -2200,       L::Plain,       P::Design, 501},  // 200 below step_tool[16]
    {N::step_tool,    17, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::eye_cucumbers, 1, "LEft Cuce Use.png",          276.176697,   705.681885,  L::Hidden,      P::Design, 0},
    {N::eye_cucumbers, 2, "Right Cuce Use.png",         471.855286,   697.695007,  L::Hidden,      P::Design, 0},
    {N::step_tool,     7, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 101},
    {N::step_tool,     8, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 101},
    {N::spray,         9, kSprayFile,                   414.948761,   -2000,       L::Plain,       P::Design, 500},
    {N::step_tool,     9, nullptr,                      414.948761,   -5000,       L::Plain,       P::Design, 500},
    {N::step_tool,    10, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
    {N::face_mask2,    0, "Cream 2 Face mask.png",      379,          667,         L::Transparent, P::Design, 0},
    {N::step_marker,   4, nullptr,                      364.03241,    -2000,       L::Marker,      P::Design, 0},
    {N::step_tool,     4, nullptr,                      364.03241,    -2000,       L::Plain,       P::Design, 500},
    {N::step_marker,   5, nullptr,                      4140.948761,  -2000,       L::Marker,      P::Design, 0},
    {N::spray,         5, kSprayFile,                   414.948761,   -2000,       L::Plain,       P::Design, 500},
    {N::step_tool,     5, nullptr,                      414.948761,   -5000,       L::Plain,       P::Design, 500},
    {N::step_tool,     6, nullptr,                      6650.53717,   -2000,       L::Plain,       P::Design, 500},
    {N::lotion_shine,  0, "multicolor_shine_star copy.plist", 2000,   2000,        L::Plain,       P::WindowRatio, 0},
    {N::step_tool,    15, nullptr,                      665.53717,    -2000,       L::Plain,       P::Design, 500},
};
// clang-format on

constexpr bool spa_screen_playarea::layoutFits() {
    // Evaluated at compile time by the static_assert in buildScreen, so a bad row stops the build
    // instead of writing outside an array.
    for (const NodeRow& row : kNodes) {
        const int entries = spaNode(row.node).entries;
        // A field with one entry is a single node and takes index 0. A larger one is a family
        // whose entry 0 stays unused, so valid indices run from 1 to entries - 1; the row for
        // water drop 10 therefore needs a field of at least 11 entries.
        if (entries == 1 ? row.index != 0 : row.index < 1 || row.index >= entries) return false;
        int same = 0;
        // The inner loop also meets the row itself, so a unique row counts 1 and a repeated one
        // counts 2. With a repeat, the second addNode would overwrite the pointer of the first,
        // whose node would stay on the screen out of reach of the handlers.
        for (const NodeRow& other : kNodes) same += other.node == row.node && other.index == row.index;
        if (same != 1) return false;
    }
    return true;
}

namespace {
// The two overloads let the switch in slot() use one form for all fields: a single pointer ignores
// the index, an array is indexed with it.
gg::Node*& entry(gg::Node*& single, int) { return single; }
// N is the array length here, deduced from the argument; inside this template it hides the file's
// alias N for SpaNode.
template <size_t N>
gg::Node*& entry(gg::Node* (&family)[N], int i) {
    // The index is not checked here. Table rows are covered by layoutFits, and other callers must
    // stay within the family's range.
    return family[i];
}
}  // namespace

// Returns a reference to the member pointer itself, not a copy, so addNode can assign through it
// while allScaled and moveRemover read through it.
gg::Node*& spa_screen_playarea::slot(SpaNode node, int i) {
    switch (node) {
// Expands to one case per field in GG_SPA_NODES, so a field added to that list gets its case here
// without an edit to the switch.
#define GG_SPA_NODE_SLOT(field, entries, made) \
    case SpaNode::field: return entry(field, i);
        GG_SPA_NODES(GG_SPA_NODE_SLOT)
#undef GG_SPA_NODE_SLOT
    }
    return background;  // unreachable: every family has a case
}

// Creates the node of one row, places and styles it, adds it to the screen and records it in its
// member.
void spa_screen_playarea::addNode(const NodeRow& row) {
    // This entry has a meaning only for step_tool and step_marker rows, where the index is a step
    // number. For water drop 10 or a single node at 0 it is merely a valid reference whose values
    // go unused.
    const SpaStep& step = kSpaSteps[row.index];
    const char* picture = row.picture;
    if (picture == nullptr) picture = row.node == N::step_marker ? kMarkerPicture : step.tool.picture;

    gg::Node* node = nullptr;
    if (spaNode(row.node).made == SpaMade::Particles)
        node = gg::ParticleSystem::create(picture);
    else
        node = gg::Sprite::create(picture);
    // On failure the member is not assigned and set-up carries on with the next row. That is why
    // park, follow and allScaled test the pointers for null before they use them.
    if (node == nullptr) return;

    const char* name = spaNode(row.node).name;
    node->setName(row.index == 0 ? std::string(name) : app::indexedName(name, row.index));
    // The ratio divides the width by 1024 and the height by 768. In a window 768 wide and 1024
    // high, the shine's (2000, 2000) becomes (1500, 2666.7), which is outside the window until a
    // tool carries it in.
    if (row.place == P::WindowRatio)
        node->setPosition(app::scaled(win_size.width / 1024.0f, row.x), app::scaled(win_size.height / 768.0f, row.y));
    else
        node->setPosition(designPoint(row.x, row.y));
    // Must come before the switch, because the Marker and Unscaled looks replace this scale with
    // their own.
    node->setScale(scale_x, scale_y);
    switch (row.look) {
        case L::Plain: break;
        case L::Turned: node->setRotation(180.0f); break;
        // Opacity 0 is the starting point for moveCream, which adds 2 per overlapping move and
        // jumps to 255 once the sum exceeds 239. From 0 that takes 120 moves: 119 reach 238, and
        // the next sum, 240, becomes 255.
        case L::Transparent: node->setOpacity(0); break;
        case L::Hidden: node->setVisible(false); break;
        case L::Marker:
            // The factor sets the size of the marker's bounding box, and so how close the tool
            // must come before hits() reports a target. Changing it changes how the step plays,
            // not how it looks.
            node->setScale(app::scaled(scale_x, step.marker.factor), app::scaled(scale_y, step.marker.factor));
            node->setVisible(false);
            break;
        // Scale 0 means a dry face: washing, sprinkling and steaming grow the drops from here, and
        // moveTowel shrinks them back until allScaled finds 0 again.
        case L::Unscaled: node->setScale(0.0f, 0.0f); break;
    }
    addChild(node, row.z);
    slot(row.node, row.index) = node;
}

bool spa_screen_playarea::buildScreen() {
    // Adding or removing a row means changing this count too.
    static_assert(std::size(kNodes) == 76, "the spa lays out 76 nodes before its strip");
    static_assert(layoutFits(), "a layout row names an entry its field lacks, or one entry twice");
    // The usual pause in seconds, which complete, moveCucumber and the lotion's touch end pass to
    // lockInput.
    touch_lock_time = 1.0f;
    // Steps count from 1; onTouchesMoved ignores a value below that or above kLastSpaStep.
    tool_needto_use = 1;
    for (const NodeRow& row : kNodes) addNode(row);
    // These two effects are created in the middle of play, kPluckFile by moveTweezers and
    // kBurstFile by complition_particle, so their files are named here at set-up.
    for (const char* burst : {kPluckFile, kBurstFile}) heldAhead().particles(burst);
    TOOL_PANEL(0);
    panel = salon::addSettingsPanel(*this, salon::kSpaFrame);
    // The global lets complete() reach the panel at the end of the spa. The member keeps this
    // screen's own pointer, so that cleanup can tell whether the global still refers to it.
    Setting_Playarea = panel;
    schedule(&spa_screen_playarea::spa_tick);
    return true;
}

void spa_screen_playarea::buildLast() {
    const app::ButtonInMenu video = salon::addVideoButton(*this, salon::kSpaFrame);
    video_button = video.button;
    video_menu = video.menu;
}

void spa_screen_playarea::TOOL_PANEL(float) {
    // A fully transparent layer that acts as the common parent of the icons: moving it turns the
    // page for all of them at once, and their own positions within the strip stay the same.
    tool_strip = gg::LayerColor::create({0, 0, 0, 0});
    // Without a strip no icons are made, and turnPage makes the same test before it moves
    // anything.
    if (tool_strip == nullptr) return;
    tool_strip->setName("tool_strip");
    tool_strip->setPosition(0, kStripY);
    const auto addIcon = [this](const char* picture, const char* name, double x, double y, double factor) {
        gg::Sprite* icon = gg::Sprite::create(picture);
        // The casts on both returns are needed because a lambda with a deduced return type must
        // return the same type from each of them.
        if (icon == nullptr) return static_cast<gg::Node*>(nullptr);
        icon->setName(name);
        // Relative to the strip, so kStripY is added on top. iconBack uses the same coordinates,
        // which lets it restore an icon correctly on whichever page the strip stands.
        icon->setPosition(designPoint(x, y));
        icon->setScale(app::scaled(scale_x, factor), app::scaled(scale_y, factor));
        tool_strip->addChild(icon, 0);
        return static_cast<gg::Node*>(icon);
    };
    for (int k = 1; k <= kLastSpaStep; ++k) {
        const SpaIcon& icon = kSpaSteps[k].icon;
        // Added just before the icon of its step, since both have drawing order 0 and the icon
        // belongs on top of the plate.
        if (icon.plate_under) plate = addIcon(kPlatePicture, "plate", kPlateX, kPlateY, 1.0);
        step_icon[k] = addIcon(icon.picture, app::indexedName("step_icon", k).c_str(), icon.x, icon.y, icon.scale);
    }
    addChild(tool_strip, kStripZ);
}

// ---- shared helpers

void spa_screen_playarea::lockInput(float t, bool restart) {
    // Switches input off for the whole engine, not just for this layer, and relies on the timer
    // below to switch it on again after t seconds.
    gg::Engine::get().events().setEnabled(false);
    // Drops an unlock that is still pending, so that the full t counts from now. Without it, an
    // earlier timer could end this lock too soon.
    if (restart) unschedule(&spa_screen_playarea::settouchenable_true);
    scheduleOnce(&spa_screen_playarea::settouchenable_true, t);
}

void spa_screen_playarea::settouchenable_true(float) { gg::Engine::get().events().setEnabled(true); }

void spa_screen_playarea::turnPage() {
    using namespace gg::act;
    // moveBy is relative, so turns add up: two of them leave the strip 1536 to the left of its
    // start. A turn ends 1.5 seconds after the call, 0.5 of delay and 1 of movement.
    if (tool_strip != nullptr)
        tool_strip->runAction(sequence(delay(kPageDelay), easeBackInOut(moveBy(kPageTime, {-kPageStep, 0}))));
}

void spa_screen_playarea::pulseIcon(int k) {
    // A step number outside the range means that there is no icon to hint at, so the table can use
    // one for steps without a hint. Two halves of 0.5 seconds make one pulse per second.
    if (k >= 1 && k <= kLastSpaStep) app::pulseForever(step_icon[k], kPulseHalf, 0.9f, 1.0f);
}

// Finds the effect that travels with a step's tool. Sprays are kept per step, while steam and
// shine are single nodes; park and follow accept null for a step that has none.
gg::Node* spa_screen_playarea::companionOf(int k) {
    switch (kSpaSteps[k].companion.kind) {
        case SpaCompanion::None: return nullptr;
        case SpaCompanion::Spray: return spray[k];
        case SpaCompanion::Steam: return steam;
        case SpaCompanion::Shine: return lotion_shine;
    }
    return nullptr;
}

// Tells whether entries 1 to n have all reached scale s. moveRemover and endGoalMet both ask it,
// so a spot still shrinking when the finger lifts does not finish the step; a later move or touch
// end has to find it at 0.
bool spa_screen_playarea::allScaled(SpaNode family, int n, float s) const {
    auto* self = const_cast<spa_screen_playarea*>(this);  // slot() only reads here
    for (int i = 1; i <= n; ++i) {
        const gg::Node* node = self->slot(family, i);
        // The comparison is exact, so a drop at 0.99 still holds up a goal of 1. A missing node
        // counts as finished, because otherwise one picture that failed to load would block the
        // step for good.
        if (node != nullptr && node->scale() != s) return false;
    }
    return true;
}

gg::Node* spa_screen_playarea::sliceOf(int k) const {
    // Any target other than LeftSlice yields the second slice, so ask only for cucumber steps, as
    // cucumber_method2 does by checking the kind first.
    return eye_cucumbers[kSpaSteps[k].target == SpaTarget::LeftSlice ? 1 : 2];
}

gg::Node* spa_screen_playarea::maskOf(int k) const {
    // The first mask is the fallback for all other targets. The result can be null, which hits()
    // and opacityIs() both allow for.
    return kSpaSteps[k].target == SpaTarget::FaceMask2 ? face_mask2 : face_mask;
}

void spa_screen_playarea::complition_particle() {
    // Played before the effect is created, so the sound is heard even when the particle file gives
    // no system.
    gg::Engine::get().audio().playEffect(kBurstSound);
    gg::ParticleSystem* burst = gg::ParticleSystem::create(kBurstFile);
    if (burst == nullptr) return;
    burst->setName("completion_burst");
    burst->setAutoRemoveOnFinish(true);  // a long session costs no more per frame than a short one
    // Centred across the window and placed by its height: with a height of 1024 the burst stands
    // at 1024 / 768 * 450 = 600.
    burst->setPosition(win_size.width / 2, app::scaled(win_size.height / 768.0f, kBurstY));
    burst->setScale(scale_x, scale_y);
    addChild(burst, 0);
}

// ---- leaving, background, locks

void spa_screen_playarea::endToolSound() {
    // Acts only while the current step's tool is in hand and loopSound has started its loop, which
    // is state 2. complete() clears tool_using before it locks input, so the praise it plays is
    // not cut off by the tick.
    if (tool_using != tool_needto_use || play_sound_state != 2) return;
    gg::Engine::get().audio().stopAllEffects();
    // Back to 1, the state loopSound requires; left at 2, the tool would stay silent for the rest
    // of its drag.
    play_sound_state = 1;
}

// Can run repeatedly during one lock, because endToolSound leaves state 2 the first time and then
// returns early.
void spa_screen_playarea::spa_tick(float) {
    // A lock that starts while a tool works under the finger swallows the touch end that would
    // stop the tool's loop; it ends here instead.
    if (!gg::Engine::get().events().isEnabled()) endToolSound();
}

void spa_screen_playarea::cleanup() {
    endToolSound();
    // Another screen may have put its own panel in the global by now, and that pointer must
    // survive. If it is still ours, it is cleared so that nobody follows it after this screen has
    // gone.
    if (Setting_Playarea == panel) Setting_Playarea = nullptr;
    ScreenLayer::cleanup();
}

// tool_using is left alone, so if the drag goes on after the return, the next move that reaches
// loopSound starts the loop again.
void spa_screen_playarea::enteredBackground() { endToolSound(); }

std::vector<std::string> spa_screen_playarea::inputUnlockKeys() const {
    std::vector<std::string> keys = ScreenLayer::inputUnlockKeys();
    // Adds the timer that lockInput depends on to the base class's list. If lockInput is given
    // another call-back, this key has to change with it.
    keys.push_back(gg::memberKey(&spa_screen_playarea::settouchenable_true));
    return keys;
}

void spa_screen_playarea::describeState(gg::StateWriter& out) const {
    ScreenLayer::describeState(out);
    // This and the next two fields decide what a touch does: the step that is due, the tool in
    // hand, and whether a loop may start (1) or has started (2).
    out.field("tool_needto_use", static_cast<int>(tool_needto_use));
    out.field("tool_using", static_cast<int>(tool_using));
    out.field("play_sound_state", static_cast<int>(play_sound_state));
    out.field("touch_lock_time", touch_lock_time);
    out.field("strip_page", static_cast<int>(strip_page));
}
