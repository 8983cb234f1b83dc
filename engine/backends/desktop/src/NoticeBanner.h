#pragma once
// The built-in host's notices as a toast at the top of the window: white text on a dark
// rounded box (NoticeImage.h) in a texture, shown for two seconds and faded out.

#include <cstdint>
#include <string>

#include "NoticeImage.h"
#include "gg/Math.h"

namespace gg {
class RenderDevice;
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
    /// True while a notice shows at time now.
    [[nodiscard]] bool showing(double now) const { return shownAt_ >= 0 && now - shownAt_ <= kShowSeconds; }
    /// Draws the toast, if one is showing, over a frame continued in pixel units (a target of
    /// pixels size, origin bottom-left).
    void draw(RenderDevice& device, Size pixels, double now);
    /// Frees the texture (before the device goes).
    void release(RenderDevice& device);

private:
    std::string text_;
    double shownAt_ = -1.0;
    uint32_t texture_ = 0;
    Size textureSize_;
    int builtForHeight_ = 0;
};

}  // namespace gg::desktop
