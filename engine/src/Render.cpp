#include "gg/Render.h"

#include "gg/Texture.h"

namespace gg {

bool RenderQueue::outsideFrame(const Vec2 corners[4]) const {
    if (frame_.width <= 0 || frame_.height <= 0) return false;
    bool left = true, right = true, below = true, above = true;
    for (int i = 0; i < 4; ++i) {
        left = left && corners[i].x < 0;
        right = right && corners[i].x > frame_.width;
        below = below && corners[i].y < 0;
        above = above && corners[i].y > frame_.height;
    }
    return left || right || below || above;
}

void RenderQueue::addQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], Rect uv, Color4B c) {
    if (!texture || outsideFrame(corners)) return;
    // An upload may replace the handle that queued quads were given (an atlas page that took a
    // picture since): they are drawn first.
    if (!vertices_.empty() && texture->needsUpload(device_)) flush();
    const uint32_t handle = texture->deviceHandle(device_);
    if (handle == 0) return;  // the device could not take the picture: nothing to draw
    if (!vertices_.empty() && (handle != texture_ || blend != blend_)) flush();
    texture_ = handle;
    blend_ = blend;
    // Corners: bottom-left, bottom-right, top-right, top-left; v = 0 is the picture's top row.
    const float u0 = uv.minX(), u1 = uv.maxX(), vTop = uv.minY(), vBottom = uv.maxY();
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(Vertex{corners[i].x, corners[i].y, us[i], vs[i], c.r, c.g, c.b, c.a});
}

void RenderQueue::flush() {
    if (vertices_.empty()) return;
    const size_t quads = vertices_.size() / 4;
    device_.drawQuads(texture_, blend_, vertices_.data(), quads);
    ++drawCalls_;
    quads_ += quads;
    vertices_.clear();
}

}  // namespace gg
