#pragma once
// The headless platform: no window and no sound device, a virtual clock of whole 1/60 s frames.
// It is also the template for a new platform: every function of gg::PlatformLoop in its
// simplest complete form.

#include "gg/PlatformLoop.h"

namespace gg::headless {

/// Runs the game without a surface on a virtual clock, for the scripted driver and tests.
class HeadlessLoop final : public PlatformLoop {
public:
    /// The length of one frame on the virtual clock.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// A loop reporting frameSize (pixels) as its device frame.
    explicit HeadlessLoop(Size frameSize) : frameSize_(frameSize) {}

    /// A silent device: sounds are traced by the engine, never played.
    std::unique_ptr<AudioDevice> createAudioDevice() override;
    /// Shows nothing.
    PlatformNotices& notices() override { return notices_; }
    /// There is no surface to make: always true.
    bool createSurface(std::string* error) override;
    [[nodiscard]] Size surfaceSize() const override { return frameSize_; }
    /// Advances the clock by one frame and, while the director animates, ticks it by exactly
    /// one frame's time; nothing is drawn. False once requestQuit() was called.
    bool runFrame(Engine& engine, Application& app) override;
    void requestQuit() override { quit_ = true; }
    /// Whole frames run so far times kFrameSeconds.
    [[nodiscard]] double seconds() const override;
    /// The frames started while the director animated: what happens inside a frame carries that
    /// frame's number (the director counts a frame only once it is over).
    [[nodiscard]] uint64_t frameNumber(const Director& director) const override;

private:
    Size frameSize_;
    SilentNotices notices_;
    uint64_t clockFrames_ = 0;    ///< frames on the clock, animated or not
    uint64_t framesStarted_ = 0;  ///< frames in which the director ticked
    bool quit_ = false;
};

}  // namespace gg::headless
