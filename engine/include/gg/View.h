#pragma once
// The view: the device's drawing surface and how the design frame is fitted onto it.

#include <string>

#include "gg/Math.h"

namespace gg {

/// Bits of the drawing surface's colour, depth and stencil buffers.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool operator==(const SurfaceAttributes&) const = default;
};

/// How the design frame is fitted to the device frame.
enum class ResolutionPolicy {
    /// Stretched over the whole frame; horizontal and vertical factors independent.
    ExactFit,
};

/// The surface the game is drawn on. The frame size is in device pixels; once a design
/// resolution is set the engine reports the design size as the window size.
class View {
public:
    View(std::string name, Size frameSize);
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Size frameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size, or the frame size when none is set.
    [[nodiscard]] Size designSize() const;
    [[nodiscard]] ResolutionPolicy policy() const { return policy_; }
    /// Device pixels per design point, per axis.
    [[nodiscard]] Vec2 scale() const;
    /// Maps a device pixel (origin top-left, y down) to a design point (origin bottom-left).
    [[nodiscard]] Vec2 pixelToDesign(Vec2 pixel) const;
    /// Maps a design point to a device pixel (origin top-left).
    [[nodiscard]] Vec2 designToPixel(Vec2 design) const;

    /// Attributes for every view's surface, set by the application before the surface exists.
    static void setDefaultSurfaceAttributes(const SurfaceAttributes& attrs);
    [[nodiscard]] static SurfaceAttributes defaultSurfaceAttributes();

private:
    std::string name_;
    Size frame_;
    Size design_;
    bool hasDesign_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace gg
