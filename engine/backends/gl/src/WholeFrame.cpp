// The renderer's whole-frame path (GlRenderer::setWholeFramePath): a recorded frame drawn at its
// end, for a GPU, with the pixels of drawing it as it came and less work: no pixel drawn that a
// later opaque picture paints over or that a picture's clear rim leaves clear, and batches of
// one blend mode drawn together from several textures.

#include <algorithm>
#include <cmath>

#include "QuadShader.h"
#include "gg/gl/GlRenderer.h"

namespace gg::gl {
namespace {

// The opaque blocks of later quads a quad is cut around: the largest ones seen.
constexpr size_t kMaxOccluders = 48;
// An opaque block smaller than this hides too little to cut anything around it.
constexpr long long kMinOccluderPixels = 32 * 32;
// A quad is cut around a block only where that hides this much of it, into at most this many pieces.
constexpr long long kMinHiddenPixels = 16 * 16;
constexpr size_t kMaxPieces = 128;

// r less o (which it overlaps), as up to four blocks: below o, above it, left and right of it.
void subtract(const PixelRect& r, const PixelRect& o, std::vector<PixelRect>& out) {
    const PixelRect in = intersection(r, o);
    const PixelRect parts[4] = {{r.x0, r.y0, r.x1, in.y0},
                                {r.x0, in.y1, r.x1, r.y1},
                                {r.x0, in.y0, in.x0, in.y1},
                                {in.x1, in.y0, r.x1, in.y1}};
    for (const PixelRect& p : parts)
        if (!p.empty()) out.push_back(p);
}

// True when every texel on the image's edges is clear.
bool clearRim(const Image& image) {
    const auto clear = [&](int x, int y) {
        const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return (p[0] | p[1] | p[2] | p[3]) == 0;
    };
    for (int x = 0; x < image.width; ++x)
        if (!clear(x, 0) || !clear(x, image.height - 1)) return false;
    for (int y = 0; y < image.height; ++y)
        if (!clear(0, y) || !clear(image.width - 1, y)) return false;
    return true;
}

// The image in `bands` bands of rows from the top: in each, the columns from its first texel
// that is not clear to past its last (first >= second: clear throughout).
std::vector<std::pair<int, int>> clearBands(const Image& image, int bands) {
    std::vector<std::pair<int, int>> out;
    for (int b = 0; b < bands; ++b) {
        int first = image.width, last = 0;
        for (int y = image.height * b / bands; y < image.height * (b + 1) / bands; ++y) {
            const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
            const auto clear = [row](int x) { return (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) == 0; };
            for (int x = 0; x < first; ++x)
                if (!clear(x)) first = x;
            for (int x = image.width - 1; x >= last && x >= first; --x)
                if (!clear(x)) last = x + 1;
        }
        out.push_back({first, last});
    }
    return out;
}

// The image in `bands` bands of rows from the top: in each, the widest run of columns opaque
// in every row of the band, as a block of texels (empty where none is wide).
std::vector<PixelRect> opaqueBands(const Image& image, int bands) {
    std::vector<PixelRect> out;
    std::vector<uint8_t> opaque(size_t(image.width));
    for (int b = 0; b < bands; ++b) {
        const int y0 = image.height * b / bands, y1 = image.height * (b + 1) / bands;
        std::fill(opaque.begin(), opaque.end(), uint8_t(255));
        for (int y = y0; y < y1; ++y) {
            const uint8_t* alpha = &image.pixels[size_t(y) * size_t(image.width) * 4 + 3];
            for (int x = 0; x < image.width; ++x) opaque[size_t(x)] &= alpha[size_t(x) * 4];
        }
        PixelRect best;
        for (int x = 0; x < image.width;) {
            if (opaque[size_t(x)] != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < image.width && opaque[size_t(end)] == 255) ++end;
            if (end - x > best.x1 - best.x0) best = {x, y0, end, y1};
            x = end;
        }
        out.push_back(best.x1 - best.x0 >= 8 && y1 - y0 >= 3 ? best : PixelRect{});
    }
    return out;
}

// Pictures smaller than this are not searched for opaque bands: too little to hide.
constexpr long long kMinBandedTexels = 128 * 128;

}  // namespace

void GlRenderer::examine(TextureInfo& info, const Image& image) const {
    bool all = true;
    for (size_t i = 3; all && i < image.pixels.size(); i += 4) all = image.pixels[i] == 255;
    info.opaqueTexels = {image.width, image.height, all, all ? PixelRect{0, 0, image.width, image.height} : opaqueBlock(image)};
    if (!all && (long long)image.width * image.height >= kMinBandedTexels) info.opaqueBands = opaqueBands(image, kBands);
    info.clearRim = clearRim(image);
    if (info.clearRim) info.bands = clearBands(image, kBands);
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

void GlRenderer::shownPixels(const TextureInfo& t, const Vertex* c, const PixelRect& bounds, std::vector<PixelRect>& out) const {
    // Upright and laid along its sides (cuttable): u runs along x, v along y.
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    const float x0 = c[0].x * sx, x1 = c[1].x * sx, y0 = c[0].y * sy, y1 = c[3].y * sy;
    const float u0 = c[0].u, u1 = c[1].u, v0 = c[0].v, v1 = c[3].v;
    const size_t bands = t.bands.size();
    if (!t.clearRim || bands == 0 || u0 == u1 || v0 == v1) {
        out.push_back(bounds);
        return;
    }
    const auto xAt = [&](float u) { return x0 + (u - u0) / (u1 - u0) * (x1 - x0); };
    const auto yAt = [&](float v) { return y0 + (v - v0) / (v1 - v0) * (y1 - y0); };
    // The bands' edges on the target, rounded alike for the two bands either side so that
    // their blocks neither overlap nor leave a row between them; the outer two a pixel out.
    const bool down = yAt(1) < yAt(0);  // the texture's top row (v = 0) highest on the target
    std::vector<int> edges(bands + 1);
    for (size_t k = 0; k <= bands; ++k) {
        const float y = yAt(float(t.height * int(k) / int(bands)) / float(t.height));
        if (!std::isfinite(y)) {
            out.push_back(bounds);
            return;
        }
        edges[k] = int(std::lround(y));
    }
    edges[0] += down ? 1 : -1;
    edges[bands] += down ? -1 : 1;
    for (size_t b = 0; b < bands; ++b) {
        // The columns not clear in the band and those beside it (filtering reads a texel
        // around each sample, and a pixel's row may reach into the next band's texels), a
        // texel and a pixel more each side.
        int first = t.width, last = 0;
        for (size_t n = b == 0 ? 0 : b - 1; n <= std::min(bands - 1, b + 1); ++n)
            if (t.bands[n].first < t.bands[n].second)
                first = std::min(first, t.bands[n].first), last = std::max(last, t.bands[n].second);
        if (first >= last) continue;
        const float xa = xAt(float(first - 1) / float(t.width)), xb = xAt(float(last + 1) / float(t.width));
        if (!std::isfinite(xa) || !std::isfinite(xb)) {
            out.push_back(bounds);
            return;
        }
        PixelRect r{int(std::floor(std::min(xa, xb))) - 1, std::min(edges[b], edges[b + 1]),
                    int(std::ceil(std::max(xa, xb))) + 1, std::max(edges[b], edges[b + 1])};
        r = intersection(r, bounds);
        if (!r.empty()) out.push_back(r);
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
    // From the last quad to the first: what each shows that the opaque blocks of those after it
    // leave uncovered.
    const PixelMapping on = mapping();
    visible_.clear();
    visibleOf_.clear();
    occluders_.clear();
    for (size_t bi = batches_.size(); bi-- > 0;) {
        const Batch& b = batches_[bi];
        const auto info = textures_.find(b.texture);
        for (size_t q = b.first + b.count; q-- > b.first;) {
            visibleOf_.push_back(visible_.size());
            if (info == textures_.end()) continue;  // not one of this renderer's: nothing to draw
            const Vertex* c = &recorded_[q * 4];
            const PixelRect bounds = quadBounds(c, on);
            const bool cut = cuttable(c);
            cutFrom_.clear();
            if (cut)
                shownPixels(info->second, c, bounds, cutFrom_);
            else if (!bounds.empty())
                cutFrom_.push_back(bounds);
            for (const PixelRect& o : occluders_) {
                cutInto_.clear();
                for (const PixelRect& r : cutFrom_) {
                    if (contains(o, r)) continue;
                    if (cut && r.intersects(o) && intersection(r, o).area() >= kMinHiddenPixels && cutFrom_.size() + 3 <= kMaxPieces)
                        subtract(r, o, cutInto_);
                    else
                        cutInto_.push_back(r);
                }
                std::swap(cutFrom_, cutInto_);
                if (cutFrom_.empty()) break;
            }
            visible_.insert(visible_.end(), cutFrom_.begin(), cutFrom_.end());
            // What it paints opaque hides what comes before it: its largest opaque block and the
            // widest in each band of its rows.
            const auto hides = [&](const PixelRect& painted) {
                if (painted.area() < kMinOccluderPixels) return;
                occluders_.push_back(painted);
                std::sort(occluders_.begin(), occluders_.end(), [](const PixelRect& a, const PixelRect& o) { return a.area() > o.area(); });
                if (occluders_.size() > kMaxOccluders) occluders_.pop_back();
            };
            OpaqueTexels texels = info->second.opaqueTexels;
            hides(paintedPixels(texels, b.blend, c, on));
            texels.all = false;
            for (const PixelRect& band : info->second.opaqueBands)
                if (!band.empty()) texels.block = band, hides(paintedPixels(texels, b.blend, c, on));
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
                    runVertices_.insert(runVertices_.end(), c, c + 4);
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
        if (countsPixels_) countPixels(runVertices_.data() + first * 4, n);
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
