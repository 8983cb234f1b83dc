#pragma once
// The headless platform: no window and no sound device, on the session's virtual clock of whole
// 1/60 s frames. It is also the template for a new platform: every function of
// gg::PlatformLoop in its simplest complete form.

#include "gg/PlatformLoop.h"

namespace gg::headless {

/// Runs the game without a surface, for the scripted driver and tests (its session runs the
/// virtual clock, gg::FrameClock::Kind::Virtual).
class HeadlessLoop final : public PlatformLoop {
public:
    /// A loop reporting frameSize (pixels) as its device frame.
    explicit HeadlessLoop(Size frameSize) : frameSize_(frameSize) {}

    /// A silent device: sounds are traced by the engine, never played.
    std::unique_ptr<AudioDevice> createAudioDevice() override;
    /// Shows nothing.
    PlatformNotices& notices() override { return notices_; }
    /// There is no surface to make: always true.
    bool createSurface(std::string* error) override;
    [[nodiscard]] Size surfaceSize() const override { return frameSize_; }
    /// One frame of the session's clock; nothing is drawn. There are no events of its own: the
    /// driver calls the session itself. False once requestQuit() was called.
    bool runFrame(Session& session) override;
    void requestQuit() override { quit_ = true; }

private:
    Size frameSize_;
    SilentNotices notices_;
    bool quit_ = false;
};

}  // namespace gg::headless
