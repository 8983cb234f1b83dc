#pragma once
// A sound backend that plays nothing and records every call, in order, for tests. It reads no
// sound bytes: it records the file paths.

#include <string>
#include <vector>

#include "gg/Audio.h"

namespace gg::headless {

/// One call the audio front made to its device.
struct AudioCall {
    enum class Kind { PlayEffect, StopAllEffects, PlayMusic, ResumeMusic, MusicVolume, EffectsVolume, Background, Foreground };
    Kind kind = Kind::PlayEffect;
    std::string path;   ///< full file path (effects and music)
    bool loop = false;  ///< effects and music
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;  ///< effects
    float volume = 0.0f;                          ///< volume calls
};

/// Records every call; plays nothing.
class RecordingAudioDevice : public AudioDevice {
public:
    void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playMusic(const SoundFile& sound, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    void onBackground() override;
    void onForeground() override;

    /// The calls so far, oldest first.
    [[nodiscard]] const std::vector<AudioCall>& calls() const { return calls_; }
    /// Forgets the calls so far.
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
};

}  // namespace gg::headless
