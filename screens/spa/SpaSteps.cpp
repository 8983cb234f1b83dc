/*
 * Holds the fixed data behind the spa: one row per step and one row per kind of tool. The position
 * in kSpaSteps is the step number; pickUp uses the same number for step_icon and step_tool, so
 * inserting a row renumbers the steps after it, including those in the next column and in
 * kArrowHints. Row 0 is a filler without pictures, because steps start at 1. A step's kind column
 * links it to the second table, where steps of one kind share a loop sound. On a pick, the icon's
 * position is the base to which the row's marker and companion offsets are added.
 */
#include "screens/spa/SpaSteps.h"

namespace {
using K = SpaToolKind;
using T = SpaTarget;
using C = SpaCompanion;
using Tm = SpaTimer;
// The used flag is separate because a zero offset is a real position, not a missing one. In step 1
// the marker is put exactly on the picked icon. In step 2, with the icon at its design point
// (414.95, 240.50), the pick offset (-65, 70) puts the marker at (349.95, 310.50), and (-60, 60)
// puts the spray at (354.95, 300.50). Icon x runs along the whole strip, in pages of 768 units:
// step 4 at 922 is on page 1 and shows at 922 - 768 = 154 after one page turn, while steps 16 and
// 17, beyond 3840, are on page 5.
constexpr SpaOffset kOn = {true, 0, 0};  // at the tool's own position
// Follow and pick are independent columns, so one may be off while the other is on. Steps 4 and 11
// to 14 have a marker follow offset but no pick offset, and steps 15 and 16 have the same
// arrangement for their companion. pickUp moves a marker or companion only if the pick entry's
// used flag is set; otherwise the node stays where it was when the tool is picked up. The rows
// with kPageTurn are 3, 6, 10 and 13, and the icons kArrowHints sets pulsing are those right after
// them: 4, 7 with 8, 11 and 14. Moving a step to another page touches both tables.
constexpr SpaOffset kOff = kNoOffset;
}  // namespace

// Icon points are design points in the strip; parking points are design points of the screen
// (the cucumbers' (2000, 2000) is a window point, equal in the fixed frame).
// clang-format off
const SpaStep kSpaSteps[18] = {
    //  kind        icon picture                 icon x       icon y       icon sc  tool picture               park x       park y   marker  marker follow          marker pick          companion  comp. follow         comp. pick          comp. park x  comp. park y  target        praise       next quirks                                     end: reset  praise       stop   lock  marker dy timer          delay
    {K::Cream,    nullptr,                      0,           0,           1.0,     nullptr,                   0,           0,       0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::None,      nullptr,     0,   kQuirkNone,                                false,      nullptr,     false, 0.0f, 0,        Tm::None,      0},
    {K::Cream,    "Face Mask Cream .png",       140.376724,  220.416504,  1.0,     "Cream Applier.png",       154.376724,  -2000,   0.7,    kOn,                   kOn,                 C::None,   kOff,                kOff,               0,            0,            T::FaceMask,  "ohwow.mp3", 2,   kQuirkNone,                                true,       "ohwow.mp3", true,  0.0f, 0,        Tm::None,      0},
    {K::Wash,     "Shower.png",                 414.948761,  240.496857,  1.0,     "Shower.png",              414.948761,  -2000,   0.6,    offset(-65, 15),       offset(-65, 70),     C::Spray,  offset(-10, 50),     offset(-60, 60),    414.948761,   -2000,        T::FaceMask,  "cool.mp3",  3,   kQuirkNone,                                true,       "cool.mp3",  false, 0.0f, 0,        Tm::None,      0},
    {K::Towel,    "Towle penal.png",            665.53717,   195.519821,  1.0,     "Towel Use.png",           665.53717,   -2000,   0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::Drops,     "nice1.mp3", 0,   kPageTurn,                                 true,       "nice1.mp3", true,  0.8f, 0,        Tm::None,      0},
    {K::Cream,    "Cream 2.png",                922,         187.549347,  0.9,     "Cream 2 Applier.png",     154.376724,  -2000,   0.8,    kOn,                   kOff,                C::None,   kOff,                kOff,               0,            0,            T::FaceMask2, "ohwow.mp3", 5,   kQuirkNone,                                true,       nullptr,     false, 0.0f, -200,     Tm::None,      0},
    {K::Wash,     "Shower.png",                 1182,        240.549347,  1.0,     "Shower.png",              414.948761,  -2000,   0.6,    offset(-65, 15),       offset(-65, 70),     C::Spray,  offset(-10, 50),     offset(-60, 60),    414.948761,   -2000,        T::FaceMask2, "cool.mp3",  6,   kQuirkNone,                                true,       "cool.mp3",  false, 0.0f, 0,        Tm::None,      0},
    {K::Towel,    "Towle penal.png",            1433,        195.549347,  1.0,     "Towel Use.png",           665.53717,   -2000,   0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::Drops,     "nice1.mp3", 0,   kPageTurn,                                 true,       "nice1.mp3", true,  0.8f, 0,        Tm::None,      0},
    {K::Cucumber, "Cuce 1 Plate.png",           1646,        230.416504,  1.0,     "LEft Cuce Use.png",       2000,        2000,    0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::LeftSlice, nullptr,     0,   kQuirkNone,                                false,      nullptr,     false, 0.0f, 0,        Tm::Cucumber,  1.0f},
    {K::Cucumber, "Cuce 2 Plate.png",           1721,        230.416504,  1.0,     "Right Cuce Use.png",      2000,        2000,    0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::RightSlice, nullptr,    0,   kQuirkNone,                                false,      nullptr,     false, 0.0f, 0,        Tm::Cucumber2, 2.0f},
    {K::Sprinkle, "Shower.png",                 1936,        240.549347,  1.0,     "Shower.png",              414.948761,  -2000,   0,      kOff,                  kOff,                C::Spray,  offset(-10, 50),     offset(-60, 60),    414.948761,   -2000,        T::Drops,     "cool.mp3",  10,  kQuirkNone,                                true,       "cool.mp3",  false, 0.0f, 0,        Tm::None,      0},
    {K::Towel,    "Towle penal.png",            2191,        185.549347,  1.0,     "Towel Use.png",           665.53717,   -2000,   0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::Drops,     "nice1.mp3", 0,   kPageTurn,                                 true,       "nice1.mp3", true,  0.8f, 0,        Tm::None,      0},
    {K::Remover,  "Pimple Remover Penal.png",   2458,        177.549347,  1.0,     "Pimple Remover_Use.png",  665.53717,   -2000,   0.8,    offset(-110, 15),      kOff,                C::None,   kOff,                kOff,               0,            0,            T::Pimples,   "ohwow.mp3", 12,  kQuirkNone,                                false,      "nice1.mp3", true,  0.0f, 0,        Tm::None,      0},
    {K::Remover,  "Pimple Dot remover.png",     2718,        177.549347,  1.0,     "Pimple Dot remover.png",  665.53717,   -2000,   0.9,    offset(-70, 5),        kOff,                C::None,   kOff,                kOff,               0,            0,            T::Dots,      "ohwow.mp3", 13,  kQuirkNone,                                false,      "nice1.mp3", true,  0.0f, 0,        Tm::None,      0},
    {K::Tweezers, "Twizzer.png",                2969,        177.549347,  1.0,     "Twizzer_use.png",         660.53717,   -2000,   0.8,    offset(-80, 10),       kOff,                C::None,   kOff,                kOff,               0,            0,            T::Hairs,     "ohwow.mp3", 14,  kPageTurn | kNoBurst,                      false,      "nice1.mp3", true,  0.8f, 0,        Tm::None,      0},
    {K::DarkEye,  "Eye Dark Part Remover.png",  3222,        220.416504,  0.9,     "Eye Dark Part Remover.png", 154.376724, -2000,   0.8,    offset(-45, 80),       kOff,                C::None,   kOff,                kOff,               0,            0,            T::DarkParts, "ohwow.mp3", 15,  kPraiseOverSounds | kMarkerStays,          false,      "nice1.mp3", true,  0.0f, 0,        Tm::None,      0},
    {K::Lotion,   "Face Lotion Penal.png",      3642,        250.416504,  0.9,     "Applier.png",             190.948761,  -2000,   0,      kOff,                  kOff,                C::Shine,  kOn,                 kOff,               190.948761,   -2000,        T::None,      nullptr,     16,  kQuirkNone,                                false,      "ohwow.mp3", true,  0.0f, 0,        Tm::Lotion,    5.0f},
    {K::Steamer,  "Stemer.png",                 4040,        258.416504,  1.0,     "Stemer.png",              190.948761,  -2000,   0,      kOff,                  kOff,                C::Steam,  kOn,                 kOff,               170.948761,   -2000,        T::Drops,     "ohwow.mp3", 17,  kNoBurst | kNoLock | kAdvances,            true,       "cool.mp3",  false, 0.0f, 0,        Tm::None,      0},
    {K::Towel,    "Towle penal.png",            4505,        195.519821,  1.0,     "Towel Use.png",           665.53717,   -2000,   0,      kOff,                  kOff,                C::None,   kOff,                kOff,               0,            0,            T::Drops,     "nice1.mp3", 0,   kOpensPanel,                               true,       "nice1.mp3", true,  0.0f, 0,        Tm::None,      0},
};

// A row's place is its only key, as the kind is named just in the trailing comment, so the order
// has to follow SpaToolKind. The sound belongs to the kind, not to the step: changing the Towel
// row affects steps 3, 6, 10 and 17 together. Wash (steps 2 and 5) and Sprinkle (step 9) are
// separate rows that name the same file, so a new shower sound has to be entered twice. Five kinds
// have a null sound, which code using the table must allow for. The size is written out, so a
// forgotten row would compile and leave the last entry empty.
const SpaToolKindRow kSpaToolKinds[10] = {
    // loop sound            stops first
    {"Cream_playing.mp3",  false},  // Cream
    {"shower.mp3",         true},   // Wash
    {"shower.mp3",         true},   // Sprinkle
    {"towel_playing.mp3",  true},   // Towel
    {nullptr,              false},  // Cucumber
    {nullptr,              false},  // Remover
    {nullptr,              false},  // Tweezers
    {nullptr,              false},  // DarkEye
    {nullptr,              false},  // Lotion
    {"steam_playing.mp3",  false},  // Steamer
};
// clang-format on
