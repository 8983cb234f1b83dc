/*
 * Turns mouse and finger positions into design coordinates, with whether they fall on the frame:
 * both are scaled to drawable pixels first, then share onArea().
 */
#include "gg/desktop/PointerMapping.h"

namespace gg::desktop {
namespace {

PointerAt onArea(const View& view, const FrameArea& area, Vec2 pixel) {
    return {view.pixelToDesign(area.toFrame(pixel)), area.contains(pixel)};
}

}  // namespace

PointerAt mouseToDesign(const View& view, const FrameArea& area, Vec2 windowPoint, Size windowSize, Size drawable) {
    // With 800 drawable pixels across a 400-unit window, kx is 2 and x 100 becomes 200.
    const float kx = windowSize.width > 0 ? drawable.width / windowSize.width : 1.0f;
    const float ky = windowSize.height > 0 ? drawable.height / windowSize.height : 1.0f;
    return onArea(view, area, {windowPoint.x * kx, windowPoint.y * ky});
}

PointerAt fingerToDesign(const View& view, const FrameArea& area, Vec2 normalized, Size drawable) {
    return onArea(view, area, {normalized.x * drawable.width, normalized.y * drawable.height});
}

}  // namespace gg::desktop
