#pragma once
// The SDL2 window with its OpenGL context: the desktop platform's frame loop.

#include <SDL.h>

#include <memory>
#include <string>

#include "NoticeBanner.h"
#include "SubBufferCopy.h"
#include "gg/Events.h"
#include "gg/View.h"
#include "gg/desktop/FrameArea.h"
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
    bool runFrame(Session& session) override;
    void requestQuit() override { quit_ = true; }
    [[nodiscard]] double lastFrameWork() const override { return lastWork_; }
    [[nodiscard]] uint64_t framesPresented() const override { return presentedFrames_; }

    /// Shows a toast at the top of the window for about two seconds.
    void notice(const std::string& text) override;
    /// Asks "Quit?" after this frame; quits on yes.
    void confirmExit() override { confirmExitPending_ = true; }

private:
    SdlWindow() = default;
    void handleEvent(const SDL_Event& e, Session& session);
    void saveScreenshot(Session& session);
    void askExit(Session& session);
    /// Puts the frame drawn in the back buffer on the screen.
    void present();
    /// Where the design frame goes in a drawable of pixels (area_); the view's frame takes its size.
    void placeFrame(View* view, Size pixels);
    /// The renderer draws into the frame's area of the window.
    void targetFrame(Size pixels);
    /// Paints the bars beside the frame (none where the frame fills the window): a back buffer
    /// that keeps its frames, just after it took a new size.
    void drawBars(Size pixels);
    [[nodiscard]] bool letterboxed(Size pixels) const;
    [[nodiscard]] double now() const;
    /// What frames are drawn through: the kept frames where blocks are copied, else the renderer.
    [[nodiscard]] RenderDevice& device();
    /// Goes on drawing over the frame in window pixels (the notice).
    void continueFrame(Size pixels);

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlPictureTarget> shotTarget_;
    /// Copies changed blocks to the screen where that is cheaper than swapping (null: swap).
    std::unique_ptr<SubBufferCopy> subBuffer_;
    /// With subBuffer_: the back buffer keeps its frame, and frames are drawn where they change.
    std::unique_ptr<KeptFrameRenderer> kept_;
    std::vector<PixelRect> unshown_;  ///< blocks drawn in the back buffer since the last present
    Size shownSize_;                  ///< the back buffer's size at the last swap
    FrameArea area_;                  ///< where the design frame is drawn in the window
    NoticeBanner banner_;
    DeferredAudioDevice* audio_ = nullptr;  ///< the engine's sound device, opened after the first frame
    double lastWork_ = 0;   ///< seconds the last frame worked, without the pacing wait
    bool quit_ = false;
    bool vsync_ = false;
    bool presented_ = false;  ///< a frame has been shown
    uint64_t presentedFrames_ = 0;
    bool screenshotPending_ = false;
    bool confirmExitPending_ = false;
};

}  // namespace gg::desktop
