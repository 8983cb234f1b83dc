#pragma once
// The celebration that follows every item put on the princess in the two salons: input paused,
// one of three praises drawn at random (its debug line, sound and particle burst). The salons
// differ only in their row: how long input pauses, where the burst goes, its drawing order.

#include <iterator>

#include "app/ScreenLayer.h"
#include "gg/ParticleSystem.h"

namespace salon {

/// One of the three celebrations.
struct Celebration {
    const char* debug_line;
    const char* sound;
    const char* particle_file;
};

// clang-format off
inline constexpr Celebration kCelebrations[] = {
    {"case1", "pretty.mp3",  "like.plist"},
    {"case2", "ohwow.mp3",   "ToolCompleteParticle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
};
// clang-format on
static_assert(std::size(kCelebrations) == 3, "three celebrations, drawn at random");

/// How one salon celebrates.
struct CelebrationRow {
    float input_pause;  ///< seconds the event dispatcher stays off
    int z;              ///< drawing order of the burst in the screen layer
};

inline constexpr CelebrationRow kMakeupCelebration{0.7f, 5};
inline constexpr CelebrationRow kDressupCelebration{1.0f, 25};

/// The makeup salon's burst point: always design point (358, 560).
inline constexpr double kMakeupBurstX = 358;
inline constexpr double kMakeupBurstY = 560;

/// Holds ahead the pictures of the three celebrations' bursts.
inline void holdCelebrations(gg::PictureHold& hold) {
    for (const Celebration& c : kCelebrations) hold.particles(c.particle_file);
}

/// Celebrates on `screen`: input off and set_touch_enable after the row's pause; a uniform
/// 32-bit draw from the platform's random source, modulo 3, picks the celebration; its debug line
/// is written, its sound played and its burst made, placed at `at` (screen coordinates) with the
/// design scale and added with the row's drawing order. Returns the burst, or null when its
/// particle file could not be loaded (the sound still plays and input still comes back).
gg::ParticleSystem* celebrate(app::ScreenLayer& screen, const CelebrationRow& row, gg::Vec2 at);

}  // namespace salon
