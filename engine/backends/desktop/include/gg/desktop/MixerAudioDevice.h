#pragma once
// Sound through SDL2_mixer: MP3 and WAV effects and music. The mixer is loaded (MixerLibrary.h)
// when a sound device has opened, not linked.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gg/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gg::desktop {

struct MixerLibrary;

/// Plays effects on mixer channels (each file read once through the front's asset source,
/// decoded from memory and kept) and one music stream (decoded from its bytes as it plays).
/// Pitch is not supported by the mixer and is ignored; pan and gain are honoured.
class MixerAudioDevice final : public AudioDevice {
public:
    /// Opens the audio device, loading the mixer once a device is known to open; a silent
    /// device when there is none or the mixer cannot be loaded. It logs nothing itself, so
    /// that it can run on a thread of its own: the lines to log (one when there is no device)
    /// are added to warnings.
    static std::unique_ptr<AudioDevice> open(std::vector<std::string>& warnings);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playMusic(const SoundFile& sound, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    /// Pauses every channel and the music; effects asked for meanwhile are dropped, music
    /// waits for the foreground.
    void onBackground() override;
    /// Resumes what onBackground paused and starts music asked for meanwhile.
    void onForeground() override;

private:
    explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunk(const SoundFile& sound);
    void applyChannelVolume(int channel);

    const MixerLibrary& mix_;  // the process's, loaded for good
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> broken_;  // files already reported as unplayable
    std::vector<float> channelGain_;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the file music_ streams from: lives as long as music_
    std::string musicPath_;
    int musicLoops_ = -1;        // as Mix_PlayMusic takes it: -1 for ever
    bool musicPending_ = false;  // asked for in the background: starts in the foreground
    float effectsVolume_ = 1.0f;
    bool background_ = false;
};

}  // namespace gg::desktop
