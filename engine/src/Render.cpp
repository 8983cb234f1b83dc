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

void RenderQueue::addQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], Rect part, Color4B c) {
    if (!texture || outsideFrame(corners)) return;
    // A picture drawn for the first time is decoded and packed here (where it lies is known
    // only then); one whose data does not inflate draws nothing; one still on the worker is
    // missed, and the frame is not complete.
    if (!texture->prepareToDraw()) {
        missing_ = missing_ || texture->decoding();
        return;
    }
    // Quads batch by the atlas page (or the texture of its own) they draw from; the device
    // texture is taken when the batch is sent, so that it holds every picture packed so far.
    const AtlasPage* page = texture->atlasPage();
    const void* source = page ? static_cast<const void*>(page) : texture;
    if (!vertices_.empty() && (source != source_ || blend != blend_)) flush();
    if (vertices_.empty()) {
        texture_ = texture;
        source_ = source;
        blend_ = blend;
        pageHeight_ = page ? page->height() : 0;
    } else if (page && page->height() != pageHeight_) {
        // The page grew since the batch began: the v of its queued quads shrinks with it.
        const float scale = float(pageHeight_) / float(page->height());
        for (Vertex& vertex : vertices_) vertex.v *= scale;
        pageHeight_ = page->height();
    }
    if (sink_) (*sink_)(*texture, blend, corners, part, c);
    const Rect uv = texture->uvRect(part);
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
    // Uploads what the batch's page took since it last went up; 0: the device could not take
    // the picture, nothing to draw.
    const uint32_t handle = texture_->deviceHandle(device_);
    if (handle != 0) {
        device_.drawQuads(handle, blend_, vertices_.data(), quads);
        ++drawCalls_;
        quads_ += quads;
    }
    vertices_.clear();
    texture_ = nullptr;
    source_ = nullptr;
}

}  // namespace gg
