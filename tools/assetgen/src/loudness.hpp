#pragma once
// Loudness by EBU R128 (libebur128): every sound of the pack is brought to one level, measured
// the way a listener hears it, with its true peaks (between the samples) under a ceiling.

#include <cstdint>
#include <vector>

#include "audio.hpp"

namespace assetgen {

/// Sounds shorter than this are measured by their loudest 400 ms (momentary maximum), longer
/// ones by their integrated loudness.
constexpr double kShortSoundSeconds = 2.0;

struct Loudness {
    double lufs = 0;       // integrated, or the momentary maximum of a short sound
    double true_peak = 0;  // dBTP
    double seconds = 0;
    bool momentary = false;
};

[[nodiscard]] Loudness measure_loudness(const float* samples, size_t frames, long rate, int channels);
[[nodiscard]] Loudness measure_loudness(const Buffer& samples);

/// A target: loudness in LUFS and the ceiling for true peaks in dBTP.
struct Level {
    double lufs;
    double ceiling;
};
/// Effects, and the music bed 6 LU under them.
constexpr Level kEffectLevel{-15.0, -1.0};
constexpr Level kMusicLevel{-21.0, -1.0};
/// How far from its target a sound may land.
constexpr double kLevelTolerance = 1.0;

/// Brings `samples` to `level` (a gain, and a soft peak limiter where the peaks would pass the
/// ceiling; a loop's limiter wraps round its end), encodes them as MP3 and checks the decoded
/// file against the level. Throws when the file would not meet it.
[[nodiscard]] std::vector<uint8_t> finish_sound(Buffer samples, Level level, bool loop, int vbr_quality);

}  // namespace assetgen
