#pragma once
// Sound effects and background music: the backend interface and the engine's front.

#include <memory>
#include <string>

namespace gg {

class Trace;

/// What a sound backend provides. Paths are full file paths. Playback starts at once and never
/// blocks; a file that cannot be played is skipped by the backend.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    /// The app went to the background / came back (the backend may pause its device).
    virtual void onBackground() {}
    virtual void onForeground() {}
};

/// A backend that plays nothing (headless runs); the trace records every call.
class SilentAudioDevice : public AudioDevice {
public:
    void playEffect(const std::string&, bool, float, float, float) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool) override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

/// The game's sound front: resolves asset names, reports every call to the trace and forwards
/// it to the backend.
class Audio {
public:
    Audio(std::unique_ptr<AudioDevice> device, std::string assetDir, Trace& trace);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Plays an effect once or looping.
    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    /// Starts background music (replacing any).
    void playBackgroundMusic(const std::string& file, bool loop);
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    void setEffectsVolume(float v);
    [[nodiscard]] float backgroundMusicVolume() const { return musicVolume_; }
    [[nodiscard]] float effectsVolume() const { return effectsVolume_; }
    [[nodiscard]] AudioDevice& device() { return *device_; }

private:
    std::unique_ptr<AudioDevice> device_;
    std::string assetDir_;
    Trace& trace_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace gg
