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

// Pictures smaller than this many texels are not searched for an opaque block: too little to
// save by skipping what lies under them.
constexpr int kMinOpaqueBlockTexels = 128 * 128;
// A block is split around the part an opaque quad paints when that part holds this many pixels.
constexpr long long kMinPaintedPixels = 64 * 64;

// Opaque blocks are found on cells of this many texels square, each opaque where all its texels
// are: a sixteenth of the bars to stack, for a block at most three texels short of the largest
// on each side. A screen's panel (660 x 797) is searched in about half a millisecond, where
// texel by texel took nearly four, in the frame that first shows it.
constexpr int kOpaqueCell = 4;

// The largest block of opaque texels (by area) made of whole cells; empty when it is small.
// Row by row of cells, each column's run of opaque cells ending in the row is a bar; the largest
// block ending in the row is the largest rectangle under those bars, found with a stack of bars
// of rising height. So a picture with clear holes inside (eyes cut out of a face) still has a
// block beside them. Cells that the picture's right or bottom edge cuts are left out.
PixelRect opaqueBlock(const Image& image) {
    const int w = image.width, h = image.height;
    if (size_t(w) * size_t(h) < size_t(kMinOpaqueBlockTexels) || image.pixels.size() != size_t(w) * size_t(h) * 4)
        return {};
    struct Bar {
        int start, height;  // from column start on, at least this tall
    };
    const int cols = w / kOpaqueCell, rows = h / kOpaqueCell;
    std::vector<int> height(size_t(cols) + 1, 0);  // height[cols] stays 0: it closes every bar
    std::vector<uint8_t> opaque(static_cast<size_t>(cols));  // the cells of a row: 255 where all opaque
    std::vector<Bar> bars;
    bars.reserve(size_t(cols) + 1);
    PixelRect best;
    long long bestArea = 0;
    for (int cy = 0; cy < rows; ++cy) {
        std::fill(opaque.begin(), opaque.end(), uint8_t(255));
        for (int y = cy * kOpaqueCell; y < (cy + 1) * kOpaqueCell; ++y) {
            const uint8_t* alpha = &image.pixels[size_t(y) * size_t(w) * 4 + 3];
            for (int cx = 0; cx < cols; ++cx, alpha += kOpaqueCell * 4) {
                uint8_t all = 255;
                for (int i = 0; i < kOpaqueCell; ++i) all &= alpha[i * 4];
                opaque[size_t(cx)] &= all;
            }
        }
        for (int cx = 0; cx < cols; ++cx)
            height[size_t(cx)] = opaque[size_t(cx)] == 255 ? height[size_t(cx)] + 1 : 0;
        bars.clear();
        for (int x = 0; x <= cols; ++x) {
            const int hx = height[size_t(x)];
            int start = x;
            while (!bars.empty() && bars.back().height >= hx) {
                const Bar bar = bars.back();
                bars.pop_back();
                const long long area = (long long)bar.height * (x - bar.start);
                if (area > bestArea) bestArea = area, best = {bar.start, cy + 1 - bar.height, x, cy + 1};
                start = bar.start;
            }
            if (hx > 0) bars.push_back({start, hx});
        }
    }
    const int c = kOpaqueCell;
    if (bestArea * c * c < kMinOpaqueBlockTexels / 4) return {};
    return {best.x0 * c, best.y0 * c, best.x1 * c, best.y1 * c};
}

// Corners bottom-left, bottom-right, top-right, top-left on an upright rectangle.
bool upright(const Vertex* c) { return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x; }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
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
        info.opaqueTexels = info.opaque ? PixelRect{0, 0, image.width, image.height} : opaqueBlock(image);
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
            quadPaints_.push_back(paintedPixels(info->second, b.blend, &recorded_[q * 4]));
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
                } else if (Vertex piece[4]; cutQuad(corners, r, piece)) {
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
            if (!contains(part.rect, quadBounds_[quadIndex]) && !cuttable(&recorded_[q * 4])) return false;
        }
    return true;
}

bool KeptFrameRenderer::cuttable(const Vertex* c) {
    // Upright, its texture laid on it without a twist (opposite sides alike), one colour.
    const auto sameColour = [](const Vertex& a, const Vertex& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return upright(c) && c[0].u + c[2].u == c[1].u + c[3].u && c[0].v + c[2].v == c[1].v + c[3].v &&
           sameColour(c[0], c[1]) && sameColour(c[0], c[2]) && sameColour(c[0], c[3]) && std::isfinite(c[0].x) &&
           std::isfinite(c[0].y) && std::isfinite(c[2].x) && std::isfinite(c[2].y);
}

bool KeptFrameRenderer::cutQuad(const Vertex* c, const PixelRect& r, Vertex* piece) const {
    const float sx = float(width()) / renderer_.space().width, sy = float(height()) / renderer_.space().height;
    const float x0 = float(r.x0) / sx, x1 = float(r.x1) / sx, y0 = float(r.y0) / sy, y1 = float(r.y1) / sy;
    const float dx = c[1].x - c[0].x, dy = c[3].y - c[0].y;
    if (dx == 0 || dy == 0) return false;
    // Each corner moved into the block, and its texture coordinates along with it (the quad's
    // two triangles map the texture alike, so the piece shows the same texels at each pixel).
    for (int i = 0; i < 4; ++i) {
        piece[i] = c[i];
        const float x = std::clamp(c[i].x, x0, x1), y = std::clamp(c[i].y, y0, y1);
        if (x == c[i].x && y == c[i].y) continue;
        const float t = (x - c[0].x) / dx, s = (y - c[0].y) / dy;
        piece[i].x = x;
        piece[i].y = y;
        piece[i].u = c[0].u + t * (c[1].u - c[0].u) + s * (c[3].u - c[0].u);
        piece[i].v = c[0].v + t * (c[1].v - c[0].v) + s * (c[3].v - c[0].v);
    }
    return piece[0].x != piece[1].x && piece[0].y != piece[3].y;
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

PixelRect KeptFrameRenderer::paintedPixels(const TextureInfo& t, BlendMode blend, const Vertex* c) const {
    if (blend != BlendMode::Alpha || (!t.opaque && t.opaqueTexels.empty())) return {};
    for (int i = 0; i < 4; ++i)
        if (c[i].a != 255) return {};
    if (!upright(c)) return {};
    const float sx = float(width()) / renderer_.space().width, sy = float(height()) / renderer_.space().height;
    PixelRect r;
    if (t.opaque) {
        // An opaque texture (clamped at its edges: filtering keeps it opaque) paints every pixel
        // whose centre lies inside the quad.
        const auto inside = [](float lo, float hi, int limit, int& a, int& b) {
            a = int(std::clamp(std::ceil(lo - 0.5f), 0.0f, float(limit)));
            b = int(std::clamp(std::ceil(hi - 0.5f), 0.0f, float(limit)));
        };
        inside(std::min(c[0].x, c[1].x) * sx, std::max(c[0].x, c[1].x) * sx, width(), r.x0, r.x1);
        inside(std::min(c[0].y, c[3].y) * sy, std::max(c[0].y, c[3].y) * sy, height(), r.y0, r.y1);
        return r.empty() ? PixelRect{} : r;
    }
    // Otherwise its opaque block, laid along the quad's sides.
    if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[3].u || c[1].u != c[2].u) return {};
    const float du = c[1].u - c[0].u, dv = c[3].v - c[0].v;
    if (du == 0 || dv == 0) return {};
    // The opaque texels, one in from each side (filtering reads half a texel around a sample),
    // within what the quad shows of its texture.
    const float w = float(t.width), h = float(t.height);
    const float u0 = std::max((float(t.opaqueTexels.x0) + 1) / w, std::min(c[0].u, c[1].u));
    const float u1 = std::min((float(t.opaqueTexels.x1) - 1) / w, std::max(c[0].u, c[1].u));
    const float v0 = std::max((float(t.opaqueTexels.y0) + 1) / h, std::min(c[0].v, c[3].v));
    const float v1 = std::min((float(t.opaqueTexels.y1) - 1) / h, std::max(c[0].v, c[3].v));
    if (!(u0 < u1 && v0 < v1)) return {};
    // Onto the target, and the pixels whose centres lie inside, less one on each side.
    const float xa = (c[0].x + (u0 - c[0].u) * (c[1].x - c[0].x) / du) * sx;
    const float xb = (c[0].x + (u1 - c[0].u) * (c[1].x - c[0].x) / du) * sx;
    const float ya = (c[0].y + (v0 - c[0].v) * (c[3].y - c[0].y) / dv) * sy;
    const float yb = (c[0].y + (v1 - c[0].v) * (c[3].y - c[0].y) / dv) * sy;
    if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return {};
    const auto inside = [](float lo, float hi, int limit, int& a, int& b) {
        a = int(std::clamp(std::ceil(lo - 0.5f) + 1, 0.0f, float(limit)));
        b = int(std::clamp(std::floor(hi - 0.5f), 0.0f, float(limit)));  // past the last centre inside, less one
    };
    inside(std::min(xa, xb), std::max(xa, xb), width(), r.x0, r.x1);
    inside(std::min(ya, yb), std::max(ya, yb), height(), r.y0, r.y1);
    return r.empty() ? PixelRect{} : r;
}

size_t KeptFrameRenderer::painterOf(const PixelRect& r, size_t start) const {
    for (size_t q = start; q < quadBounds_.size(); ++q)
        if (quadBounds_[q].intersects(r)) return contains(quadPaints_[q], r) ? q : SIZE_MAX;
    return SIZE_MAX;
}

}  // namespace gg::desktop
