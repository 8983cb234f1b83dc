#pragma once
// The built-in host's notices as a toast at the top of the window: white text on a dark
// rounded box (NoticeImage.h) in a texture, shown for two seconds and faded out.

#include <cstdint>
#include <string>

#include "NoticeImage.h"
#include "gg/Math.h"

namespace gg::gl {
class GlRenderer;
}

namespace gg::desktop {

/// The toast currently shown, if any.
class NoticeBanner {
public:
    /// Seconds a notice stays, the last of them fading.
    static constexpr double kShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.3;

    /// Shows text from time now (seconds), replacing any notice on screen.
    void show(const std::string& text, double now);
    /// Draws the toast over the current frame (a target of pixels size), if one is showing.
    void draw(gl::GlRenderer& renderer, Size pixels, double now);
    /// Frees the texture (before the renderer goes).
    void release(gl::GlRenderer& renderer);

private:
    std::string text_;
    double shownAt_ = -1.0;
    uint32_t texture_ = 0;
    Size textureSize_;
    int builtForHeight_ = 0;
};

}  // namespace gg::desktop
