#pragma once
// How the window turns mouse and touch positions into design points: first into drawable
// pixels, then onto the frame's area (FrameArea.h), then through the view's exact-fit mapping
// (the view's frame is the area's size).

#include "gg/Math.h"
#include "gg/View.h"
#include "gg/desktop/FrameArea.h"

namespace gg::desktop {

/// A pointer position as the game sees it.
struct PointerAt {
    Vec2 design;   ///< the design point (beside the frame: the nearest point of its edge)
    bool onFrame;  ///< false on a bar beside the frame
};

/// A mouse position in window points (origin top-left); windowSize is the window's size in
/// points, drawable its size in pixels (more on high-density displays).
[[nodiscard]] PointerAt mouseToDesign(const View& view, const FrameArea& area, Vec2 windowPoint, Size windowSize,
                                      Size drawable);

/// A touch position normalised to the window (0..1, origin top-left).
[[nodiscard]] PointerAt fingerToDesign(const View& view, const FrameArea& area, Vec2 normalized, Size drawable);

}  // namespace gg::desktop
