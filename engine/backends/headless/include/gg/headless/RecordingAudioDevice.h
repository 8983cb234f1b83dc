#pragma once
// The headless sound backend: plays nothing, checks that each sound it is asked to play is
// there to be played (as the window's device would find it), and records every call, in order,
// for tests.

#include <set>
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

/// Records every call; plays nothing. The first time a sound is asked for, it checks through
/// the asset source that the file exists and is a regular, non-empty file; when it is not, it
/// writes the window's log line for it ("cannot play sound '<path>': no such file"), once per
/// file. The call is recorded all the same.
class RecordingAudioDevice : public AudioDevice {
public:
    /// keepCalls false: only the checks (a long headless run would pile the calls up).
    explicit RecordingAudioDevice(bool keepCalls = true) : keepCalls_(keepCalls) {}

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
    void record(AudioCall c);
    // Checks a sound the first time it is asked for; kind is "sound" or "music".
    void check(const SoundFile& sound, const char* kind);

    bool keepCalls_;
    std::vector<AudioCall> calls_;
    std::set<std::string> checked_;
};

}  // namespace gg::headless
