/*
 * Scales pointer positions to the view's frame in pixels, then lets the view map them to design
 * points.
 */
#include "gg/desktop/PointerMapping.h"

namespace gg::desktop {

// With 576 points across 1152 pixels kx is 2; a zero window size scales by 1.
Vec2 mouseToDesign(const View& view, Vec2 windowPoint, Size windowSize) {
    const Size frame = view.frameSize();
    // High-density displays have more drawable pixels than window points.
    const float kx = windowSize.width > 0 ? frame.width / windowSize.width : 1.0f;
    const float ky = windowSize.height > 0 ? frame.height / windowSize.height : 1.0f;
    return view.pixelToDesign({windowPoint.x * kx, windowPoint.y * ky});
}

Vec2 fingerToDesign(const View& view, Vec2 normalized) {
    const Size frame = view.frameSize();
    return view.pixelToDesign({normalized.x * frame.width, normalized.y * frame.height});
}

}  // namespace gg::desktop
