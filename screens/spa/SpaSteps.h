#pragma once
// The seventeen spa steps as data: one row per step (its strip icon, its tool, where the tool
// parks, its marker, its companion effect, what it works on, how it ends under the finger, at a
// touch end and by its timer), and one row per kind of tool (its looping sound). The screen runs
// one routine per kind of tool over these rows; the checks at the end hold the tables to their
// sizes and to what the routines rely on.

#include <cstddef>
#include <cstdint>
#include <iterator>

/// The particle files of the bursts the spa plays on the way: a plucked hair's and a finished
/// step's.
inline constexpr const char* kPluckFile = "eyebrow.plist";
inline constexpr const char* kBurstFile = "attrection_star.plist";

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

/// Step k's icon in the tool strip.
struct SpaIcon {
    const char* picture;  ///< step_icon[k]'s picture
    double x, y;          ///< its design point in the strip (also where it comes back to)
    double scale;         ///< its scale as a factor of the design scale
    bool plate_under;     ///< the plate is added to the strip just before it (under the cucumbers)
};

/// Step k's tool: step_tool[k].
struct SpaTool {
    const char* picture;  ///< its picture
    double park_x, park_y;  ///< where it (and its marker) park
};

/// Step k's marker: step_marker[k], the star whose box the tool's work is tested with.
struct SpaMarker {
    double factor;        ///< its scale factor; 0: the step has no marker
    SpaOffset follow;     ///< its offset from the tool while dragged
    SpaOffset pick;       ///< its offset from the tool when picked up
};

/// The effect that travels with step k's tool.
struct SpaEffect {
    SpaCompanion kind;
    SpaOffset follow;       ///< its offset from the tool while dragged
    SpaOffset pick;         ///< its offset from the tool when picked up
    double park_x, park_y;  ///< where it parks
};

/// How step k ends under the finger (its timer's call-back reads next_pulse too).
struct SpaDone {
    const char* praise;   ///< praise of a completion under the finger (null: none there)
    int next_pulse;       ///< icon that starts pulsing when the step ends (0: none)
    uint32_t quirks;      ///< SpaQuirk bits of a completion under the finger
};

/// What a touch end does in step k.
struct SpaTouchEnd {
    bool resets_sound;    ///< it sets play_sound_state back to 1
    const char* praise;   ///< praise of a goal found at a touch end (null: none)
    bool stops_first;     ///< that praise stops all effects first
    float lock;           ///< seconds input pauses after that praise (0: none)
    float marker_dy;      ///< it puts the marker this far above the parked tool
};

/// Step k's one-shot call-back.
struct SpaTimed {
    SpaTimer kind;
    float delay;          ///< its delay in seconds
};

/// One spa step.
struct SpaStep {
    SpaToolKind kind;
    SpaIcon icon;
    SpaTool tool;
    SpaMarker marker;
    SpaEffect companion;
    SpaTarget target;     ///< what the tool works on
    bool pick_restarts;   ///< a pick stops the icon's hint pulse and lets the tool's loop start anew
    SpaDone done;
    SpaTouchEnd end;
    SpaTimed timer;
};

/// The last step; the spa is finished at kLastSpaStep + 1.
inline constexpr int kLastSpaStep = 17;

namespace spa_rows {
using K = SpaToolKind;
using T = SpaTarget;
using C = SpaCompanion;
using Tm = SpaTimer;
inline constexpr SpaOffset kOn = {true, 0, 0};  // at the tool's own position
inline constexpr SpaOffset kOff = kNoOffset;

// Columns, as in SpaStep: kind; icon {picture, x, y, scale, plate under}; tool {picture, park x,
// park y}; marker {factor, follow, pick}; companion {kind, follow, pick, park x, park y}; target;
// pick restarts; done {praise, next pulse, quirks}; touch end {resets sound, praise, stops first,
// lock, marker dy}; timer {kind, delay}.
// Icon points are design points in the strip; parking points are design points of the screen
// (the cucumbers' (2000, 2000) is a window point, equal in the fixed frame). The left slice's
// next pulse starts when its timer moves the step on.
// clang-format off
inline constexpr SpaStep kSteps[] = {
    {},  // no step 0
    {K::Cream,    {"Face Mask Cream .png",      140.376724, 220.416504, 1.0, false}, {"Cream Applier.png",         154.376724, -2000}, {0.7, kOn,              kOn},             {C::None,  kOff,            kOff,            0,          0},     T::FaceMask,   false, {"ohwow.mp3", 2,  kQuirkNone},                       {true,  "ohwow.mp3", true,  0.0f, 0},    {Tm::None,      0}},
    {K::Wash,     {"Shower.png",                414.948761, 240.496857, 1.0, false}, {"Shower.png",                414.948761, -2000}, {0.6, offset(-65, 15),  offset(-65, 70)}, {C::Spray, offset(-10, 50), offset(-60, 60), 414.948761, -2000}, T::FaceMask,   true,  {"cool.mp3",  3,  kQuirkNone},                       {true,  "cool.mp3",  false, 0.0f, 0},    {Tm::None,      0}},
    {K::Towel,    {"Towle penal.png",           665.53717,  195.519821, 1.0, false}, {"Towel Use.png",             665.53717,  -2000}, {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Drops,      true,  {"nice1.mp3", 0,  kPageTurn},                        {true,  "nice1.mp3", true,  0.8f, 0},    {Tm::None,      0}},
    {K::Cream,    {"Cream 2.png",               922,        187.549347, 0.9, false}, {"Cream 2 Applier.png",       154.376724, -2000}, {0.8, kOn,              kOff},            {C::None,  kOff,            kOff,            0,          0},     T::FaceMask2,  true,  {"ohwow.mp3", 5,  kQuirkNone},                       {true,  nullptr,     false, 0.0f, -200}, {Tm::None,      0}},
    {K::Wash,     {"Shower.png",                1182,       240.549347, 1.0, false}, {"Shower.png",                414.948761, -2000}, {0.6, offset(-65, 15),  offset(-65, 70)}, {C::Spray, offset(-10, 50), offset(-60, 60), 414.948761, -2000}, T::FaceMask2,  true,  {"cool.mp3",  6,  kQuirkNone},                       {true,  "cool.mp3",  false, 0.0f, 0},    {Tm::None,      0}},
    {K::Towel,    {"Towle penal.png",           1433,       195.549347, 1.0, false}, {"Towel Use.png",             665.53717,  -2000}, {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Drops,      true,  {"nice1.mp3", 0,  kPageTurn},                        {true,  "nice1.mp3", true,  0.8f, 0},    {Tm::None,      0}},
    {K::Cucumber, {"Cuce 1 Plate.png",          1646,       230.416504, 1.0, true},  {"LEft Cuce Use.png",         2000,       2000},  {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::LeftSlice,  true,  {nullptr,     8,  kQuirkNone},                       {false, nullptr,     false, 0.0f, 0},    {Tm::Cucumber,  1.0f}},
    {K::Cucumber, {"Cuce 2 Plate.png",          1721,       230.416504, 1.0, false}, {"Right Cuce Use.png",        2000,       2000},  {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::RightSlice, true,  {nullptr,     0,  kQuirkNone},                       {false, nullptr,     false, 0.0f, 0},    {Tm::Cucumber2, 2.0f}},
    {K::Sprinkle, {"Shower.png",                1936,       240.549347, 1.0, false}, {"Shower.png",                414.948761, -2000}, {0,   kOff,             kOff},            {C::Spray, offset(-10, 50), offset(-60, 60), 414.948761, -2000}, T::Drops,      true,  {"cool.mp3",  10, kQuirkNone},                       {true,  "cool.mp3",  false, 0.0f, 0},    {Tm::None,      0}},
    {K::Towel,    {"Towle penal.png",           2191,       185.549347, 1.0, false}, {"Towel Use.png",             665.53717,  -2000}, {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Drops,      true,  {"nice1.mp3", 0,  kPageTurn},                        {true,  "nice1.mp3", true,  0.8f, 0},    {Tm::None,      0}},
    {K::Remover,  {"Pimple Remover Penal.png",  2458,       177.549347, 1.0, false}, {"Pimple Remover_Use.png",    665.53717,  -2000}, {0.8, offset(-110, 15), kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Pimples,    true,  {"ohwow.mp3", 12, kQuirkNone},                       {false, "nice1.mp3", true,  0.0f, 0},    {Tm::None,      0}},
    {K::Remover,  {"Pimple Dot remover.png",    2718,       177.549347, 1.0, false}, {"Pimple Dot remover.png",    665.53717,  -2000}, {0.9, offset(-70, 5),   kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Dots,       true,  {"ohwow.mp3", 13, kQuirkNone},                       {false, "nice1.mp3", true,  0.0f, 0},    {Tm::None,      0}},
    {K::Tweezers, {"Twizzer.png",               2969,       177.549347, 1.0, false}, {"Twizzer_use.png",           660.53717,  -2000}, {0.8, offset(-80, 10),  kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Hairs,      true,  {"ohwow.mp3", 14, kPageTurn | kNoBurst},             {false, "nice1.mp3", true,  0.8f, 0},    {Tm::None,      0}},
    {K::DarkEye,  {"Eye Dark Part Remover.png", 3222,       220.416504, 0.9, false}, {"Eye Dark Part Remover.png", 154.376724, -2000}, {0.8, offset(-45, 80),  kOff},            {C::None,  kOff,            kOff,            0,          0},     T::DarkParts,  true,  {"ohwow.mp3", 15, kPraiseOverSounds | kMarkerStays}, {false, "nice1.mp3", true,  0.0f, 0},    {Tm::None,      0}},
    {K::Lotion,   {"Face Lotion Penal.png",     3642,       250.416504, 0.9, false}, {"Applier.png",               190.948761, -2000}, {0,   kOff,             kOff},            {C::Shine, kOn,             kOff,            190.948761, -2000}, T::None,       true,  {nullptr,     16, kQuirkNone},                       {false, "ohwow.mp3", true,  0.0f, 0},    {Tm::Lotion,    5.0f}},
    {K::Steamer,  {"Stemer.png",                4040,       258.416504, 1.0, false}, {"Stemer.png",                190.948761, -2000}, {0,   kOff,             kOff},            {C::Steam, kOn,             kOff,            170.948761, -2000}, T::Drops,      true,  {"ohwow.mp3", 17, kNoBurst | kNoLock | kAdvances},   {true,  "cool.mp3",  false, 0.0f, 0},    {Tm::None,      0}},
    {K::Towel,    {"Towle penal.png",           4505,       195.519821, 1.0, false}, {"Towel Use.png",             665.53717,  -2000}, {0,   kOff,             kOff},            {C::None,  kOff,            kOff,            0,          0},     T::Drops,      true,  {"nice1.mp3", 0,  kOpensPanel},                      {true,  "nice1.mp3", true,  0.0f, 0},    {Tm::None,      0}},
};
// clang-format on
}  // namespace spa_rows

/// The steps; row k is step k (row 0 is unused).
inline constexpr const auto& kSpaSteps = spa_rows::kSteps;

/// One kind of tool.
struct SpaToolKindRow {
    SpaToolKind kind;        ///< the kind of this row (the rows stand in the kinds' order)
    const char* loop_sound;  ///< looped while the tool works (null: none)
    bool loop_stops_first;   ///< the loop stops all effects before it starts
};

/// The kinds, indexed by SpaToolKind.
// clang-format off
inline constexpr SpaToolKindRow kSpaToolKinds[] = {
    // kind                   loop sound            stops first
    {SpaToolKind::Cream,    "Cream_playing.mp3",  false},
    {SpaToolKind::Wash,     "shower.mp3",         true},
    {SpaToolKind::Sprinkle, "shower.mp3",         true},
    {SpaToolKind::Towel,    "towel_playing.mp3",  true},
    {SpaToolKind::Cucumber, nullptr,              false},
    {SpaToolKind::Remover,  nullptr,              false},
    {SpaToolKind::Tweezers, nullptr,              false},
    {SpaToolKind::DarkEye,  nullptr,              false},
    {SpaToolKind::Lotion,   nullptr,              false},
    {SpaToolKind::Steamer,  "steam_playing.mp3",  false},
};
// clang-format on

/// The row of a kind.
[[nodiscard]] constexpr const SpaToolKindRow& kindRow(SpaToolKind kind) { return kSpaToolKinds[static_cast<int>(kind)]; }

/// The one step whose one-shot call-back is `timer`; 0 when no step or several have it.
[[nodiscard]] constexpr int stepOfTimer(SpaTimer timer) {
    int found = 0;
    for (int k = 1; k <= kLastSpaStep; ++k) {
        if (kSpaSteps[k].timer.kind != timer) continue;
        if (found != 0) return 0;
        found = k;
    }
    return found;
}

namespace spa_rows {
/// What the routines rely on: every step has its icon and tool pictures, pulses name steps,
/// a timer has a delay and a delay a timer, one step lays the plate; the kinds' rows stand in
/// the kinds' order.
constexpr bool tablesHold() {
    int plates = 0;
    for (int k = 1; k <= kLastSpaStep; ++k) {
        const SpaStep& s = kSpaSteps[k];
        if (s.icon.picture == nullptr || s.tool.picture == nullptr) return false;
        if (s.done.next_pulse < 0 || s.done.next_pulse > kLastSpaStep) return false;
        if ((s.timer.kind == SpaTimer::None) != (s.timer.delay == 0)) return false;
        plates += s.icon.plate_under;
    }
    for (size_t i = 0; i < std::size(kSpaToolKinds); ++i)
        if (static_cast<size_t>(kSpaToolKinds[i].kind) != i) return false;
    return plates == 1;
}
}  // namespace spa_rows

static_assert(std::size(kSpaSteps) == kLastSpaStep + 1, "one row per step after the unused row 0");
static_assert(std::size(kSpaToolKinds) == static_cast<size_t>(SpaToolKind::Steamer) + 1, "one row per kind of tool");
static_assert(spa_rows::tablesHold(), "the spa's tables break a rule the routines rely on");
static_assert(stepOfTimer(SpaTimer::Cucumber) > 0 && stepOfTimer(SpaTimer::Cucumber2) > 0 &&
                  stepOfTimer(SpaTimer::Lotion) > 0,
              "each timed call-back belongs to one step");
