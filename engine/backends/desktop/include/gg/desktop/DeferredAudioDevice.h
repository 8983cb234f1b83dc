#pragma once
// The window's sound device, opened on a thread of its own once the first frame is on the
// screen: opening the sound library probes the machine's sound servers and cards, which can take
// longer than the window takes to appear and longer than a frame, and the frames go on meanwhile.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gg/Audio.h"

namespace gg::desktop {

/// Stands for the real device until it has taken it over. Until then it keeps what lasts (the
/// music asked for, both volumes, being in the background) and hands it over then; effects
/// asked for before are not heard (the game plays none before its first frame).
///
/// Every call comes from one thread (the main one). Only the opening runs on a thread of its
/// own, and the device it makes is touched only after that thread has been joined, so no sound
/// library call ever runs on two threads at once.
class DeferredAudioDevice final : public AudioDevice {
public:
    /// Makes the real device, on the opening thread. It logs nothing itself: the lines it has to
    /// say go to warnings, and are logged on the main thread when the device is taken over.
    using Opener = std::function<std::unique_ptr<AudioDevice>(std::vector<std::string>& warnings)>;

    /// slot, when given, is where the platform keeps this device to open it; it is cleared when
    /// the device goes (the platform outlives it).
    DeferredAudioDevice(Opener open, DeferredAudioDevice** slot);
    /// Waits for an opening still under way (the sound library's cannot be cancelled) and
    /// closes what it made.
    ~DeferredAudioDevice() override;
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    /// Starts opening the real device on a thread of its own; once.
    void startOpening();
    /// Without waiting: when the opening thread is done, takes its device over and hands it
    /// what was asked for so far. Called each frame until isOpen().
    void poll();
    /// Opens the real device now, waiting for an opening under way, and takes it over.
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
    /// Joins the opening thread (started) and makes its device the one calls go to.
    void takeOver();

    Opener open_;
    DeferredAudioDevice** slot_;
    std::unique_ptr<AudioDevice> device_;  ///< the device calls go to; null until taken over

    // What the opening thread makes, read by the main thread only after joining it.
    std::thread opening_;
    std::atomic<bool> opened_{false};     ///< the opening thread is done
    std::unique_ptr<AudioDevice> made_;   ///< what it made (null: none)
    std::vector<std::string> warnings_;  ///< what it had to say

    // What was asked for before the device was taken over.
    std::optional<SoundFile> music_;
    bool musicLoops_ = false;
    std::optional<float> musicVolume_, effectsVolume_;
    bool background_ = false;
};

}  // namespace gg::desktop
