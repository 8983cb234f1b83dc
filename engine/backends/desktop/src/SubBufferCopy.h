#pragma once
// Showing a window's frame by copying only the blocks that changed from its back buffer to the
// screen, on X11 with a software rasteriser (GLX_MESA_copy_sub_buffer). The back buffer is
// never swapped, so it keeps the frame for the renderer to draw only what changes.

#include <SDL.h>

#include <memory>
#include <vector>

#include "gg/desktop/FrameDamage.h"
#include "gg/gl/GlTuning.h"

struct _XDisplay;  // Xlib's Display

namespace gg::desktop {

class SubBufferCopy {
public:
    /// Null unless the window's context is a software rasteriser (its renderer's tuning) on an
    /// X11 display whose GLX copies blocks of a back buffer. A GPU's frames are drawn whole and
    /// swapped (in step with the display); so is every frame where this is null.
    static std::unique_ptr<SubBufferCopy> create(SDL_Window* window, gl::GlTuning tuning);

    /// Copies the blocks (window pixels, rows from the bottom) from the back buffer to the
    /// window; the back buffer stays as it is.
    void copy(const std::vector<PixelRect>& blocks) const;

private:
    using CopyFunction = void (*)(_XDisplay* display, unsigned long drawable, int x, int y, int width, int height);
    SubBufferCopy(_XDisplay* display, unsigned long drawable, CopyFunction copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

    _XDisplay* display_;
    unsigned long drawable_;
    CopyFunction copy_;
};

}  // namespace gg::desktop
