#pragma once
// The SDL2 window with its OpenGL context: the desktop platform's frame loop.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "NoticeBanner.h"
#include "SubBufferCopy.h"
#include "gg/Events.h"
#include "gg/desktop/KeptFrameRenderer.h"
#include "gg/desktop/Window.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"

namespace gg {
class Director;
}

namespace gg::desktop {

class DeferredAudioDevice;

/// The window, its context and renderer, and the host's notices.
class SdlWindow final : public Window, public PlatformNotices {
public:
    /// Connects to the display; null with a one-line reason.
    static std::unique_ptr<SdlWindow> create(const WindowConfig& config, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::unique_ptr<AudioDevice> createAudioDevice() override;
    PlatformNotices& notices() override { return *this; }
    bool createSurface(std::string* error) override;
    [[nodiscard]] Size surfaceSize() const override;
    bool runFrame(Engine& engine, Application& app) override;
    void requestQuit() override { quit_ = true; }
    [[nodiscard]] double seconds() const override;
    [[nodiscard]] uint64_t frameNumber(const Director& director) const override;
    [[nodiscard]] double lastFrameWork() const override { return lastWork_; }
    [[nodiscard]] uint64_t framesPresented() const override { return presentedFrames_; }
    [[nodiscard]] gl::GlRenderer* renderer() override { return renderer_.get(); }

    /// Shows a toast at the top of the window for about two seconds.
    void notice(const std::string& text) override;
    /// Asks "Quit?" after this frame; quits on yes.
    void confirmExit() override { confirmExitPending_ = true; }

private:
    SdlWindow() = default;
    void handleEvent(const SDL_Event& e, Engine& engine, Application& app);
    void queueTouch(Engine& engine, TouchPhase phase, Vec2 design);
    void enterBackground(Engine& engine, Application& app);
    void enterForeground(Engine& engine, Application& app);
    void saveScreenshot(Engine& engine);
    void askExit();
    /// Puts the frame drawn in the back buffer on the screen.
    void present();
    [[nodiscard]] double now() const;
    /// What frames are drawn through: the kept frames where blocks are copied, else the renderer.
    [[nodiscard]] RenderDevice& device();
    /// Goes on drawing over the frame in window pixels (the notice).
    void continueFrame(Size pixels);

    enum class Pointer { None, Mouse, Finger };

    WindowConfig config_;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlFramebuffer> shotTarget_;
    /// Copies changed blocks to the screen where that is cheaper than swapping (null: swap).
    std::unique_ptr<SubBufferCopy> subBuffer_;
    /// With subBuffer_: the back buffer keeps its frame, and frames are drawn where they change.
    std::unique_ptr<KeptFrameRenderer> kept_;
    std::vector<PixelRect> unshown_;  ///< blocks drawn in the back buffer since the last present
    Size shownSize_;                  ///< the back buffer's size at the last swap
    NoticeBanner banner_;
    DeferredAudioDevice* audio_ = nullptr;  ///< the engine's sound device, opened after the first frame
    Pointer pointer_ = Pointer::None;
    SDL_FingerID finger_ = 0;
    Vec2 lastDesign_;
    double lastFrame_ = 0;  ///< when the last frame started (seconds); 0 before the first
    double lastWork_ = 0;   ///< seconds the last frame worked, without the pacing wait
    bool quit_ = false;
    bool vsync_ = false;
    bool presented_ = false;  ///< a frame has been shown
    uint64_t presentedFrames_ = 0;
    bool background_ = false;
    bool screenshotPending_ = false;
    bool confirmExitPending_ = false;
};

}  // namespace gg::desktop
