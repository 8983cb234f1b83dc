// The renderer's whole-frame path (GlRenderer::setWholeFramePath): a recorded frame drawn at its
// end, for a GPU, with the pixels of drawing it as it came and less work: no pixel drawn, row by
// row, that a later opaque picture paints over or that reads only clear texels of its picture,
// and batches of one blend mode drawn together from several textures.

#include <algorithm>
#include <cmath>

#include "QuadShader.h"
#include "gg/gl/GlRenderer.h"

namespace gg::gl {
namespace {

// Rows of pieces whose runs differ by at most this many pixels are drawn as one block (the
// pixels between are hidden or clear: drawing them changes nothing), for fewer pieces.
constexpr int kRowSlack = 4;
// A turned picture is cut in bands of this many texel rows.
constexpr float kTurnedBandRows = 2;

using Runs = std::vector<std::pair<int, int>>;

// Opaque runs narrower than this hide too little to keep.
constexpr int kMinOpaqueRun = 8;

// In each row of texels, its runs of opaque texels at least kMinOpaqueRun wide, left to right.
std::vector<Runs> opaqueRows(const Image& image, int x0 = 0) {
    std::vector<Runs> out(size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* alpha = &image.pixels[size_t(y) * size_t(image.width) * 4 + 3];
        for (int x = 0; x < image.width;) {
            if (alpha[size_t(x) * 4] != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < image.width && alpha[size_t(end) * 4] == 255) ++end;
            if (end - x >= kMinOpaqueRun) out[size_t(y)].push_back({x0 + x, x0 + end});
            x = end;
        }
    }
    return out;
}

// In each row of texels, the columns from its first texel that is not clear to past its last
// (first >= second: clear throughout).
Runs clearRows(const Image& image, int x0 = 0) {
    Runs out(size_t(image.height), {1, 0});
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
        const auto clear = [row](int x) { return (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) == 0; };
        int first = 0, last = image.width;
        while (first < last && clear(first)) ++first;
        while (last > first && clear(last - 1)) --last;
        if (first < last) out[size_t(y)] = {x0 + first, x0 + last};
    }
    return out;
}

// The texel rows a pixel row whose centre samples texel row coordinate t reads (the two nearest
// the sample, a row more each side for rounding), clamped to the texture as sampling is.
std::pair<int, int> rowsRead(float t, int height) {
    const float lo = std::floor(t - 0.5f) - 1, hi = std::floor(t + 0.5f) + 1;
    return {int(std::clamp(lo, 0.0f, float(height - 1))), int(std::clamp(hi, 0.0f, float(height - 1)))};
}

// Adds [a, b) to the sorted disjoint runs of row.
void addRun(Runs& row, int a, int b) {
    if (a >= b) return;
    auto it = std::lower_bound(row.begin(), row.end(), std::make_pair(a, a));
    if (it != row.begin() && std::prev(it)->second >= a) --it;
    auto end = it;
    while (end != row.end() && end->first <= b) a = std::min(a, end->first), b = std::max(b, end->second), ++end;
    it = row.erase(it, end);
    row.insert(it, {a, b});
}

// [a, b) less the runs of row, onto out.
void uncovered(const Runs& row, int a, int b, Runs& out) {
    for (const auto& [c0, c1] : row) {
        if (c1 <= a) continue;
        if (c0 >= b) break;
        if (c0 > a) out.push_back({a, c0});
        a = std::max(a, c1);
    }
    if (a < b) out.push_back({a, b});
}

// Gathers the runs of consecutive rows into blocks: a row joins the blocks of the rows before it
// where it has as many runs, each within kRowSlack of theirs and none reaching the next.
class RowBlocks {
public:
    explicit RowBlocks(std::vector<PixelRect>& out) : out_(out) {}
    void add(int y, const Runs& runs) {
        bool joins = !runs.empty() && y == y1_ && runs.size() == spans_.size();
        for (size_t i = 0; joins && i < runs.size(); ++i) {
            const int a = std::min(spans_[i].first, runs[i].first), b = std::max(spans_[i].second, runs[i].second);
            const int narrowest = std::min(narrowest_[i], runs[i].second - runs[i].first);
            joins = b - a - narrowest <= kRowSlack && (i + 1 == runs.size() || b <= std::min(spans_[i + 1].first, runs[i + 1].first));
        }
        if (!joins) {
            flush();
            if (runs.empty()) return;
            spans_ = runs;
            narrowest_.clear();
            for (const auto& r : runs) narrowest_.push_back(r.second - r.first);
            y0_ = y;
        } else {
            for (size_t i = 0; i < runs.size(); ++i) {
                spans_[i] = {std::min(spans_[i].first, runs[i].first), std::max(spans_[i].second, runs[i].second)};
                narrowest_[i] = std::min(narrowest_[i], runs[i].second - runs[i].first);
            }
        }
        y1_ = y + 1;
    }
    void flush() {
        for (const auto& [a, b] : spans_) out_.push_back({a, y0_, b, y1_});
        spans_.clear();
        y1_ = -1;
    }

private:
    std::vector<PixelRect>& out_;
    Runs spans_;
    std::vector<int> narrowest_;
    int y0_ = 0, y1_ = -1;
};

}  // namespace

void GlRenderer::examine(TextureInfo& info, const Image& image) const {
    bool all = true;
    for (size_t i = 3; all && i < image.pixels.size(); i += 4) all = image.pixels[i] == 255;
    info.opaqueTexels = {image.width, image.height, all, all ? PixelRect{0, 0, image.width, image.height} : opaqueBlock(image)};
    if (!all) info.opaqueRows = opaqueRows(image);
    info.rows = clearRows(image);
}

void GlRenderer::updateRows(TextureInfo& info, int x, int y, const Image& part) {
    // Each row's opaque runs: those before, cut to the columns beside the block, and the block's.
    const std::vector<Runs> opaque = info.opaqueRows.empty() ? std::vector<Runs>{} : opaqueRows(part, x);
    const Runs shown = info.rows.empty() ? Runs{} : clearRows(part, x);
    for (int r = 0; r < part.height && y + r < info.height; ++r) {
        if (!opaque.empty() && size_t(y + r) < info.opaqueRows.size()) {
            Runs& row = info.opaqueRows[size_t(y + r)];
            Runs kept;
            for (const auto& [a, b] : row) {
                if (std::min(b, x) - a >= kMinOpaqueRun) kept.push_back({a, std::min(b, x)});
                if (b - std::max(a, x + part.width) >= kMinOpaqueRun) kept.push_back({std::max(a, x + part.width), b});
            }
            kept.insert(kept.end(), opaque[size_t(r)].begin(), opaque[size_t(r)].end());
            std::sort(kept.begin(), kept.end());
            row = std::move(kept);
        }
        // The texels not clear: those before and the block's (some of those before may be clear now).
        if (!shown.empty() && size_t(y + r) < info.rows.size()) {
            auto& old = info.rows[size_t(y + r)];
            const auto& mine = shown[size_t(r)];
            if (mine.first < mine.second)
                old = old.first < old.second ? std::make_pair(std::min(old.first, mine.first), std::max(old.second, mine.second)) : mine;
        }
    }
}

bool GlRenderer::unitProgramReady() {
    if (unitTried_) return unitProgram_.id != 0;
    unitTried_ = true;
    GLint units = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    units_ = std::min(kFrameUnits, int(units) - 1);  // unit 0 stays the other paths'
    if (units_ < 2) return false;
    std::string error;
    const GLuint vs = compileShader(gl_, GL_VERTEX_SHADER, unitQuadVertexShader().c_str(), &error);
    if (vs == 0) return false;
    const bool linked = linkProgram(vs, unitQuadFragmentShader(units_).c_str(), unitProgram_, &error);
    gl_.DeleteShader(vs);
    if (!linked) {
        if (unitProgram_.id) gl_.DeleteProgram(unitProgram_.id);
        unitProgram_ = {};
        return false;
    }
    for (int i = 0; i < units_; ++i)
        gl_.Uniform1i(gl_.GetUniformLocation(unitProgram_.id, ("u_texture" + std::to_string(i)).c_str()), i + 1);
    gl_.Uniform4f(unitProgram_.projection, 2.0f / space_.width, 2.0f / space_.height, -1.0f, -1.0f);
    usedProgram_ = unitProgram_.id;
    gl_.GenBuffers(1, &unitVbo_);
    return true;
}

void GlRenderer::shownPixels(const TextureInfo& t, const Vertex* c, const PixelRect& bounds, std::vector<PixelRect>& out) {
    // Upright and laid along its sides (cuttable): u runs along x, v along y.
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    const float x0 = c[0].x * sx, x1 = c[1].x * sx, y0 = c[0].y * sy, y1 = c[3].y * sy;
    const float u0 = c[0].u, u1 = c[1].u, v0 = c[0].v, v1 = c[3].v;
    const bool rows = t.rows.size() == size_t(t.height) && u0 != u1 && v0 != v1 && x0 != x1 && y0 != y1;
    const float w = float(t.width), h = float(t.height);
    // Target x of texel column s; the texel row coordinate of target y.
    const auto xAt = [&](float s) { return x0 + (s / w - u0) / (u1 - u0) * (x1 - x0); };
    const auto tAt = [&](float y) { return (v0 + (y - y0) / (y1 - y0) * (v1 - v0)) * h; };
    RowBlocks blocks(out);
    Runs runs;
    for (int y = bounds.y0; y < bounds.y1; ++y) {
        int a = bounds.x0, b = bounds.x1;
        if (rows) {
            // The columns of the texel rows the row's pixels read that are not clear, a texel and
            // a pixel more each side (filtering reads a texel around each sample); to the quad's
            // edge where they reach the texture's (clamping repeats its edge texels).
            const float tc = tAt(float(y) + 0.5f);
            if (!std::isfinite(tc)) {
                a = bounds.x0, b = bounds.x1;
            } else {
                const auto [r0, r1] = rowsRead(tc, t.height);
                int first = t.width, last = 0;
                for (int r = r0; r <= r1; ++r)
                    if (t.rows[size_t(r)].first < t.rows[size_t(r)].second)
                        first = std::min(first, t.rows[size_t(r)].first), last = std::max(last, t.rows[size_t(r)].second);
                if (first >= last) {
                    blocks.add(y, {});
                    continue;
                }
                const float xa = first == 0 ? -INFINITY : xAt(float(first - 1)), xb = last == t.width ? INFINITY : xAt(float(last + 1));
                const float lo = std::min(xa, xb), hi = std::max(xa, xb);
                if (std::isfinite(lo)) a = std::max(a, int(std::floor(lo)) - 1);
                if (std::isfinite(hi)) b = std::min(b, int(std::ceil(hi)) + 1);
            }
        }
        runs.clear();
        if (a < b) uncovered(covered_[size_t(y)], a, b, runs);
        blocks.add(y, runs);
    }
    blocks.flush();
}

bool GlRenderer::turnedPieces(const TextureInfo& t, const Vertex* c, std::vector<Vertex>& out) const {
    // A parallelogram (upright ones are cut as blocks) with its texture laid along its sides, of
    // one colour, on a texture whose clear columns are known.
    if (t.rows.size() != size_t(t.height) || upright(c)) return false;
    if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[3].u || c[1].u != c[2].u || c[0].u == c[1].u || c[0].v == c[3].v) return false;
    for (int i = 1; i < 4; ++i)
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
    const float size = std::abs(ex) + std::abs(ey) + std::abs(fx) + std::abs(fy);
    if (!std::isfinite(size) || std::abs(c[0].x + ex + fx - c[2].x) > size * 1e-6f || std::abs(c[0].y + ey + fy - c[2].y) > size * 1e-6f)
        return false;
    // Bands of about four texel rows across what it shows; in each, the texel columns the
    // band's pixels may read that are not clear (two texels more each side and two rows more
    // above and below, for filtering and rounding), as a share of its width from its left side
    // (to that side where they reach the texture's edge: clamping repeats it).
    const float w = float(t.width), h = float(t.height), u0 = c[0].u, u1 = c[1].u, v0 = c[0].v, v3 = c[3].v;
    const int bands = std::clamp(int(std::ceil(std::abs(v3 - v0) * h / kTurnedBandRows)), 1, 256);
    const auto alpha = [&](float s) { return std::clamp((s / w - u0) / (u1 - u0), 0.0f, 1.0f); };
    std::vector<std::pair<float, float>> spans(static_cast<size_t>(bands));
    bool trimmed = false;
    for (int k = 0; k < bands; ++k) {
        const float ta = (v0 + (v3 - v0) * float(k) / float(bands)) * h, tb = (v0 + (v3 - v0) * float(k + 1) / float(bands)) * h;
        const int r0 = int(std::clamp(std::floor(std::min(ta, tb)) - 1, 0.0f, h - 1));
        const int r1 = int(std::clamp(std::ceil(std::max(ta, tb)) + 1, 0.0f, h - 1));
        int first = t.width, last = 0;
        for (int r = r0; r <= r1; ++r)
            if (t.rows[size_t(r)].first < t.rows[size_t(r)].second)
                first = std::min(first, t.rows[size_t(r)].first), last = std::max(last, t.rows[size_t(r)].second);
        if (first >= last) {
            spans[size_t(k)] = {1, 0};
            trimmed = true;
            continue;
        }
        const float a = alpha(first == 0 ? -INFINITY * (u1 - u0) : float(first - 1)), b = alpha(last == t.width ? INFINITY * (u1 - u0) : float(last + 1));
        spans[size_t(k)] = {std::min(a, b), std::max(a, b)};
        trimmed = trimmed || spans[size_t(k)].first > 0 || spans[size_t(k)].second < 1;
    }
    if (!trimmed) return false;
    // Each band a trapezoid between the band's edges, each edge as wide as the bands either side
    // of it need: two pieces sharing an edge share its corners exactly, so that a pixel on it is
    // drawn once.
    const auto corner = [&](float a, float b) {
        Vertex v = c[0];
        v.x = c[0].x + a * ex + b * fx, v.y = c[0].y + a * ey + b * fy;
        v.u = u0 + a * (u1 - u0), v.v = v0 + b * (v3 - v0);
        return v;
    };
    const auto edge = [&](int k) {  // the span of edge k (between bands k - 1 and k)
        std::pair<float, float> e{1, 0};
        for (int n = k - 1; n <= k; ++n)
            if (n >= 0 && n < bands && spans[size_t(n)].first < spans[size_t(n)].second)
                e = e.first < e.second ? std::make_pair(std::min(e.first, spans[size_t(n)].first), std::max(e.second, spans[size_t(n)].second))
                                       : spans[size_t(n)];
        return e;
    };
    for (int k = 0; k < bands; ++k) {
        if (!(spans[size_t(k)].first < spans[size_t(k)].second)) continue;
        const auto lower = edge(k), upper = edge(k + 1);
        const float b0 = k == 0 ? 0.0f : float(k) / float(bands), b1 = k + 1 == bands ? 1.0f : float(k + 1) / float(bands);
        out.push_back(corner(lower.first, b0));
        out.push_back(corner(lower.second, b0));
        out.push_back(corner(upper.second, b1));
        out.push_back(corner(upper.first, b1));
    }
    return true;
}

void GlRenderer::cover(const TextureInfo& t, BlendMode blend, const Vertex* c) {
    const PixelMapping on = mapping();
    // Its largest opaque block (all of it on an opaque texture).
    const PixelRect block = paintedPixels(t.opaqueTexels, blend, c, on);
    for (int y = block.y0; y < block.y1; ++y) addRun(covered_[size_t(y)], block.x0, block.x1);
    // Then the opaque runs of each row, where its texture is laid along its sides.
    if (t.opaqueTexels.all || t.opaqueRows.size() != size_t(t.height) || blend != BlendMode::Alpha || !upright(c)) return;
    for (int i = 0; i < 4; ++i)
        if (c[i].a != 255) return;
    if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[3].u || c[1].u != c[2].u) return;
    const float sx = on.sx(), sy = on.sy();
    const float x0 = c[0].x * sx, x1 = c[1].x * sx, y0 = c[0].y * sy, y1 = c[3].y * sy;
    const float u0 = c[0].u, u1 = c[1].u, v0 = c[0].v, v1 = c[3].v;
    if (u0 == u1 || v0 == v1 || x0 == x1 || y0 == y1) return;
    const float w = float(t.width), h = float(t.height);
    // The rows whose centres lie inside it, less one each side; in each, the pixels whose
    // centres sample only opaque texels (a texel in from each end of the runs the rows read
    // share, within what the quad shows), less one each side.
    const float lo = std::min(y0, y1), hi = std::max(y0, y1);
    const int rowFirst = std::max(0, int(std::ceil(lo - 0.5f)) + 1), rowEnd = std::min(targetHeight_, int(std::floor(hi - 0.5f)));
    const float sMin = std::min(u0, u1) * w, sMax = std::max(u0, u1) * w;
    for (int y = rowFirst; y < rowEnd; ++y) {
        const float tc = (v0 + (float(y) + 0.5f - y0) / (y1 - y0) * (v1 - v0)) * h;
        if (!std::isfinite(tc)) return;
        const auto [r0, r1] = rowsRead(tc, t.height);
        // The runs every row read shares.
        shared_ = t.opaqueRows[size_t(r0)];
        for (int r = r0 + 1; r <= r1 && !shared_.empty(); ++r) {
            sharing_.clear();
            const Runs& row = t.opaqueRows[size_t(r)];
            for (size_t i = 0, j = 0; i < shared_.size() && j < row.size();) {
                const int a = std::max(shared_[i].first, row[j].first), b = std::min(shared_[i].second, row[j].second);
                if (a < b) sharing_.push_back({a, b});
                (shared_[i].second < row[j].second ? i : j)++;
            }
            std::swap(shared_, sharing_);
        }
        for (const auto& [a, b] : shared_) {
            const float s0 = std::max(float(a + 1), sMin), s1 = std::min(float(b - 1), sMax);
            if (!(s0 < s1)) continue;
            const float xa = x0 + (s0 / w - u0) / (u1 - u0) * (x1 - x0), xb = x0 + (s1 / w - u0) / (u1 - u0) * (x1 - x0);
            if (!std::isfinite(xa) || !std::isfinite(xb)) return;
            const int first = int(std::clamp(std::ceil(std::min(xa, xb) - 0.5f) + 1, 0.0f, float(targetWidth_)));
            const int end = int(std::clamp(std::floor(std::max(xa, xb) - 0.5f), 0.0f, float(targetWidth_)));
            addRun(covered_[size_t(y)], first, end);
        }
    }
}

void GlRenderer::drawWholeFrame() {
    if (!unitProgramReady()) {
        for (const Batch& b : batches_) {
            const Vertex* quads = &recorded_[b.first * 4];
            draw(stateFor(b.texture, b.blend, quads, b.count), quads, b.count);
        }
        return;
    }
    // From the last quad to the first: what each shows that the opaque pixels of those after it
    // leave uncovered.
    const PixelMapping on = mapping();
    visible_.clear();
    visibleOf_.clear();
    covered_.resize(size_t(targetHeight_));
    for (Runs& row : covered_) row.clear();
    Runs runs;
    for (size_t bi = batches_.size(); bi-- > 0;) {
        const Batch& b = batches_[bi];
        const auto info = textures_.find(b.texture);
        for (size_t q = b.first + b.count; q-- > b.first;) {
            visibleOf_.push_back(visible_.size());
            if (info == textures_.end()) continue;  // not one of this renderer's: nothing to draw
            const Vertex* c = &recorded_[q * 4];
            const PixelRect bounds = quadBounds(c, on);
            if (cuttable(c)) {
                shownPixels(info->second, c, bounds, visible_);
            } else {
                // Drawn whole unless every pixel it may reach is covered.
                bool shown = false;
                for (int y = bounds.y0; y < bounds.y1 && !shown; ++y) {
                    runs.clear();
                    uncovered(covered_[size_t(y)], bounds.x0, bounds.x1, runs);
                    shown = !runs.empty();
                }
                if (shown) visible_.push_back(bounds);
            }
            cover(info->second, b.blend, c);
        }
    }
    visibleOf_.push_back(visible_.size());

    // In drawing order, the pieces into runs of one blend mode over up to kFrameUnits textures.
    const size_t quads = recorded_.size() / 4;
    BlendMode runBlend = BlendMode::Alpha;
    size_t quadIndex = 0;
    for (const Batch& b : batches_) {
        const auto info = textures_.find(b.texture);
        if (info == textures_.end()) {
            quadIndex += b.count;
            continue;
        }
        int unit = -1;
        for (size_t q = b.first; q < b.first + b.count; ++q, ++quadIndex) {
            // This quad's pieces, found from the last quad on.
            const size_t fromLast = quads - 1 - quadIndex;
            const size_t first = visibleOf_[fromLast], last = visibleOf_[fromLast + 1];
            if (first == last) continue;
            if (unit < 0) {
                if (!runVertices_.empty() && b.blend != runBlend) drawRun(runBlend);
                unit = runUnitFor(b.texture);
                if (unit < 0) {
                    drawRun(runBlend);
                    unit = runUnitFor(b.texture);
                }
                runBlend = b.blend;
            }
            const Vertex* c = &recorded_[q * 4];
            const PixelRect bounds = quadBounds(c, on);
            for (size_t p = first; p < last; ++p) {
                Vertex piece[4];
                if (contains(visible_[p], bounds)) {
                    const size_t before = runVertices_.size();
                    if (!turnedPieces(info->second, c, runVertices_)) runVertices_.insert(runVertices_.end(), c, c + 4);
                    runUnits_.insert(runUnits_.end(), runVertices_.size() - before, float(unit));
                    continue;
                } else if (cutQuad(c, visible_[p], piece, on)) {
                    runVertices_.insert(runVertices_.end(), piece, piece + 4);
                } else {
                    continue;
                }
                runUnits_.insert(runUnits_.end(), 4, float(unit));
            }
        }
    }
    drawRun(runBlend);
}

void GlRenderer::drawRun(BlendMode blend) {
    if (runVertices_.empty()) {
        std::fill(runTextures_.begin(), runTextures_.end(), 0);
        return;
    }
    if (usedProgram_ != unitProgram_.id) {
        gl_.UseProgram(unitProgram_.id);
        usedProgram_ = unitProgram_.id;
        ++counters_.programSwitches;
    }
    if (blend != blend_) {
        gl_.BlendFunc(GL_ONE, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        blend_ = blend;
        ++counters_.blendSwitches;
    }
    // Opaque texels blend to themselves: blending stays on for every picture of a run.
    if (!blending_) {
        gl_.Enable(GL_BLEND);
        blending_ = true;
        ++counters_.blendSwitches;
    }
    bool activeMoved = false;
    for (size_t k = 0; k < runTextures_.size(); ++k) {
        const GLuint tex = runTextures_[k];
        if (tex == 0) continue;
        TextureInfo& info = textures_[tex];
        // Filtered throughout: where texel centres fall on pixel centres the filter returns the
        // texel, and a GPU filters for nothing (the software rasteriser's nearest sampling would
        // break runs of one texture drawn both ways).
        const bool bind = unitBound_[k] != tex, filter = info.nearest;
        if (!bind && !filter) continue;
        gl_.ActiveTexture(GLenum(GL_TEXTURE1 + k));
        activeMoved = true;
        if (bind) {
            gl_.BindTexture(GL_TEXTURE_2D, tex);
            unitBound_[k] = tex;
            ++counters_.textureBinds;
        }
        if (filter) {
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            info.nearest = false;
        }
    }
    if (activeMoved) gl_.ActiveTexture(GL_TEXTURE0);
    const size_t quadCount = runVertices_.size() / 4;
    gl_.EnableVertexAttribArray(kUnit);
    for (size_t first = 0; first < quadCount; first += kMaxQuadsPerDraw) {
        const size_t n = std::min(kMaxQuadsPerDraw, quadCount - first);
        gl_.BindBuffer(GL_ARRAY_BUFFER, unitVbo_);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(float)), runUnits_.data() + first * 4, GL_STREAM_DRAW);
        gl_.VertexAttribPointer(kUnit, 1, GL_FLOAT, GL_FALSE, GLsizei(sizeof(float)), nullptr);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(Vertex)), runVertices_.data() + first * 4, GL_STREAM_DRAW);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        ++counters_.drawCalls;
        if (countsPixels_) counters_.pixelsShaded += coveredPixels(runVertices_.data() + first * 4, n);
    }
    gl_.DisableVertexAttribArray(kUnit);
    quads_ += quadCount;
    runVertices_.clear();
    runUnits_.clear();
    std::fill(runTextures_.begin(), runTextures_.end(), 0);
}

int GlRenderer::runUnitFor(GLuint tex) {
    runTextures_.resize(size_t(units_), 0);
    int holding = -1, empty = -1, free = -1;
    for (int k = 0; k < units_; ++k) {
        if (runTextures_[size_t(k)] == tex) return k;
        if (runTextures_[size_t(k)] != 0) continue;
        // A free unit: best one that holds the texture already, then one that holds nothing.
        if (unitBound_[k] == tex) holding = k;
        if (unitBound_[k] == 0 && empty < 0) empty = k;
        if (free < 0) free = k;
    }
    const int k = holding >= 0 ? holding : empty >= 0 ? empty : free;
    if (k >= 0) runTextures_[size_t(k)] = tex;
    return k;
}

}  // namespace gg::gl
