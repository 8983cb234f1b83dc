#include "gg/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "QuadGeometry.h"
#include "QuadShader.h"

namespace gg::gl {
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

// Uploads width x height premultiplied RGBA pixels (none: left undefined) as a linear, clamped
// texture, stored in the order `storage` names.
GLuint uploadTexture(const GlApi& gl, int width, int height, const void* pixels, GLenum storage) {
    GLuint tex = 0;
    gl.GenTextures(1, &tex);
    gl.BindTexture(GL_TEXTURE_2D, tex);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (storage == GL_RGBA) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return tex;
    }
    // The storage follows the format of the first upload; the RGBA pixels are then converted
    // into it.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, storage, GL_UNSIGNED_BYTE, nullptr);
    if (pixels) gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return tex;
}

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

// True for the GL_RENDERER of a rasteriser on the processor (Mesa's llvmpipe, softpipe or
// swrast, SwiftShader).
bool softwareRasteriser(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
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

// The image in `bands` bands of rows from the top: in each, the longest run of columns opaque
// in every row of the band, as a block of texels (empty where none is wide); none for an
// image too small to hide much.
std::vector<PixelRect> opaqueBandsOf(const Image& image, int bands) {
    if (size_t(image.width) * size_t(image.height) < size_t(kMinOpaqueBlockTexels)) return {};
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

// The image in `bands` bands of rows from the top: in each, the columns from its first texel
// that is not clear to past its last (first >= second: clear throughout).
std::vector<std::pair<int, int>> bandsOf(const Image& image, int bands) {
    std::vector<std::pair<int, int>> out;
    for (int b = 0; b < bands; ++b) {
        int first = image.width, last = 0;
        for (int y = image.height * b / bands; y < image.height * (b + 1) / bands; ++y) {
            const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
            for (int x = 0; x < first; ++x)
                if ((row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) != 0) first = x;
            for (int x = image.width - 1; x >= last && x >= first; --x)
                if ((row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) != 0) last = x + 1;
        }
        out.push_back({first, last});
    }
    return out;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(const GlApi& gl, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(gl));
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string* error) {
    // Forget errors left by whoever used the context before, so the check below is ours.
    for (int i = 0; i < 32 && gl_.GetError() != GL_NO_ERROR; ++i) {
    }
    storage_ = textureStorage(gl_);
    // A GPU pays for the pixels and draw calls of the frames it draws whole; a software
    // rasteriser's frames are tuned otherwise (kept frames, its shading paths).
    const auto* name = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    wholeFramePath_ = name != nullptr && !softwareRasteriser(name);
    // GG_WHOLE_FRAME_PATH=1 (or 0) chooses it whatever the rasteriser, for checking it.
    if (const char* chosen = std::getenv("GG_WHOLE_FRAME_PATH")) wholeFramePath_ = std::string(chosen) == "1";

    GLuint vs = compileShader(gl_, GL_VERTEX_SHADER, kQuadVertexShader, error);
    if (vs == 0) return false;
    const bool linked = linkProgram(vs, kQuadFragmentShader, tinted_, error) &&
                        linkProgram(vs, kPlainQuadFragmentShader, plain_, error);
    gl_.DeleteShader(vs);
    if (!linked) return false;
    gl_.UseProgram(tinted_.id);
    usedProgram_ = tinted_.id;
    ++counters_.programSwitches;

    // Two triangles per quad over the corners bottom-left, bottom-right, top-right, top-left.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = GLushort(q * 4);
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 3), base};
        std::copy(quad, quad + 6, indices.begin() + ptrdiff_t(q * 6));
    }
    gl_.GenBuffers(1, &ibo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
    gl_.GenBuffers(1, &vbo_);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadTexture(gl_, 1, 1, white, storage_);
    textures_[white_] = {1, 1, true, false, {0, 0, 1, 1}, ++nextContent_, {}, false, {}, {}};
    if (gl_.GetError() != GL_NO_ERROR) {
        if (error) *error = "OpenGL error while setting up the renderer";
        return false;
    }
    return true;
}

bool GlRenderer::linkProgram(GLuint vertexShader, const char* fragmentSource, Program& program, std::string* error) {
    const GLuint fs = compileShader(gl_, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) return false;
    program.id = gl_.CreateProgram();
    gl_.AttachShader(program.id, vertexShader);
    gl_.AttachShader(program.id, fs);
    gl_.BindAttribLocation(program.id, kPosition, "a_position");
    gl_.BindAttribLocation(program.id, kTexCoord, "a_texCoord");
    gl_.BindAttribLocation(program.id, kColor, "a_color");
    gl_.BindAttribLocation(program.id, kUnit, "a_unit");
    gl_.LinkProgram(program.id);
    gl_.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl_.GetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        gl_.GetProgramInfoLog(program.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not link: ") + log;
        return false;
    }
    program.projection = gl_.GetUniformLocation(program.id, "u_projection");
    gl_.UseProgram(program.id);
    ++counters_.programSwitches;
    gl_.Uniform1i(gl_.GetUniformLocation(program.id, "u_texture"), 0);
    return true;
}

GlRenderer::~GlRenderer() {
    for (const GLuint tex : dying_) gl_.DeleteTextures(1, &tex);
    if (white_) gl_.DeleteTextures(1, &white_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (tinted_.id) gl_.DeleteProgram(tinted_.id);
    if (plain_.id) gl_.DeleteProgram(plain_.id);
    if (unitProgram_.id) gl_.DeleteProgram(unitProgram_.id);
    if (unitVbo_) gl_.DeleteBuffers(1, &unitVbo_);
}

void GlRenderer::setTarget(uint32_t framebuffer, int width, int height) {
    framebuffer_ = framebuffer;
    targetWidth_ = std::max(1, width);
    targetHeight_ = std::max(1, height);
}

uint32_t GlRenderer::createTexture(const Image& image) {
    const bool valid = image.width > 0 && image.height > 0 &&
                       image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    GLuint tex = 0;
    if (valid && image.width <= maxSize && image.height <= maxSize) {
        tex = uploadTexture(gl_, image.width, image.height, image.pixels.data(), storage_);
        counters_.uploadedBytes += image.pixels.size();
        bool opaque = true;
        for (size_t i = 3; opaque && i < image.pixels.size(); i += 4) opaque = image.pixels[i] == 255;
        const PixelRect block = opaque ? PixelRect{0, 0, image.width, image.height} : opaqueBlock(image);
        TextureInfo& info = textures_[tex];
        info = {image.width, image.height, opaque, false, block, ++nextContent_, {}, clearRim(image), {}, {}};
        if (info.clearRim) info.bands = bandsOf(image, kBands);
        if (!opaque) info.opaqueBands = opaqueBandsOf(image, kBands);
    } else {
        // Nothing usable to show: a transparent pixel keeps the handle valid and draws nothing.
        const uint8_t clear[4] = {0, 0, 0, 0};
        tex = uploadTexture(gl_, 1, 1, clear, storage_);
        textures_[tex] = {1, 1, false, false, {}, ++nextContent_, {}, true, {{0, 0}}, {}};
        counters_.uploadedBytes += 4;
    }
    ++counters_.textureBinds;
    ++counters_.uploads;
    boundTexture_ = tex;
    return tex;
}

bool GlRenderer::updateTexture(uint32_t handle, int x, int y, const Image& part) {
    const bool valid = handle != 0 && handle != white_ && x >= 0 && y >= 0 && part.width > 0 && part.height > 0 &&
                       part.pixels.size() == size_t(part.width) * size_t(part.height) * 4;
    if (!valid) return false;
    const GLuint tex = handle;
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    boundTexture_ = tex;
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, part.pixels.data());
    ++counters_.textureBinds;
    ++counters_.uploads;
    counters_.uploadedBytes += part.pixels.size();
    if (const auto it = textures_.find(tex); it != textures_.end()) {
        TextureInfo& info = it->second;
        info.changes.push_back({++nextContent_, x, y, x + part.width, y + part.height});
        if (info.opaqueTexels.intersects({x, y, x + part.width, y + part.height})) info.opaqueTexels = {};
        if (x == 0 || y == 0 || x + part.width >= info.width || y + part.height >= info.height) info.clearRim = false;
        // The bands the block reaches into: not clear where it lies, opaque nowhere known.
        for (size_t b = 0; b < info.bands.size(); ++b)
            if (info.height * int(b + 1) / int(info.bands.size()) > y && info.height * int(b) / int(info.bands.size()) < y + part.height)
                info.bands[b] = {std::min(info.bands[b].first, x), std::max(info.bands[b].second, x + part.width)};
        for (PixelRect& band : info.opaqueBands)
            if (band.intersects({0, y, info.width, y + part.height})) band = {};
        if (info.changes.size() > kMaxTexelChanges) {
            const TexelChange older = info.changes[0], newer = info.changes[1];
            info.changes[1] = {newer.content, std::min(older.x0, newer.x0), std::min(older.y0, newer.y0),
                               std::max(older.x1, newer.x1), std::max(older.y1, newer.y1)};
            info.changes.erase(info.changes.begin());
        }
        for (size_t i = 3; info.opaque && i < part.pixels.size(); i += 4) info.opaque = part.pixels[i] == 255;
    }
    return true;
}

bool GlRenderer::growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) {
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const bool valid = handle != 0 && handle != white_ && width > 0 && height > 0 && newWidth >= width &&
                       newHeight >= height && newWidth <= maxSize && newHeight <= maxSize;
    if (!valid) return false;
    const GLuint old = handle;
    const GLuint grown = uploadTexture(gl_, newWidth, newHeight, nullptr, storage_);
    ++counters_.textureBinds;
    GLuint fbo = 0;
    gl_.GenFramebuffers(1, &fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Cleared through the framebuffer, so that no page of zeros has to be sent.
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown, 0);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        gl_.Disable(GL_SCISSOR_TEST);
        gl_.ClearColor(0, 0, 0, 0);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        // The old texture is read through the framebuffer into the bound new one, row 0 to row 0.
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
        ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            gl_.BindTexture(GL_TEXTURE_2D, grown);
            ++counters_.textureBinds;
            gl_.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
        }
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.DeleteFramebuffers(1, &fbo);
    if (!ok) {
        gl_.DeleteTextures(1, &grown);
        gl_.BindTexture(GL_TEXTURE_2D, old);
        ++counters_.textureBinds;
        boundTexture_ = old;
        return false;
    }
    destroyTexture(old);  // while recording, at endFrame: quads recorded on it draw from it
    gl_.BindTexture(GL_TEXTURE_2D, grown);
    ++counters_.textureBinds;
    boundTexture_ = grown;
    textures_[grown] = {newWidth, newHeight, false, false, {}, ++nextContent_, {}, false, {}, {}};  // its new rows are transparent
    handle = grown;
    return true;
}

void GlRenderer::destroyTexture(uint32_t handle) {
    if (handle == 0 || handle == white_) return;
    const GLuint tex = handle;
    // Quads recorded in this frame may still draw from it at endFrame.
    if (recording_) {
        dying_.push_back(tex);
        return;
    }
    if (boundTexture_ == tex) boundTexture_ = 0;
    for (GLuint& unit : unitBound_)
        if (unit == tex) unit = 0;  // the name may come back for another texture
    textures_.erase(tex);
    gl_.DeleteTextures(1, &tex);
    deletedSinceDraw_ = true;
}

void GlRenderer::applyState(Size space) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, targetWidth_, targetHeight_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    scissor_ = {};
    gl_.Disable(GL_STENCIL_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    counters_.blendSwitches += 2;
    blend_ = BlendMode::Alpha;
    blending_ = true;

    setSpace(space);

    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    ++counters_.textureBinds;
    boundTexture_ = white_;
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    gl_.EnableVertexAttribArray(kPosition);
    gl_.EnableVertexAttribArray(kTexCoord);
    gl_.EnableVertexAttribArray(kColor);
    gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

void GlRenderer::setKeepsFrames(bool on) {
    keepsFrames_ = on;
    keptValid_ = false;
}

void GlRenderer::setSpace(Size space) {
    const float w = space.width > 0 ? space.width : 1.0f;
    const float h = space.height > 0 ? space.height : 1.0f;
    // The programs keep the space they were given: on the whole-frame path, where nothing else
    // draws between frames, it is set again only when it changes.
    if (wholeFramePath_ && !keepsFrames_ && spaceSet_ && space_.width == w && space_.height == h) return;
    spaceSet_ = true;
    // Every program maps the same space; the tinted one is left in use.
    for (const Program* p : {&unitProgram_, &plain_, &tinted_}) {
        if (p->id == 0) continue;
        gl_.UseProgram(p->id);
        ++counters_.programSwitches;
        gl_.Uniform4f(p->projection, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    }
    usedProgram_ = tinted_.id;
    space_ = {w, h};
}

void GlRenderer::beginFrame(Size designSize) {
    drawCalls_ = 0;
    quads_ = 0;
    applyState(designSize);
    recording_ = keepsFrames_ || wholeFramePath_;
    batches_.clear();
    recorded_.clear();
    if (keepsFrames_) return;
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    changed_.assign(1, PixelRect{0, 0, targetWidth_, targetHeight_});
}

void GlRenderer::continueFrame(Size space) {
    recording_ = false;
    applyState(space);
}

void GlRenderer::drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) {
    if (vertices == nullptr || quadCount == 0) return;
    const GLuint tex = texture != 0 ? texture : white_;
    vertices = onWholePixels(tex, vertices, quadCount);
    if (recording_) {
        batches_.push_back({tex, blend, recorded_.size() / 4, quadCount});
        recorded_.insert(recorded_.end(), vertices, vertices + quadCount * 4);
        return;
    }
    if (keepsFrames_) {
        // Drawn over the kept frame (an overlay after endFrame): changed now, and to be drawn
        // over in the next frame.
        DrawnFrame::Quad quad;
        const DrawnFrame on{{}, space_, targetWidth_, targetHeight_};
        for (size_t q = 0; q < quadCount; ++q) {
            std::copy_n(vertices + q * 4, 4, quad.corners);
            const PixelRect r = quadPixels(on, quad);
            overdrawn_.push_back(r);
            changed_.push_back(r);
        }
    }
    submit(tex, blend, vertices, quadCount);
}

void GlRenderer::submit(GLuint tex, BlendMode blend, const Vertex* vertices, size_t quadCount, const Vertex* batch,
                        size_t batchCount, bool paintsOpaque) {
    if (batch == nullptr) batch = vertices, batchCount = quadCount;
    if (tex != boundTexture_) {
        gl_.BindTexture(GL_TEXTURE_2D, tex);
        boundTexture_ = tex;
        ++counters_.textureBinds;
    }
    if (blend != blend_) {
        gl_.BlendFunc(GL_ONE, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        blend_ = blend;
        ++counters_.blendSwitches;
    }
    const auto info = textures_.find(tex);
    const bool known = info != textures_.end();
    // src + dst * (1 - 1) is src: opaque pictures at full opacity need no blending.
    bool blending = !paintsOpaque && (blend != BlendMode::Alpha || !known || !info->second.opaque);
    for (size_t i = 0; !blending && !paintsOpaque && i < batchCount * 4; ++i) blending = batch[i].a != 255;
    if (blending != blending_) {
        blending ? gl_.Enable(GL_BLEND) : gl_.Disable(GL_BLEND);
        blending_ = blending;
        ++counters_.blendSwitches;
    }
    // A software rasteriser spends much of a frame filtering; where every pixel centre falls on
    // a texel centre the filter would return that texel anyway.
    if (known && tex != white_) {
        const bool nearest = texelsOnPixels(batch, batchCount, info->second.width, info->second.height);
        if (nearest != info->second.nearest) {
            const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            info->second.nearest = nearest;
        }
    }
    // Opaque white corners leave every texel as it is: the plain program skips the product.
    bool tinted = false;
    for (size_t i = 0; !tinted && i < batchCount * 4; ++i)
        tinted = (batch[i].r & batch[i].g & batch[i].b & batch[i].a) != 255;
    const GLuint program = tinted ? tinted_.id : plain_.id;
    if (program != usedProgram_) {
        gl_.UseProgram(program);
        usedProgram_ = program;
        ++counters_.programSwitches;
    }
    for (size_t first = 0; first < quadCount; first += kMaxQuadsPerDraw) {
        const size_t n = std::min(kMaxQuadsPerDraw, quadCount - first);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(Vertex)), vertices + first * 4, GL_STREAM_DRAW);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        ++counters_.drawCalls;
        if (countsPixels_) countPixels(vertices + first * 4, n);
        deletedSinceDraw_ = false;
    }
    quads_ += quadCount;
}

void GlRenderer::countPixels(const Vertex* vertices, size_t quadCount) {
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    const PixelRect clip = scissor_.empty() ? PixelRect{0, 0, targetWidth_, targetHeight_}
                                            : intersection(scissor_, {0, 0, targetWidth_, targetHeight_});
    for (size_t q = 0; q < quadCount; ++q) {
        // A quad is convex: each row of pixel centres crosses it in one run, between the
        // lowest and highest x where its edges meet the row.
        Vec2 p[4];
        float yMin = INFINITY, yMax = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            p[i] = {vertices[q * 4 + i].x * sx, vertices[q * 4 + i].y * sy};
            yMin = std::min(yMin, p[i].y), yMax = std::max(yMax, p[i].y);
        }
        if (!std::isfinite(yMin) || !std::isfinite(yMax)) continue;
        const int row0 = std::max(clip.y0, int(std::ceil(yMin - 0.5f))), row1 = std::min(clip.y1, int(std::ceil(yMax - 0.5f)));
        for (int row = row0; row < row1; ++row) {
            const float y = float(row) + 0.5f;
            float x0 = INFINITY, x1 = -INFINITY;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = p[i], b = p[(i + 1) % 4];
                if ((a.y <= y) == (b.y <= y)) continue;
                const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                x0 = std::min(x0, x), x1 = std::max(x1, x);
            }
            if (x1 <= x0) continue;
            const int col0 = std::max(clip.x0, int(std::ceil(x0 - 0.5f))), col1 = std::min(clip.x1, int(std::ceil(x1 - 0.5f)));
            if (col1 > col0) counters_.pixelsShaded += uint64_t(col1 - col0);
        }
    }
}

uint64_t GlRenderer::textureBytes() const {
    uint64_t bytes = 0;
    for (const auto& [tex, info] : textures_) bytes += uint64_t(info.width) * uint64_t(info.height) * 4;
    return bytes;
}

// Within a thousandth of a pixel the filter's weights round to the one texel.
constexpr float kOnPixelEps = 1e-3f;

std::optional<Vec2> GlRenderer::offsetToWholePixels(const Vertex* c, int texWidth, int texHeight) const {
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < kOnPixelEps; };
    const auto same = [](float a, float b) { return std::fabs(a - b) < kOnPixelEps; };
    // Corners bottom-left, bottom-right, top-right, top-left.
    const float x0 = c[0].x * sx, x1 = c[1].x * sx, y0 = c[0].y * sy, y1 = c[3].y * sy;
    const float u0 = c[0].u * float(texWidth), u1 = c[1].u * float(texWidth);
    const float v0 = c[0].v * float(texHeight), v1 = c[3].v * float(texHeight);
    const bool upright = same(c[1].y * sy, y0) && same(c[2].y * sy, y1) && same(c[3].x * sx, x0) &&
                         same(c[2].x * sx, x1) && c[0].v == c[1].v && c[2].v == c[3].v && c[0].u == c[3].u &&
                         c[1].u == c[2].u;
    if (!upright || !whole(u0) || !whole(v0) || !whole(u1) || !whole(v1) ||
        !same(std::fabs(x1 - x0), std::fabs(u1 - u0)) || !same(std::fabs(y1 - y0), std::fabs(v1 - v0)) ||
        !std::isfinite(x0) || !std::isfinite(y0))
        return std::nullopt;
    return Vec2{std::round(x0) - x0, std::round(y0) - y0};
}

bool GlRenderer::texelsOnPixels(const Vertex* vertices, size_t quadCount, int texWidth, int texHeight) const {
    for (size_t q = 0; q < quadCount; ++q) {
        const Vertex* c = vertices + q * 4;
        // One texel's coordinates at every corner (a one-colour picture): either filter gives it.
        if (c[0].u == c[1].u && c[1].u == c[2].u && c[2].u == c[3].u && c[0].v == c[1].v && c[1].v == c[2].v &&
            c[2].v == c[3].v)
            continue;
        const std::optional<Vec2> off = offsetToWholePixels(c, texWidth, texHeight);
        if (!off || std::fabs(off->x) >= kOnPixelEps || std::fabs(off->y) >= kOnPixelEps) return false;
    }
    return true;
}

const Vertex* GlRenderer::onWholePixels(GLuint tex, const Vertex* vertices, size_t quadCount) {
    const auto info = textures_.find(tex);
    if (info == textures_.end()) return vertices;
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    bool moved = false;
    for (size_t q = 0; q < quadCount; ++q) {
        const std::optional<Vec2> off = offsetToWholePixels(vertices + q * 4, info->second.width, info->second.height);
        if (!off || (off->x == 0 && off->y == 0)) continue;
        if (!moved) snapped_.assign(vertices, vertices + quadCount * 4);
        moved = true;
        for (size_t k = q * 4; k < q * 4 + 4; ++k) snapped_[k].x += off->x / sx, snapped_[k].y += off->y / sy;
    }
    return moved ? snapped_.data() : vertices;
}

void GlRenderer::endFrame() {
    if (recording_) keepsFrames_ ? drawKeptFrame() : drawWholeFrame();
    recording_ = false;
    for (const GLuint tex : dying_) destroyTexture(tex);
    dying_.clear();
}

void GlRenderer::abandonFrame() {
    // A driver holds on to the textures its last draw sampled until it draws again: after the
    // textures of a screen that went are let go (its background among them), the frame is
    // drawn all the same, or they would live on while the next screen's pictures come.
    if (recording_ && keepsFrames_ && !deletedSinceDraw_ && !drawsAbandoned_) {
        // None of it is drawn: the target goes on holding shown_.
        recording_ = false;
        batches_.clear();
        recorded_.clear();
        changed_.clear();
    }
    endFrame();
}

void GlRenderer::drawKeptFrame() {
    const PixelRect whole{0, 0, targetWidth_, targetHeight_};
    // What this frame draws.
    drawing_.space = space_;
    drawing_.width = targetWidth_;
    drawing_.height = targetHeight_;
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
    const bool same = keptValid_ && keptFramebuffer_ == framebuffer_;
    changed_ = same ? frameDamage(shown_, drawing_, kMaxDamageRects, overdrawn_, kBlockCostPixels) : std::vector<PixelRect>{whole};
    overdrawn_.clear();
    std::swap(shown_, drawing_);
    keptValid_ = true;
    keptFramebuffer_ = framebuffer_;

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
        gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        parts_.clear();
        addParts(whole);
    }
    drawsAtWait_ = drawCalls_;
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
        gl_.Enable(GL_SCISSOR_TEST);
        drawParts(scissoredParts_, true);
        gl_.Disable(GL_SCISSOR_TEST);
        scissor_ = {};
    }
}

void GlRenderer::waitNowAndThen() {
    const size_t since = drawCalls_ - drawsAtWait_;
    if (since >= kDrawsPerWait) {
        gl_.Finish();
        drawsAtWait_ = drawCalls_;
    } else if (since > 0 && since % kDrawsPerFlush == 0) {
        gl_.Flush();
    }
}

void GlRenderer::drawParts(const std::vector<Part>& parts, bool scissor) {
    for (const Part& part : parts) {
        const PixelRect& r = part.rect;
        if (scissor) gl_.Scissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0), scissor_ = r;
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
            const Vertex* batch = &recorded_[b.first * 4];
            size_t skip = 0;
            if (painter) {
                submit(b.texture, b.blend, scratch_.data(), 1, batch, b.count, true);
                painter = false;
                skip = 1;
            }
            if (scratch_.size() / 4 > skip)
                submit(b.texture, b.blend, scratch_.data() + skip * 4, scratch_.size() / 4 - skip, batch, b.count);
            waitNowAndThen();
        }
    }
}

void GlRenderer::drawCutParts(const std::vector<Part>& parts) {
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
        const Vertex* batch = &recorded_[b.first * 4];
        if (!painted_.empty()) submit(b.texture, b.blend, painted_.data(), painted_.size() / 4, batch, b.count, true);
        if (!scratch_.empty()) submit(b.texture, b.blend, scratch_.data(), scratch_.size() / 4, batch, b.count);
        waitNowAndThen();
    }
}

void GlRenderer::separateParts() {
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

bool GlRenderer::cutsCleanly(const Part& part) const {
    size_t quadIndex = 0;
    for (const Batch& b : batches_)
        for (size_t q = b.first; q < b.first + b.count; ++q, ++quadIndex) {
            if (quadIndex < part.start || !quadBounds_[quadIndex].intersects(part.rect)) continue;
            if (!contains(part.rect, quadBounds_[quadIndex]) && !cuttable(&recorded_[q * 4])) return false;
        }
    return true;
}

bool GlRenderer::cuttable(const Vertex* c) {
    // Upright, its texture laid on it without a twist (opposite sides alike), one colour.
    const auto sameColour = [](const Vertex& a, const Vertex& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return upright(c) && c[0].u + c[2].u == c[1].u + c[3].u && c[0].v + c[2].v == c[1].v + c[3].v &&
           sameColour(c[0], c[1]) && sameColour(c[0], c[2]) && sameColour(c[0], c[3]) && std::isfinite(c[0].x) &&
           std::isfinite(c[0].y) && std::isfinite(c[2].x) && std::isfinite(c[2].y);
}

bool GlRenderer::cutQuad(const Vertex* c, const PixelRect& r, Vertex* piece) const {
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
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

uint64_t GlRenderer::contentUnder(const TextureInfo& info, const Vertex* corners) {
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

void GlRenderer::addParts(const PixelRect& r) {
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

PixelRect GlRenderer::paintedPixels(const TextureInfo& t, BlendMode blend, const Vertex* c, const PixelRect* texels) const {
    const PixelRect& opaqueTexels = texels ? *texels : t.opaqueTexels;
    if (blend != BlendMode::Alpha || (!t.opaque && opaqueTexels.empty())) return {};
    for (int i = 0; i < 4; ++i)
        if (c[i].a != 255) return {};
    if (!upright(c)) return {};
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    PixelRect r;
    if (t.opaque) {
        // An opaque texture (clamped at its edges: filtering keeps it opaque) paints every pixel
        // whose centre lies inside the quad.
        const auto inside = [](float lo, float hi, int limit, int& a, int& b) {
            a = int(std::clamp(std::ceil(lo - 0.5f), 0.0f, float(limit)));
            b = int(std::clamp(std::ceil(hi - 0.5f), 0.0f, float(limit)));
        };
        inside(std::min(c[0].x, c[1].x) * sx, std::max(c[0].x, c[1].x) * sx, targetWidth_, r.x0, r.x1);
        inside(std::min(c[0].y, c[3].y) * sy, std::max(c[0].y, c[3].y) * sy, targetHeight_, r.y0, r.y1);
        return r.empty() ? PixelRect{} : r;
    }
    // Otherwise its opaque block, laid along the quad's sides.
    if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[3].u || c[1].u != c[2].u) return {};
    const float du = c[1].u - c[0].u, dv = c[3].v - c[0].v;
    if (du == 0 || dv == 0) return {};
    // The opaque texels, one in from each side (filtering reads half a texel around a sample),
    // within what the quad shows of its texture.
    const float w = float(t.width), h = float(t.height);
    const float u0 = std::max((float(opaqueTexels.x0) + 1) / w, std::min(c[0].u, c[1].u));
    const float u1 = std::min((float(opaqueTexels.x1) - 1) / w, std::max(c[0].u, c[1].u));
    const float v0 = std::max((float(opaqueTexels.y0) + 1) / h, std::min(c[0].v, c[3].v));
    const float v1 = std::min((float(opaqueTexels.y1) - 1) / h, std::max(c[0].v, c[3].v));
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
    inside(std::min(xa, xb), std::max(xa, xb), targetWidth_, r.x0, r.x1);
    inside(std::min(ya, yb), std::max(ya, yb), targetHeight_, r.y0, r.y1);
    return r.empty() ? PixelRect{} : r;
}

size_t GlRenderer::painterOf(const PixelRect& r, size_t start) const {
    for (size_t q = start; q < quadBounds_.size(); ++q)
        if (quadBounds_[q].intersects(r)) return contains(quadPaints_[q], r) ? q : SIZE_MAX;
    return SIZE_MAX;
}

Image GlRenderer::readPixels() {
    Image img;
    img.width = targetWidth_;
    img.height = targetHeight_;
    const size_t row = size_t(img.width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(img.height));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    img.pixels.resize(bottomUp.size());
    for (int y = 0; y < img.height; ++y) {
        std::copy_n(bottomUp.begin() + ptrdiff_t(size_t(img.height - 1 - y) * row), row,
                    img.pixels.begin() + ptrdiff_t(size_t(y) * row));
    }
    return img;
}

void GlRenderer::finish() { gl_.Finish(); }

std::string GlRenderer::version() const {
    const auto* v = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return v ? v : "";
}

}  // namespace gg::gl
