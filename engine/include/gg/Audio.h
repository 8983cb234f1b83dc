#pragma once
// Sound effects and background music: the backend interface and the engine's front.

#include <memory>
#include <optional>
#include <string>

#include "gg/FileOps.h"

namespace gg {

class AssetSource;
class Trace;

/// A sound file the front hands its device: its asset name, its path (how messages and
/// recordings name it, and the key a device keeps a decoded sound under) and its bytes, read
/// from the asset source when the device asks for them.
class SoundFile {
public:
    /// The file of source; source outlives this.
    SoundFile(AssetSource& source, std::string file);
    /// The asset file name ("click.mp3").
    [[nodiscard]] const std::string& file() const { return file_; }
    /// Where it is: the full file path for an asset folder.
    [[nodiscard]] const std::string& path() const { return path_; }
    /// The file's bytes, or nullopt and why in error.
    [[nodiscard]] std::optional<std::string> read(ReadError* error = nullptr) const;

private:
    AssetSource* source_;
    std::string file_;
    std::string path_;
};

/// What a sound backend provides. Playback starts at once and never blocks; a file that cannot
/// be read or played is skipped by the backend.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const SoundFile& sound, bool loop) = 0;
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
    void playEffect(const SoundFile&, bool, float, float, float) override {}
    void stopAllEffects() override {}
    void playMusic(const SoundFile&, bool) override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

/// The game's sound front: names sound files of the asset source, reports every call to the
/// trace and forwards it to the backend.
class Audio {
public:
    /// A null device plays silently; assets and trace outlive the front.
    Audio(std::unique_ptr<AudioDevice> device, AssetSource& assets, Trace& trace);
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
    [[nodiscard]] SoundFile sound(const std::string& file) const;

    std::unique_ptr<AudioDevice> device_;
    AssetSource& assets_;
    Trace& trace_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace gg
