#pragma once
// The phone platform: the app's view owns the drawing surface and its OpenGL ES 2 context and
// calls the library once a frame on its render thread, with the frame's time. Built on the
// headless template (gg::headless::HeadlessLoop), plus the renderer that draws each frame into
// the view's surface.

#include <memory>
#include <string>

#include "gg/PlatformLoop.h"

namespace gg::gl {
class GlRenderer;
class GlPictureTarget;
}  // namespace gg::gl

namespace gg::phone {

class JavaSoundDevice;

/// Runs the game on the surface and GL context the app's view made current on this thread.
class PhoneLoop final : public PlatformLoop {
public:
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
    /// The session's frame at the frame time setFrameTime() gave and, while the game animates,
    /// the frame drawn into the surface (also when the clock had no tick due: a view's surface
    /// shows what was drawn last). False once requestQuit() was called.
    bool runFrame(Session& session) override;
    void requestQuit() override { quit_ = true; }

    /// The time of the frame the view draws next, in seconds of the platform's steady clock
    /// (a Choreographer frame time).
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    /// The surface has this size in pixels; frames go to the framebuffer bound now (the
    /// surface's own on a phone, 0).
    void resize(Size pixels);
    /// Draws the current frame at the design size (768 x 1024) into a framebuffer of its own and
    /// saves it as a PNG, as the driver's screenshot does. False with a reason.
    bool saveScreenshot(Session& session, const std::string& file, std::string* error);
    /// Whether there is a renderer to draw with.
    [[nodiscard]] bool hasSurface() const { return renderer_ != nullptr; }

private:
    SilentNotices notices_;
    JavaSoundDevice* sound_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlPictureTarget> shotTarget_;
    void* context_ = nullptr;  ///< the EGL context the renderer was made on
    Size surfaceSize_{0, 0};
    uint32_t surfaceFramebuffer_ = 0;  ///< the framebuffer bound when the surface got its size
    double frameTime_ = 0;
    bool quit_ = false;
};

}  // namespace gg::phone
