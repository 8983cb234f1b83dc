#pragma once
// How the window turns mouse and touch positions into design points: first into drawable
// pixels (the view's frame), then through the view's exact-fit mapping.

#include "gg/Math.h"
#include "gg/View.h"

namespace gg::desktop {

/// A mouse position in window points (origin top-left) as a design point; windowSize is the
/// window's size in points, the view's frame its drawable size in pixels.
[[nodiscard]] Vec2 mouseToDesign(const View& view, Vec2 windowPoint, Size windowSize);

/// A touch position normalised to the window (0..1, origin top-left) as a design point.
[[nodiscard]] Vec2 fingerToDesign(const View& view, Vec2 normalized);

}  // namespace gg::desktop
