#pragma once
// The desktop window: SDL2 window, OpenGL renderer, SDL2_mixer sound, mouse and touch input.

#include <memory>
#include <string>

#include "gg/Audio.h"
#include "gg/Math.h"

namespace gg {
class Engine;
class Application;
}  // namespace gg
namespace host {
class HostPresenter;
}

namespace gg::desktop {

/// Window settings.
struct WindowConfig {
    int width = 576;   ///< pixels
    int height = 768;  ///< pixels
    std::string title = "Glimmerglow";
};

/// A resizable window showing the design frame stretched to it (exact fit).
class Window {
public:
    /// Opens the window and its OpenGL context; null with a one-line reason when no display
    /// can be opened.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error);
    virtual ~Window() = default;

    /// The sound backend (SDL2_mixer); a silent one when no audio device can be opened.
    virtual std::unique_ptr<AudioDevice> createAudioDevice() = 0;
    /// Shows the built-in host's notices and its exit confirmation in the window.
    virtual host::HostPresenter& presenter() = 0;
    /// Size of the drawable area in pixels.
    [[nodiscard]] virtual Size pixelSize() const = 0;
    /// One frame: pumps window events (mouse/touch as the finger, Escape/Backspace/AC back as
    /// the back key, focus loss/minimise as background and back), ticks the director with the
    /// frame time, draws and presents. Returns false once the player closed the window or quit.
    virtual bool runFrame(Engine& engine, Application& app) = 0;
    /// Asks the loop to end after this frame.
    virtual void requestQuit() = 0;
};

}  // namespace gg::desktop
