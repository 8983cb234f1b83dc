#pragma once
// Where the window draws the design frame: over all of its drawable when the window is as
// narrow as the frame's proportion or narrower (the frame stretched, exact fit), else as large
// as fits, centred, with bars beside it (a window wider than 3:4). The game sees only the
// frame: its view's frame size is the area's, and a pointer that goes down on a bar is not the
// game's.

#include "gg/Math.h"

namespace gg::desktop {

/// A block of drawable pixels, origin top-left.
struct FrameArea {
    int x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] Size size() const { return {float(width), float(height)}; }
    /// Whether a drawable pixel lies on the frame.
    [[nodiscard]] bool contains(Vec2 pixel) const;
    /// A drawable pixel as a pixel of the frame (origin its top-left), the nearest one on the
    /// frame's edge for a pixel beside it.
    [[nodiscard]] Vec2 toFrame(Vec2 pixel) const;
    bool operator==(const FrameArea&) const = default;
};

/// The frame's area in a drawable of drawable pixels for a design frame of design points.
[[nodiscard]] FrameArea frameArea(Size drawable, Size design);

/// The colour of the bars beside the frame (the page's and the loading bar's plum), 0..1.
inline constexpr float kBarColour[3] = {42 / 255.0f, 17 / 255.0f, 64 / 255.0f};

}  // namespace gg::desktop
