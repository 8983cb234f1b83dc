#pragma once
// The seventeen spa steps as data: one row per step (its strip icon, its tool, where the tool
// parks, its marker, its companion effect, what it works on, its praises and its hint pulse),
// and one row per kind of tool (its looping sound). The screen runs one routine per kind of tool
// over these rows.

#include <cstdint>

/// The kinds of spa tool; each has one move routine and one touch-end routine.
enum class SpaToolKind : uint8_t {
    Cream,      ///< paints a mask on (steps 1 and 4)
    Wash,       ///< washes a mask off and sprinkles drops (steps 2 and 5)
    Sprinkle,   ///< sprinkles drops (step 9)
    Towel,      ///< dries the drops (steps 3, 6, 10 and 17)
    Cucumber,   ///< lays a slice on an eye (steps 7 and 8)
    Remover,    ///< shrinks spots one at a time (steps 11 and 12)
    Tweezers,   ///< plucks eyebrow hairs (step 13)
    DarkEye,    ///< fades the dark eye parts (step 14)
    Lotion,     ///< a shine that follows the finger; the step ends by time (step 15)
    Steamer,    ///< brings out the drops by itself (step 16)
};

/// What a step works on (and tests for its goal).
enum class SpaTarget : uint8_t {
    None,
    FaceMask,      ///< face_mask
    FaceMask2,     ///< face_mask2
    Drops,         ///< water_drops[1..10]
    LeftSlice,     ///< eye_cucumbers[1]
    RightSlice,    ///< eye_cucumbers[2]
    Pimples,       ///< pimples[1..6]
    Dots,          ///< pimple_dots[1..6]
    Hairs,         ///< eyebrow_hairs[1..6]
    DarkParts,     ///< eye_dark[1..2]
};

/// The effect that travels with a tool.
enum class SpaCompanion : uint8_t {
    None,
    Spray,   ///< spray[k], "shower_particle.plist"
    Steam,   ///< steam, "steam.plist"
    Shine,   ///< lotion_shine, "multicolor_shine_star copy.plist"
};

/// The one-shot call-back a step schedules (laying a slice, picking up the lotion).
enum class SpaTimer : uint8_t { None, Cucumber, Cucumber2, Lotion };

/// An offset from the tool's position; `used` false: the node is not moved there.
struct SpaOffset {
    bool used;
    float dx, dy;
};
inline constexpr SpaOffset kNoOffset{false, 0, 0};
/// An offset that is used.
[[nodiscard]] constexpr SpaOffset offset(float dx, float dy) { return {true, dx, dy}; }

/// Ways a step's completion under the finger differs from the common one.
enum SpaQuirk : uint32_t {
    kQuirkNone = 0,
    kPageTurn = 1u << 0,          ///< the strip turns one page
    kNoBurst = 1u << 1,           ///< no completion burst
    kNoLock = 1u << 2,            ///< input is not locked
    kPraiseOverSounds = 1u << 3,  ///< the praise plays without stopping the other effects
    kMarkerStays = 1u << 4,       ///< the marker is not parked with the tool
    kAdvances = 1u << 5,          ///< the current step moves on at once
    kOpensPanel = 1u << 6,        ///< the settings panel is toggled (the end of the spa)
};

/// One spa step.
struct SpaStep {
    SpaToolKind kind;
    const char* icon;            ///< step_icon[k]'s picture
    double icon_x, icon_y;       ///< its design point in the strip (also where it comes back to)
    double icon_scale;           ///< its scale as a factor of the design scale
    const char* tool;            ///< step_tool[k]'s picture
    double park_x, park_y;       ///< where the tool (and its marker) park
    double marker_factor;        ///< step_marker[k]'s scale factor; 0: the step has no marker
    SpaOffset marker_follow;     ///< the marker's offset from the tool while dragged
    SpaOffset marker_pick;       ///< the marker's offset from the tool when picked up
    SpaCompanion companion;      ///< the effect that travels with the tool
    SpaOffset companion_follow;  ///< its offset from the tool while dragged
    SpaOffset companion_pick;    ///< its offset from the tool when picked up
    double companion_park_x, companion_park_y;  ///< where the effect parks
    SpaTarget target;            ///< what the tool works on
    const char* praise;          ///< praise of a completion under the finger (null: none there)
    int next_pulse;              ///< icon that starts pulsing at that completion (0: none)
    uint32_t quirks;             ///< SpaQuirk bits of that completion
    bool end_resets_sound;       ///< a touch end sets play_sound_state back to 1
    const char* end_praise;      ///< praise of a goal found at a touch end (null: none)
    bool end_stops_first;        ///< that praise stops all effects first
    float end_lock;              ///< seconds input pauses after that praise (0: none)
    float end_marker_dy;         ///< a touch end puts the marker this far above the parked tool
    SpaTimer timer;              ///< the step's one-shot call-back
    float timer_delay;           ///< its delay in seconds
};

/// The steps; row k is step k (row 0 is unused).
extern const SpaStep kSpaSteps[18];
/// The last step; the spa is finished at kLastSpaStep + 1.
inline constexpr int kLastSpaStep = 17;

/// One kind of tool.
struct SpaToolKindRow {
    const char* loop_sound;  ///< looped while the tool works (null: none)
    bool loop_stops_first;   ///< the loop stops all effects before it starts
};

/// The kinds, indexed by SpaToolKind.
extern const SpaToolKindRow kSpaToolKinds[10];

/// The row of a kind.
[[nodiscard]] inline const SpaToolKindRow& kindRow(SpaToolKind kind) { return kSpaToolKinds[static_cast<int>(kind)]; }
