#pragma once
// Renders frames without a display (EGL surfaceless + OpenGL ES 2) for screenshots.

#include <memory>
#include <string>

#include "gg/Image.h"

namespace gg {
class Director;
}

namespace gg::headless {

/// An offscreen OpenGL ES 2 context drawing into a 768 x 1024 (design-size) framebuffer.
class OffscreenRenderer {
public:
    /// Null with a one-line reason when no offscreen context can be made.
    static std::unique_ptr<OffscreenRenderer> create(std::string* error);
    virtual ~OffscreenRenderer() = default;
    /// Draws the director's current frame and returns it (top row first).
    virtual Image capture(Director& director) = 0;
    /// Draw calls of the last capture.
    [[nodiscard]] virtual size_t lastDrawCalls() const = 0;
};

}  // namespace gg::headless
