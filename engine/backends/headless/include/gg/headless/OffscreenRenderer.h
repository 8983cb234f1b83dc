#pragma once
// Renders frames without a display (EGL surfaceless + OpenGL ES 2) for screenshots.

#include <memory>
#include <string>

#include "gg/Image.h"
#include "gg/Session.h"

namespace gg::headless {

/// An offscreen OpenGL ES 2 context: the picture target of the headless session's screenshots
/// (Session::screenshot), each drawn into a framebuffer of the picture's size.
class OffscreenRenderer : public PictureTarget {
public:
    /// Null with a one-line reason when no offscreen context can be made.
    static std::unique_ptr<OffscreenRenderer> create(std::string* error);
    ~OffscreenRenderer() override = default;
    /// Draw calls of the last picture.
    [[nodiscard]] virtual size_t lastDrawCalls() const = 0;
};

}  // namespace gg::headless
