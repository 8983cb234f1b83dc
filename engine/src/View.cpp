/*
 * Converts points between frame pixels, counted down from the top, and design units, counted up
 * from the bottom, with a separate factor for each axis. Until a valid design size is set, the
 * frame serves as the design, so just the y flip remains.
 */
#include "gg/View.h"

#include <utility>

namespace gg {

namespace {
// Set once by the application before any surface exists.
SurfaceAttributes& defaultAttributes() {
    static SurfaceAttributes attrs;
    return attrs;
}
}  // namespace

View::View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) {}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;  // a degenerate design frame would divide by zero
    design_ = {width, height};
    hasDesign_ = true;
    policy_ = policy;
}

Size View::designSize() const { return hasDesign_ ? design_ : frame_; }

Vec2 View::scale() const {
    const Size d = designSize();
    if (d.width <= 0.0f || d.height <= 0.0f) return {1.0f, 1.0f};
    return {frame_.width / d.width, frame_.height / d.height};
}

// With a 960x640 frame and a 480x320 design both factors are 2, so pixel (100, 40) gives design
// (50, 300).
Vec2 View::pixelToDesign(Vec2 pixel) const {
    const Vec2 s = scale();
    // A frame side of 0 makes its factor 0; 1 keeps the division finite.
    const float sx = s.x != 0.0f ? s.x : 1.0f;
    const float sy = s.y != 0.0f ? s.y : 1.0f;
    return {pixel.x / sx, (frame_.height - pixel.y) / sy};
}

Vec2 View::designToPixel(Vec2 design) const {
    const Vec2 s = scale();
    return {design.x * s.x, frame_.height - design.y * s.y};
}

void View::setDefaultSurfaceAttributes(const SurfaceAttributes& attrs) { defaultAttributes() = attrs; }

SurfaceAttributes View::defaultSurfaceAttributes() { return defaultAttributes(); }

}  // namespace gg
