#pragma once
// The window's sound device, opened once the first frame is on the screen: opening the sound
// library probes the machine's sound servers and cards, which can take longer than the window
// takes to appear.

#include <functional>
#include <memory>
#include <optional>

#include "gg/Audio.h"

namespace gg::desktop {

/// Stands for the real device until open(). Until then it keeps what lasts (the music asked
/// for, both volumes, being in the background) and hands it over when it opens; effects asked
/// for before are not heard (the game plays none before its first frame).
class DeferredAudioDevice final : public AudioDevice {
public:
    /// open makes the real device. slot, when given, is where the platform keeps this device
    /// to open it; it is cleared when the device goes (the platform outlives it).
    DeferredAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open, DeferredAudioDevice** slot);
    ~DeferredAudioDevice() override;
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    /// Opens the real device (once) and hands it what was asked for so far.
    void open();
    [[nodiscard]] bool isOpen() const { return device_ != nullptr; }

    void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playMusic(const SoundFile& sound, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    void onBackground() override;
    void onForeground() override;

private:
    std::function<std::unique_ptr<AudioDevice>()> open_;
    DeferredAudioDevice** slot_;
    std::unique_ptr<AudioDevice> device_;
    std::optional<SoundFile> music_;
    bool musicLoops_ = false;
    std::optional<float> musicVolume_, effectsVolume_;
    bool background_ = false;
};

}  // namespace gg::desktop
