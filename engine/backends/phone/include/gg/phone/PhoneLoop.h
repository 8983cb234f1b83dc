#pragma once
// The phone platform: the app's view owns the drawing surface and its OpenGL ES 2 context and
// calls the library once a frame on its render thread. Copied from the headless template
// (gg::headless::HeadlessLoop): the same clock of whole 1/60 s frames, plus the renderer that
// draws each frame into the view's surface.

#include <memory>
#include <string>

#include "gg/PlatformLoop.h"

namespace gg::gl {
class GlRenderer;
class GlFramebuffer;
}  // namespace gg::gl

namespace gg::phone {

class JavaSoundDevice;

/// Runs the game on the surface and GL context the app's view made current on this thread.
class PhoneLoop final : public PlatformLoop {
public:
    /// The length of one frame: each frame the view asks for is one tick of it.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    PhoneLoop();
    ~PhoneLoop() override;

    /// The device that hands the game's sounds to the app's Java sound player (silent until the
    /// app gives it one).
    std::unique_ptr<AudioDevice> createAudioDevice() override;
    /// The device createAudioDevice() made (owned by the engine), or null.
    [[nodiscard]] JavaSoundDevice* soundDevice() const { return sound_; }
    /// Shows nothing: on a phone the host activity shows its own notices.
    PlatformNotices& notices() override { return notices_; }
    /// Makes the renderer on the OpenGL ES context current on this thread. Called again when
    /// the view made a new context (the old one and its textures are gone).
    bool createSurface(std::string* error) override;
    /// The surface size the view last reported; 0 x 0 before it did.
    [[nodiscard]] Size surfaceSize() const override { return surfaceSize_; }
    /// Advances the clock by one frame and, while the director animates, ticks it by exactly one
    /// frame's time and draws the frame into the surface. False once requestQuit() was called.
    bool runFrame(Engine& engine, Application& app) override;
    void requestQuit() override { quit_ = true; }
    /// Whole frames run so far times kFrameSeconds.
    [[nodiscard]] double seconds() const override;
    /// The frames started while the director animated.
    [[nodiscard]] uint64_t frameNumber(const Director& director) const override;

    /// The surface has this size in pixels; frames go to the framebuffer bound now (the
    /// surface's own on a phone, 0).
    void resize(Size pixels);
    /// Draws the current frame at the design size (768 x 1024) into a framebuffer of its own and
    /// saves it as a PNG, as the driver's screenshot does. False with a reason.
    bool saveScreenshot(Director& director, const std::string& file, std::string* error);
    /// Whether there is a renderer to draw with.
    [[nodiscard]] bool hasSurface() const { return renderer_ != nullptr; }

private:
    SilentNotices notices_;
    JavaSoundDevice* sound_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlFramebuffer> shotTarget_;
    void* context_ = nullptr;  ///< the EGL context the renderer was made on
    Size surfaceSize_{0, 0};
    uint64_t clockFrames_ = 0;    ///< frames on the clock, animated or not
    uint64_t framesStarted_ = 0;  ///< frames in which the director ticked
    bool quit_ = false;
};

}  // namespace gg::phone
