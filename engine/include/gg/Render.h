#pragma once
// The renderer interface that backends implement, and the engine's batching queue.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gg/Image.h"
#include "gg/Math.h"

namespace gg {

class Texture;

/// How a batch is blended. Colours and textures are premultiplied.
enum class BlendMode : uint8_t {
    Alpha,     ///< src + dst * (1 - src.a)
    Additive,  ///< src + dst
};

/// One vertex of a quad: design-point position, texture coordinates (v = 0 at the top row),
/// premultiplied colour.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

/// A backend that draws batches of textured quads. Coordinates are design points; the backend
/// maps the design frame onto its pixels.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// Uploads a premultiplied RGBA image; returns a non-zero handle.
    virtual uint32_t createTexture(const Image& image) = 0;
    virtual void destroyTexture(uint32_t handle) = 0;
    /// Replaces the block of an uploaded texture whose top-left pixel is (x, y) with `part`;
    /// false when the device cannot (the caller then uploads the whole texture anew).
    virtual bool updateTexture(uint32_t handle, int x, int y, const Image& part) {
        (void)handle, (void)x, (void)y, (void)part;
        return false;
    }
    /// Replaces an uploaded texture of width x height pixels with a larger one of newWidth x
    /// newHeight that keeps its pixels in its top-left corner (transparent elsewhere), without
    /// sending them again; sets handle to the new texture (the old one is destroyed). False, with
    /// handle and its texture as they were, when the device cannot (the caller then uploads the
    /// whole texture anew).
    virtual bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) {
        (void)handle, (void)width, (void)height, (void)newWidth, (void)newHeight;
        return false;
    }
    /// Starts a frame that shows the design frame (designSize) on the whole target.
    virtual void beginFrame(Size designSize) = 0;
    /// Draws quads (4 vertices each: bottom-left, bottom-right, top-right, top-left).
    virtual void drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) = 0;
    /// Ends the frame.
    virtual void endFrame() = 0;
    /// Reads the finished frame as an image (design-frame size or the target's size); empty when unsupported.
    virtual Image readPixels() { return {}; }
};

/// Collects quads in drawing order and sends them to the device in batches: a new batch starts
/// only when the atlas page (or texture of its own) or the blend mode changes. A batch's device
/// texture is uploaded or updated when the batch is sent, with every picture packed until then.
/// Once given the frame, it skips quads that lie wholly beyond one of its edges; they do not
/// break a batch.
class RenderQueue {
public:
    explicit RenderQueue(RenderDevice& device) : device_(device) {}
    /// The design frame the device shows (0..size); an empty size (the default) skips nothing.
    void setFrame(Size frame) { frame_ = frame; }
    /// Adds one quad; corners in design points, the part of the picture it shows in the
    /// picture's own pixels from its top-left corner (clamped to the picture), premultiplied
    /// colour. A picture first drawn here is decoded and packed first.
    void addQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], Rect part, Color4B premultiplied);
    /// Sends what is queued.
    void flush();
    /// False when a quad was left out because its picture is still being decoded in the
    /// background: the frame is not what it should show.
    [[nodiscard]] bool complete() const { return !missing_; }
    /// Batches sent since construction.
    [[nodiscard]] size_t drawCalls() const { return drawCalls_; }
    /// Quads sent since construction.
    [[nodiscard]] size_t quads() const { return quads_; }
    [[nodiscard]] RenderDevice& device() { return device_; }

private:
    [[nodiscard]] bool outsideFrame(const Vec2 corners[4]) const;

    RenderDevice& device_;
    Size frame_;
    std::vector<Vertex> vertices_;
    Texture* texture_ = nullptr;     // a texture of the queued batch (its nodes hold it till the flush)
    const void* source_ = nullptr;   // its atlas page, or itself when it has a texture of its own
    int pageHeight_ = 0;             // the page's height the batch's v are over
    BlendMode blend_ = BlendMode::Alpha;
    size_t drawCalls_ = 0;
    size_t quads_ = 0;
    bool missing_ = false;
};

}  // namespace gg
