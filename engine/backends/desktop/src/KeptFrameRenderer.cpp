#include "gg/desktop/KeptFrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gg::desktop {
namespace {

// Blocks a kept frame is redrawn in: each costs a pass over the frame's quads and a draw call
// for each batch reaching into it; two blocks join where their union would draw at most this
// many pixels more. Scattered small changes (sparkles, bubbles) stay blocks of their own up to
// the limit. The figure is measured, not derived: in the spa's bubbles 2048 drew fewer pixels
// than 4096 or 8192 for less processor time a frame, and joining less still (a block for every
// bubble) cost more in draw calls than it saved in pixels.
constexpr size_t kMaxDamageRects = 32;
constexpr long long kBlockCostPixels = 2048;
// The software rasteriser keeps, for each draw that changes the picture or the program, a copy
// of the whole fragment state (every texture slot's description, some 30 KB) in the frame's
// command list until the list is drawn, and its lists keep the memory their longest frame
// took. A kept frame of scattered blocks draws from a few pictures in turn in each block, so
// nearly every draw stores one: the spa's frames of 80 such draws held megabytes more heap.
// Every this many draws the frame waits for what it queued (glFinish), which bounds the list;
// the rasteriser draws the same pixels either way, and waited for them at the swap before.
constexpr size_t kDrawsPerWait = 20;
// Every this many draws between those waits the queued draws are handed to the rasteriser
// (glFlush), which then draws them on its thread while this one goes on with the next ones;
// otherwise it starts only at the wait or the swap, and the two threads take turns.
constexpr size_t kDrawsPerFlush = 2;
// Replaced blocks a texture remembers apart (a screen's first frame may put dozens of pictures
// on a page); past that the two oldest are remembered as one block around both.
constexpr size_t kMaxTexelChanges = 64;

// A block is split around the part an opaque quad paints when that part holds this many pixels.
constexpr long long kMinPaintedPixels = 64 * 64;

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

KeptFrameRenderer::KeptFrameRenderer(gl::GlRenderer& renderer) : renderer_(renderer) {
    // Texture 0 is the renderer's plain colour: one opaque white texel.
    textures_[0] = {1, 1, true, {0, 0, 1, 1}, ++nextContent_, {}};
}

void KeptFrameRenderer::setKeepsFrames(bool on) {
    keepsFrames_ = on;
    keptValid_ = false;
}

uint32_t KeptFrameRenderer::createTexture(const Image& image) {
    const uint32_t tex = renderer_.createTexture(image);
    const auto facts = renderer_.textureFacts(tex);
    TextureInfo info{1, 1, false, {}, ++nextContent_, {}};
    // A picture the renderer could not take shows as a transparent texel.
    if (facts && facts->width == image.width && facts->height == image.height) {
        info.width = image.width;
        info.height = image.height;
        info.opaque = facts->opaque ? *facts->opaque : allOpaque(image.pixels);
        info.opaqueTexels = info.opaque ? PixelRect{0, 0, image.width, image.height} : gl::opaqueBlock(image);
    }
    textures_[tex] = std::move(info);
    return tex;
}

bool KeptFrameRenderer::updateTexture(uint32_t handle, int x, int y, const Image& part) {
    if (!renderer_.updateTexture(handle, x, y, part)) return false;
    if (const auto it = textures_.find(handle); it != textures_.end()) {
        TextureInfo& info = it->second;
        info.changes.push_back({++nextContent_, x, y, x + part.width, y + part.height});
        if (info.opaqueTexels.intersects({x, y, x + part.width, y + part.height})) info.opaqueTexels = {};
        if (info.changes.size() > kMaxTexelChanges) {
            const TexelChange older = info.changes[0], newer = info.changes[1];
            info.changes[1] = {newer.content, std::min(older.x0, newer.x0), std::min(older.y0, newer.y0),
                               std::max(older.x1, newer.x1), std::max(older.y1, newer.y1)};
            info.changes.erase(info.changes.begin());
        }
        if (info.opaque) {
            const auto facts = renderer_.textureFacts(handle);
            info.opaque = facts && facts->opaque ? *facts->opaque : allOpaque(part.pixels);
        }
    }
    return true;
}

bool KeptFrameRenderer::growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) {
    const uint32_t grown = renderer_.copyIntoLarger(handle, width, height, newWidth, newHeight);
    if (grown == 0) return false;
    destroyTexture(handle);
    textures_[grown] = {newWidth, newHeight, false, {}, ++nextContent_, {}};  // its new rows are transparent
    handle = grown;
    return true;
}

void KeptFrameRenderer::destroyTexture(uint32_t handle) {
    if (handle == 0) return;
    // Quads recorded in this frame may still draw from it at endFrame.
    if (recording_) {
        dying_.push_back(handle);
        return;
    }
    textures_.erase(handle);
    renderer_.destroyTexture(handle);
}

void KeptFrameRenderer::beginFrame(Size designSize) {
    recording_ = keepsFrames_;
    if (recording_) {
        renderer_.beginFrameOver(designSize);
        batches_.clear();
        recorded_.clear();
        return;
    }
    renderer_.beginFrame(designSize);
    changed_.assign(1, PixelRect{0, 0, width(), height()});
}

void KeptFrameRenderer::continueFrame(Size space) {
    recording_ = false;
    renderer_.continueFrame(space);
}

void KeptFrameRenderer::drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) {
    if (vertices == nullptr || quadCount == 0) return;
    vertices = renderer_.placeQuads(texture, vertices, quadCount);
    if (recording_) {
        batches_.push_back({texture, blend, recorded_.size() / 4, quadCount});
        recorded_.insert(recorded_.end(), vertices, vertices + quadCount * 4);
        return;
    }
    if (keepsFrames_) {
        // Drawn over the kept frame (an overlay after endFrame): changed now, and to be drawn
        // over in the next frame.
        DrawnFrame::Quad quad;
        const DrawnFrame on{{}, renderer_.space(), width(), height()};
        for (size_t q = 0; q < quadCount; ++q) {
            std::copy_n(vertices + q * 4, 4, quad.corners);
            const PixelRect r = quadPixels(on, quad);
            overdrawn_.push_back(r);
            changed_.push_back(r);
        }
    }
    renderer_.draw(renderer_.stateFor(texture, blend, vertices, quadCount), vertices, quadCount);
}

void KeptFrameRenderer::submit(const Batch& b, const Vertex* vertices, size_t quadCount, bool paintsOpaque) {
    // Set up for the whole batch, as it is drawn whole: no state the driver has not seen, and so
    // no pipeline of its own to build.
    gl::GlRenderer::DrawState state = renderer_.stateFor(b.texture, b.blend, &recorded_[b.first * 4], b.count);
    if (paintsOpaque) state.blending = false;
    renderer_.draw(state, vertices, quadCount);
}

void KeptFrameRenderer::endFrame() {
    if (recording_) drawKeptFrame();
    recording_ = false;
    for (const uint32_t tex : dying_) destroyTexture(tex);
    dying_.clear();
}

void KeptFrameRenderer::drawKeptFrame() {
    const PixelRect whole{0, 0, width(), height()};
    // What this frame draws.
    drawing_.space = renderer_.space();
    drawing_.width = width();
    drawing_.height = height();
    drawing_.quads.clear();
    quadBounds_.clear();
    quadPaints_.clear();
    for (Batch& b : batches_) {
        const auto info = textures_.find(b.texture);
        if (info == textures_.end()) {  // not one of this renderer's: nothing to draw
            b.count = 0;
            continue;
        }
        for (size_t q = b.first; q < b.first + b.count; ++q) {
            DrawnFrame::Quad quad;
            quad.content = contentUnder(info->second, &recorded_[q * 4]);
            quad.blend = b.blend;
            std::copy_n(&recorded_[q * 4], 4, quad.corners);
            quadBounds_.push_back(quadPixels(drawing_, quad));
            quadPaints_.push_back(gl::paintedPixels(
                {info->second.width, info->second.height, info->second.opaque, info->second.opaqueTexels}, b.blend,
                &recorded_[q * 4], mapping()));
            drawing_.quads.push_back(quad);
        }
    }
    // The target holds the last frame, and the overlays drawn on it since, when it is the same.
    const bool same = keptValid_ && keptFramebuffer_ == renderer_.target() && keptX_ == renderer_.targetX() &&
                      keptY_ == renderer_.targetY();
    changed_ = same ? frameDamage(shown_, drawing_, kMaxDamageRects, overdrawn_, kBlockCostPixels) : std::vector<PixelRect>{whole};
    overdrawn_.clear();
    std::swap(shown_, drawing_);
    keptValid_ = true;
    keptFramebuffer_ = renderer_.target();
    keptX_ = renderer_.targetX();
    keptY_ = renderer_.targetY();

    // Block by block, what changed is drawn anew from the quads reaching into it, where the
    // first of them paints all of the block. Otherwise the frame is drawn whole on black, as
    // without keeping frames: black under a block would be a scissored clear or a quad of its
    // own, each a new pipeline for the rasteriser to build. Where an opaque quad paints much of
    // a block, what lies under it there is not drawn.
    parts_.clear();
    for (const PixelRect& r : changed_) addParts(r);
    const auto painted = [this](const Part& p) { return painterOf(p.rect, p.start) != SIZE_MAX; };
    if (!std::all_of(parts_.begin(), parts_.end(), painted)) {
        changed_.assign(1, whole);
        renderer_.clear();
        parts_.clear();
        addParts(whole);
    }
    drawsAtWait_ = renderer_.frameDrawCalls();
    if (parts_.size() == 1 && parts_.front().rect == whole) {
        drawParts(parts_, false);
        return;
    }
    // The blocks are made disjoint and cut out of the quads reaching into them, and all of them
    // are drawn in one pass over the batches: a draw call or two for each batch instead of one
    // for each batch in every block, and no scissor (Mesa's software rasteriser spends some
    // 17 us on each new scissor, more than drawing a small block takes). A block that a turned
    // quad crosses, or one with corners of different colours, cannot be cut cleanly: it is
    // drawn through the scissor.
    separateParts();
    cutParts_.clear();
    scissoredParts_.clear();
    for (const Part& p : parts_) (cutsCleanly(p) ? cutParts_ : scissoredParts_).push_back(p);
    drawCutParts(cutParts_);
    if (!scissoredParts_.empty()) {
        renderer_.api().Enable(GL_SCISSOR_TEST);
        drawParts(scissoredParts_, true);
        renderer_.api().Disable(GL_SCISSOR_TEST);
    }
}

void KeptFrameRenderer::waitNowAndThen() {
    if (renderer_.tuning() != gl::GlTuning::SoftwareRasteriser) return;
    const size_t since = renderer_.frameDrawCalls() - drawsAtWait_;
    if (since >= kDrawsPerWait) {
        renderer_.api().Finish();
        drawsAtWait_ = renderer_.frameDrawCalls();
    } else if (since > 0 && since % kDrawsPerFlush == 0) {
        renderer_.api().Flush();
    }
}

void KeptFrameRenderer::drawParts(const std::vector<Part>& parts, bool scissor) {
    for (const Part& part : parts) {
        const PixelRect& r = part.rect;
        if (scissor) renderer_.api().Scissor(renderer_.targetX() + r.x0, renderer_.targetY() + r.y0, r.x1 - r.x0, r.y1 - r.y0);
        // Where the block's first quad paints all of it opaque (not every block of a frame drawn
        // whole on black), nothing lies under it to blend with: it is drawn alone, unblended.
        bool painter = painterOf(r, part.start) != SIZE_MAX;
        size_t quadIndex = 0;
        for (const Batch& b : batches_) {
            scratch_.clear();
            for (size_t q = b.first; q < b.first + b.count; ++q, ++quadIndex)
                if (quadIndex >= part.start && quadBounds_[quadIndex].intersects(r))
                    scratch_.insert(scratch_.end(), &recorded_[q * 4], &recorded_[q * 4] + 4);
            if (scratch_.empty()) continue;
            // Set up for the whole batch, as it is drawn whole: no state the driver has not seen,
            // and so no pipeline of its own to build. The unblended painter is the exception: a
            // picture that is not opaque throughout meets blending off only here.
            size_t skip = 0;
            if (painter) {
                submit(b, scratch_.data(), 1, true);
                painter = false;
                skip = 1;
            }
            if (scratch_.size() / 4 > skip)
                submit(b, scratch_.data() + skip * 4, scratch_.size() / 4 - skip);
            waitNowAndThen();
        }
    }
}

void KeptFrameRenderer::drawCutParts(const std::vector<Part>& parts) {
    painters_.clear();
    for (const Part& p : parts) painters_.push_back(painterOf(p.rect, p.start));
    size_t quadIndex = 0;
    for (const Batch& b : batches_) {
        scratch_.clear();
        painted_.clear();
        for (size_t q = b.first; q < b.first + b.count; ++q, ++quadIndex) {
            const Vertex* corners = &recorded_[q * 4];
            for (size_t i = 0; i < parts.size(); ++i) {
                const PixelRect& r = parts[i].rect;
                if (quadIndex < parts[i].start || !quadBounds_[quadIndex].intersects(r)) continue;
                // A block's painter is drawn unblended, before the batch's other pieces: in its
                // block every other piece lies above it, and the blocks do not overlap.
                std::vector<Vertex>& into = quadIndex == painters_[i] ? painted_ : scratch_;
                if (contains(r, quadBounds_[quadIndex])) {
                    into.insert(into.end(), corners, corners + 4);
                } else if (Vertex piece[4]; gl::cutQuad(corners, r, piece, mapping())) {
                    into.insert(into.end(), piece, piece + 4);
                }
            }
        }
        if (!painted_.empty()) submit(b, painted_.data(), painted_.size() / 4, true);
        if (!scratch_.empty()) submit(b, scratch_.data(), scratch_.size() / 4);
        waitNowAndThen();
    }
}

void KeptFrameRenderer::separateParts() {
    separated_.clear();
    for (const Part& p : parts_) {
        pieces_.assign(1, p.rect);
        const size_t earlier = separated_.size();
        for (size_t e = 0; e < earlier && !pieces_.empty(); ++e) {
            const PixelRect o = separated_[e].rect;
            remaining_.clear();
            for (const PixelRect& r : pieces_) {
                if (!r.intersects(o)) {
                    remaining_.push_back(r);
                    continue;
                }
                // r less o: the rows below and above o, then the columns left and right of it.
                const int y0 = std::max(r.y0, o.y0), y1 = std::min(r.y1, o.y1);
                const PixelRect around[4] = {{r.x0, r.y0, r.x1, o.y0}, {r.x0, o.y1, r.x1, r.y1},
                                             {r.x0, y0, o.x0, y1}, {o.x1, y0, r.x1, y1}};
                for (const PixelRect& a : around)
                    if (!a.empty()) remaining_.push_back(a);
            }
            pieces_.swap(remaining_);
        }
        // What a block's start leaves out is hidden in all of it, and so in any piece of it.
        for (const PixelRect& r : pieces_) separated_.push_back({r, p.start});
    }
    parts_.swap(separated_);
}

bool KeptFrameRenderer::cutsCleanly(const Part& part) const {
    size_t quadIndex = 0;
    for (const Batch& b : batches_)
        for (size_t q = b.first; q < b.first + b.count; ++q, ++quadIndex) {
            if (quadIndex < part.start || !quadBounds_[quadIndex].intersects(part.rect)) continue;
            if (!contains(part.rect, quadBounds_[quadIndex]) && !gl::cuttable(&recorded_[q * 4])) return false;
        }
    return true;
}



uint64_t KeptFrameRenderer::contentUnder(const TextureInfo& info, const Vertex* corners) {
    uint64_t content = info.content;
    if (info.changes.empty()) return content;
    float u0 = corners[0].u, u1 = u0, v0 = corners[0].v, v1 = v0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, corners[i].u), u1 = std::max(u1, corners[i].u);
        v0 = std::min(v0, corners[i].v), v1 = std::max(v1, corners[i].v);
    }
    // Linear filtering reads up to half a texel past the coordinates: one texel more each side.
    // Coordinates that are not numbers reach everywhere.
    const bool finite = std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1);
    const auto texel = [](float t, int size) { return std::clamp(t * float(size), -1.0f, float(size) + 1.0f); };
    const int x0 = finite ? int(std::floor(texel(u0, info.width))) - 1 : INT32_MIN;
    const int x1 = finite ? int(std::ceil(texel(u1, info.width))) + 1 : INT32_MAX;
    const int y0 = finite ? int(std::floor(texel(v0, info.height))) - 1 : INT32_MIN;
    const int y1 = finite ? int(std::ceil(texel(v1, info.height))) + 1 : INT32_MAX;
    for (const TexelChange& c : info.changes)
        if (c.x0 < x1 && x0 < c.x1 && c.y0 < y1 && y0 < c.y1) content = std::max(content, c.content);
    return content;
}

void KeptFrameRenderer::addParts(const PixelRect& r) {
    // The topmost quad painting all of r, else the one painting most of it.
    size_t cover = 0, most = 0;
    long long mostArea = 0;
    for (size_t q = 1; q < quadPaints_.size(); ++q) {
        const PixelRect in = intersection(quadPaints_[q], r);
        if (in.empty()) continue;
        if (in == r) cover = q;
        else if (in.area() > mostArea) most = q, mostArea = in.area();
    }
    if (cover > 0 || mostArea < kMinPaintedPixels) {
        parts_.push_back({r, cover});
        return;
    }
    const PixelRect in = intersection(quadPaints_[most], r);
    size_t start = most;
    for (size_t q = most + 1; q < quadPaints_.size(); ++q)
        if (contains(quadPaints_[q], in)) start = q;
    parts_.push_back({in, start});
    // Around it: the rows below and above, then the columns left and right of it.
    const PixelRect around[4] = {{r.x0, r.y0, r.x1, in.y0}, {r.x0, in.y1, r.x1, r.y1}, {r.x0, in.y0, in.x0, in.y1},
                                 {in.x1, in.y0, r.x1, in.y1}};
    for (const PixelRect& a : around)
        if (!a.empty()) parts_.push_back({a, 0});
}


size_t KeptFrameRenderer::painterOf(const PixelRect& r, size_t start) const {
    for (size_t q = start; q < quadBounds_.size(); ++q)
        if (quadBounds_[q].intersects(r)) return contains(quadPaints_[q], r) ? q : SIZE_MAX;
    return SIZE_MAX;
}

}  // namespace gg::desktop
