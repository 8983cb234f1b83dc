#pragma once
// The desktop window: SDL2 window, OpenGL renderer, SDL2_mixer sound, mouse and touch input.

#include <memory>
#include <string>

#include "gg/Audio.h"
#include "gg/Math.h"
#include "gg/PlatformLoop.h"

namespace gg::gl {
class GlRenderer;
}

namespace gg::desktop {

/// Window settings.
struct WindowConfig {
    int width = 576;   ///< pixels
    int height = 768;  ///< pixels
    std::string title = "Glimmerglow";
    /// Where the back buffer's blocks can be copied to the screen, keep the last frame there and
    /// draw only what changed; false draws and swaps every frame whole, as on a GPU.
    bool keepFrames = true;
};

/// A resizable window showing the design frame stretched to it (exact fit). open() connects to
/// the display; the window itself and its OpenGL context appear with createSurface(), once the
/// application has handed over its surface attributes.
class Window : public PlatformLoop {
public:
    /// Connects to the display; null with a one-line reason when there is none.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error);
    ~Window() override = default;

    /// The sound backend (SDL2_mixer), opened once the first frame is on the screen; a silent
    /// one when no audio device can be opened.
    std::unique_ptr<AudioDevice> createAudioDevice() override = 0;
    /// Toasts at the top of the window and a real "Quit?" dialog.
    PlatformNotices& notices() override = 0;
    /// Opens the window and its OpenGL context with the colour bits of
    /// View::defaultSurfaceAttributes() (falling back to the context's own bits where the driver
    /// refuses them) and no depth or stencil buffer, which the renderer never uses; false with a
    /// reason.
    bool createSurface(std::string* error) override = 0;
    /// Size of the drawable area in pixels; zero before createSurface().
    [[nodiscard]] Size surfaceSize() const override = 0;
    /// One frame: hands the window's events to the session (mouse and touch as pointers,
    /// Escape/Backspace/AC back as the back key, focus loss/minimise as background and back),
    /// runs the session's frame on the wall clock, draws and presents. Returns false once the
    /// player closed the window or quit.
    bool runFrame(Session& session) override = 0;
    /// Seconds the last runFrame() worked (events, tick, draw, present), without the wait
    /// that paces frames to the animation interval; 0 before the first frame.
    [[nodiscard]] virtual double lastFrameWork() const = 0;
    /// Frames shown so far: a frame that misses a picture still being decoded is drawn but not
    /// shown (the one before stays on the screen).
    [[nodiscard]] virtual uint64_t framesPresented() const = 0;
    /// The window's renderer (its counters, for benchmarks); null before createSurface().
    [[nodiscard]] virtual gl::GlRenderer* renderer() = 0;
};

}  // namespace gg::desktop
