/*
 * Draws batches of textured quads through OpenGL, keeping its own record of the bound texture,
 * blending, filter and program so that only changes reach the driver. A frame runs from beginFrame
 * or beginFrameOver through drawQuads to endFrame. drawQuads either draws at once or, while
 * recording, keeps the quads for endFrame to draw together. textures_ holds what is known of each
 * texture, and the choice of blending and filter rests on it, so uploads, updates and growth keep
 * it in step. Calls need the context current, and setTarget must come before the frame it is meant
 * for.
 */
#include "gg/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "QuadShader.h"

namespace gg::gl {
namespace {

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

// Looks at byte 3 of every 4, the alpha: for two pixels, bytes 3 and 7. The first one below 255
// settles it; an empty picture counts as opaque.
bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(const GlApi& gl, std::string* error) {
    return create(gl, tuningFor(gl), error);
}

std::unique_ptr<GlRenderer> GlRenderer::create(const GlApi& gl, GlTuning tuning, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(gl, tuning));
    if (!r->init(error)) return nullptr;
    return r;
}

// Builds what frames share: two programs with one vertex shader, the index buffer and the white
// texture. GetError hands out one flag a call, hence the loop, and its limit of 32 keeps a context
// that goes on reporting errors from holding it up for good.
bool GlRenderer::init(std::string* error) {
    // Forget errors left by whoever used the context before, so the check below is ours.
    for (int i = 0; i < 32 && gl_.GetError() != GL_NO_ERROR; ++i) {
    }
    storage_ = textureStorage(gl_, tuning_);
    // A GPU pays for the pixels and draw calls of the frames it draws whole.
    wholeFramePath_ = tuning_ == GlTuning::Plain;
    // The environment overrides the tuning's choice both ways: "1" turns the path on, any other
    // value turns it off, and an unset variable leaves it.
    if (const char* chosen = std::getenv("GG_WHOLE_FRAME_PATH")) wholeFramePath_ = std::string(chosen) == "1";

    GLuint vs = compileShader(gl_, GL_VERTEX_SHADER, kQuadVertexShader, error);
    if (vs == 0) return false;
    const bool linked = linkProgram(vs, kQuadFragmentShader, tinted_, error) &&
                        linkProgram(vs, kPlainQuadFragmentShader, plain_, error);
    gl_.DeleteShader(vs);
    if (!linked) return false;
    // linkProgram leaves the program it linked last in use, here the plain one. usedProgram_ has
    // to name what is really in use, because draw skips the switch when they agree.
    gl_.UseProgram(tinted_.id);
    usedProgram_ = tinted_.id;
    ++counters_.programSwitches;

    // Two triangles per quad over the corners bottom-left, bottom-right, top-right, top-left.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    // Quad q uses vertices 4q to 4q + 3: quad 1 gives 4, 5, 6 and 6, 7, 4. The indices are 16 bits
    // wide, so kMaxQuadsPerDraw must not exceed 16384 (last index 65535).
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

    // Texture handle 0 stands for this white texel, so plain coloured quads take the same path as
    // pictures.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadTexture(gl_, 1, 1, white, storage_);
    textures_[white_] = {};
    textures_[white_].opaque = true;
    textures_[white_].opaqueTexels = {1, 1, true, {0, 0, 1, 1}};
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
    // Locations count only if bound before linking. Using the same ones in each program lets the
    // vertex pointers set in applyState serve them all.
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

// Needs the context current. Of the textures it deletes the white one and those waiting in dying_;
// handles callers still hold are theirs to destroy beforehand.
GlRenderer::~GlRenderer() {
    if (white_) gl_.DeleteTextures(1, &white_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (tinted_.id) gl_.DeleteProgram(tinted_.id);
    if (plain_.id) gl_.DeleteProgram(plain_.id);
    if (unitProgram_.id) gl_.DeleteProgram(unitProgram_.id);
    if (unitVbo_) gl_.DeleteBuffers(1, &unitVbo_);
    for (const GLuint tex : dying_) gl_.DeleteTextures(1, &tex);
}

// Only notes the target; applyState binds it and sets the viewport when a frame begins or
// continues. Sizes of at least 1 keep the pixel scales above zero, which placeQuads divides by.
void GlRenderer::setTarget(uint32_t framebuffer, int width, int height, int x, int y) {
    framebuffer_ = framebuffer;
    targetWidth_ = std::max(1, width);
    targetHeight_ = std::max(1, height);
    targetX_ = std::max(0, x);
    targetY_ = std::max(0, y);
}


// Gives a handle that can be drawn with whatever the image holds. Each uploaded name gets a fresh
// TextureInfo, since OpenGL may hand out the name of a deleted texture again.
uint32_t GlRenderer::createTexture(const Image& image) {
    const bool valid = image.width > 0 && image.height > 0 &&
                       image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    GLuint tex = 0;
    if (valid && image.width <= maxSize && image.height <= maxSize) {
        tex = uploadTexture(gl_, image.width, image.height, image.pixels.data(), storage_);
        TextureInfo& info = textures_[tex];
        info = {};
        info.width = image.width, info.height = image.height;
        info.opaque = tuned() && allOpaque(image.pixels);
        if (wholeFramePath_) examine(info, image);
        counters_.uploadedBytes += image.pixels.size();
    } else {
        // Nothing usable to show: a transparent pixel keeps the handle valid and draws nothing.
        const uint8_t clear[4] = {0, 0, 0, 0};
        tex = uploadTexture(gl_, 1, 1, clear, storage_);
        TextureInfo& info = textures_[tex];
        info = {};
        info.rows = {{1, 0}};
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
        // An opaque part cannot make the rest opaque, so the flag only goes from true to false,
        // and the part is scanned only while it is still true.
        if (info.opaque) info.opaque = allOpaque(part.pixels);
        // What the whole-frame path knew of the texels the block replaces holds no more.
        const PixelRect block{x, y, x + part.width, y + part.height};
        if (info.opaqueTexels.block.intersects(block)) info.opaqueTexels.block = {};
        if (info.opaqueTexels.all) info.opaqueTexels.all = allOpaque(part.pixels);
        updateRows(info, x, y, part);
    }
    return true;
}

// Swaps the texture for a larger one holding the same texels. On success the handle changes, so
// copies of the old one must not be used; on failure the old texture and handle stay as they were.
bool GlRenderer::growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) {
    const uint32_t grown = copyIntoLarger(handle, width, height, newWidth, newHeight);
    if (grown == 0) return false;
    destroyTexture(handle);
    gl_.BindTexture(GL_TEXTURE_2D, grown);
    ++counters_.textureBinds;
    boundTexture_ = grown;
    handle = grown;
    return true;
}

// Copies without bringing the texels back to the processor: the new texture is attached to a
// temporary framebuffer and cleared, then the old one is attached and copied from. Returns 0 when
// refused or failed; the old texture stays alive either way, and the caller decides its fate.
uint32_t GlRenderer::copyIntoLarger(uint32_t handle, int width, int height, int newWidth, int newHeight) {
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const bool valid = handle != 0 && handle != white_ && width > 0 && height > 0 && newWidth >= width &&
                       newHeight >= height && newWidth <= maxSize && newHeight <= maxSize;
    if (!valid) return 0;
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
        // A scissor box left on would confine the clear and leave undefined texels outside it.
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
        return 0;
    }
    boundTexture_ = grown;
    // Its new rows and columns are transparent; what the whole-frame path knew of the old
    // texels holds for the copy.
    TextureInfo info;
    info.width = newWidth, info.height = newHeight;
    if (const auto it = textures_.find(old); it != textures_.end()) {
        const TextureInfo& before = it->second;
        // all is false because the added texels are transparent, though the block itself is still
        // opaque. A block reaching beyond the copied part is forgotten.
        if (contains({0, 0, width, height}, before.opaqueTexels.block))
            info.opaqueTexels = {newWidth, newHeight, false, before.opaqueTexels.block};
        // Each row's runs cut to the columns copied.
        const auto cut = [width](std::pair<int, int> run) { return std::make_pair(run.first, std::min(run.second, width)); };
        const int rows = std::min(height, before.height);
        if (before.rows.size() == size_t(before.height)) {
            info.rows.assign(size_t(newHeight), {1, 0});
            for (int y = 0; y < rows; ++y) info.rows[size_t(y)] = cut(before.rows[size_t(y)]);
        }
        // Runs emptied by the cut are left out: with width 100, 80 to 130 becomes 80 to 100, but
        // 110 to 130 becomes 110 to 100 and is dropped.
        if (before.opaqueRows.size() == size_t(before.height)) {
            info.opaqueRows.resize(size_t(newHeight));
            for (int y = 0; y < rows; ++y)
                for (const auto& run : before.opaqueRows[size_t(y)])
                    if (cut(run).first < cut(run).second) info.opaqueRows[size_t(y)].push_back(cut(run));
        }
    }
    textures_[grown] = std::move(info);
    return grown;
}

// Deletes at once, or puts the name into dying_ while recorded quads wait; endFrame calls again
// for those once the batches are gone.
void GlRenderer::destroyTexture(uint32_t handle) {
    if (handle == 0 || handle == white_) return;
    const GLuint tex = handle;
    // Quads recorded in this frame may still draw from it at endFrame.
    if (recording_ && !batches_.empty()) {
        dying_.push_back(tex);
        return;
    }
    // Otherwise draw would take a new texture that gets this name for already bound and skip the
    // binding.
    if (boundTexture_ == tex) boundTexture_ = 0;
    for (GLuint& unit : unitBound_)
        if (unit == tex) unit = 0;  // the name may come back for another texture
    textures_.erase(tex);
    gl_.DeleteTextures(1, &tex);
}

std::optional<GlRenderer::TextureFacts> GlRenderer::textureFacts(uint32_t handle) const {
    const auto it = textures_.find(handle != 0 ? handle : white_);
    if (it == textures_.end()) return std::nullopt;
    TextureFacts facts{it->second.width, it->second.height, std::nullopt};
    if (tuned()) facts.opaque = it->second.opaque;
    return facts;
}

// Sets the state a frame relies on without asking what it was, since others may have used the
// context in between. The cached values are set along with the calls, for draw to compare against.
void GlRenderer::applyState(Size space) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(targetX_, targetY_, targetWidth_, targetHeight_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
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
    // VertexAttribPointer ties each attribute to the buffer bound at that moment, so vbo_ must be
    // bound first. It stays bound for the BufferData calls in draw.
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


// Tells the programs how to turn design units into clip space. A side of zero or less becomes 1,
// here and in space_, so that later scales do not divide by zero.
void GlRenderer::setSpace(Size space) {
    const float w = space.width > 0 ? space.width : 1.0f;
    const float h = space.height > 0 ? space.height : 1.0f;
    // The programs keep the space they were given: on the whole-frame path, where nothing else
    // draws between frames, it is set again only when it changes.
    if (wholeFramePath_ && spaceSet_ && space_.width == w && space_.height == h) return;
    spaceSet_ = true;
    // Every program maps the same space; the tinted one is left in use.
    for (const Program* p : {&unitProgram_, &plain_, &tinted_}) {
        if (p->id == 0) continue;
        gl_.UseProgram(p->id);
        ++counters_.programSwitches;
        // Scale and offset: with w = 800, x = 0, 400 and 800 become -1, 0 and 1.
        gl_.Uniform4f(p->projection, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    }
    usedProgram_ = tinted_.id;
    space_ = {w, h};
}


void GlRenderer::beginFrame(Size designSize) {
    beginFrameOver(designSize);
    clear();
}

// Starts a frame on top of what the target already shows. Whether quads are recorded is settled
// here, and holds until endFrame or continueFrame ends the recording.
void GlRenderer::beginFrameOver(Size designSize) {
    drawCalls_ = 0;
    quads_ = 0;
    applyState(designSize);
    recording_ = wholeFramePath_;
    batches_.clear();
    recorded_.clear();
}

void GlRenderer::endFrame() {
    if (recording_) drawWholeFrame();
    recording_ = false;
    batches_.clear();
    recorded_.clear();
    // Recording and the batches must be reset before this loop: destroyTexture would otherwise put
    // the textures back into dying_ while it is being walked.
    for (const GLuint tex : dying_) destroyTexture(tex);
    dying_.clear();
}

void GlRenderer::clear() {
    gl_.ClearColor(clearColour_[0], clearColour_[1], clearColour_[2], 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
}

// Draws what was recorded so far, then sets the state again, possibly with another space. Later
// quads of the frame are drawn at once, since endFrame switched recording off.
void GlRenderer::continueFrame(Size space) {
    if (recording_) endFrame();
    applyState(space);
}

void GlRenderer::drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) {
    if (vertices == nullptr || quadCount == 0) return;
    vertices = placeQuads(texture, vertices, quadCount);
    if (countsPixels_) counters_.pixelsWhole += coveredPixels(vertices, quadCount);
    if (recording_) {
        // The first quad's number is taken before the corners are appended: with 12 corners
        // recorded the batch starts at quad 3. Corners are copied because the caller's array and
        // snapped_ may change before endFrame.
        batches_.push_back({texture != 0 ? texture : white_, blend, recorded_.size() / 4, quadCount});
        recorded_.insert(recorded_.end(), vertices, vertices + quadCount * 4);
        return;
    }
    draw(stateFor(texture, blend, vertices, quadCount), vertices, quadCount);
}

// Picks the cheapest state that gives the same pixels. Without the tuning, blending and filter
// keep DrawState's defaults; only the choice of program is made for both.
GlRenderer::DrawState GlRenderer::stateFor(uint32_t texture, BlendMode blend, const Vertex* batch,
                                           size_t quadCount) const {
    DrawState state;
    state.texture = texture != 0 ? texture : white_;
    state.blend = blend;
    const auto info = textures_.find(state.texture);
    const bool known = info != textures_.end();
    if (tuned()) {
        // src + dst * (1 - 1) is src: opaque pictures at full opacity need no blending.
        state.blending = blend != BlendMode::Alpha || !known || !info->second.opaque;
        for (size_t i = 0; !state.blending && i < quadCount * 4; ++i) state.blending = batch[i].a != 255;
        // A software rasteriser spends much of a frame filtering; where every pixel centre falls
        // on a texel centre the filter would return that texel anyway.
        state.nearest = known && state.texture != white_ &&
                        texelsOnPixels(batch, quadCount, info->second.width, info->second.height);
    }
    // Opaque white corners leave every texel as it is: the plain program skips the product.
    state.tinted = false;
    // The bitwise and of the four bytes is 255 only if each is 255: 255 & 255 & 255 & 254 gives
    // 254, so the batch counts as tinted.
    for (size_t i = 0; !state.tinted && i < quadCount * 4; ++i)
        state.tinted = (batch[i].r & batch[i].g & batch[i].b & batch[i].a) != 255;
    return state;
}

// Brings OpenGL to the wanted state, with a call only where the cached value differs, then draws.
// The texture has to be bound before the filter, which is set on the bound texture.
void GlRenderer::draw(const DrawState& state, const Vertex* vertices, size_t quadCount) {
    if (vertices == nullptr || quadCount == 0) return;
    const GLuint tex = state.texture;
    if (tex != boundTexture_) {
        gl_.BindTexture(GL_TEXTURE_2D, tex);
        boundTexture_ = tex;
        ++counters_.textureBinds;
    }
    if (state.blend != blend_) {
        gl_.BlendFunc(GL_ONE, state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        blend_ = state.blend;
        ++counters_.blendSwitches;
    }
    if (state.blending != blending_) {
        state.blending ? gl_.Enable(GL_BLEND) : gl_.Disable(GL_BLEND);
        blending_ = state.blending;
        ++counters_.blendSwitches;
    }
    // The filter belongs to the texture, not the context, so it is remembered per texture. A
    // texture missing from textures_ keeps the one it has.
    if (const auto info = textures_.find(tex); info != textures_.end() && state.nearest != info->second.nearest) {
        const GLint filter = state.nearest ? GL_NEAREST : GL_LINEAR;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        info->second.nearest = state.nearest;
    }
    const GLuint program = state.tinted ? tinted_.id : plain_.id;
    if (program != usedProgram_) {
        gl_.UseProgram(program);
        usedProgram_ = program;
        ++counters_.programSwitches;
    }
    for (size_t first = 0; first < quadCount; first += kMaxQuadsPerDraw) {
        const size_t n = std::min(kMaxQuadsPerDraw, quadCount - first);
        // BufferData replaces the whole store, so each piece starts at vertex 0 again and the same
        // indices serve it.
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(Vertex)), vertices + first * 4, GL_STREAM_DRAW);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        ++counters_.drawCalls;
        if (countsPixels_) counters_.pixelsShaded += coveredPixels(vertices + first * 4, n);
    }
    quads_ += quadCount;
}

uint64_t GlRenderer::coveredPixels(const Vertex* vertices, size_t quadCount) const {
    uint64_t covered = 0;
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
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
        // A row counts when its centre lies inside: from y 0.2 to 2.7, ceil(-0.3) = 0 and
        // ceil(2.2) = 3 give rows 0 to 2, centres 0.5, 1.5 and 2.5.
        const int row0 = std::max(0, int(std::ceil(std::max(yMin, -1.0f) - 0.5f)));
        const int row1 = std::min(targetHeight_, int(std::ceil(std::min(yMax, float(targetHeight_) + 1) - 0.5f)));
        for (int row = row0; row < row1; ++row) {
            const float y = float(row) + 0.5f;
            float x0 = INFINITY, x1 = -INFINITY;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = p[i], b = p[(i + 1) % 4];
                // Skips edges whose ends lie on the same side of the row; level edges are among
                // them, so the division below has no zero divisor.
                if ((a.y <= y) == (b.y <= y)) continue;
                const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                x0 = std::min(x0, x), x1 = std::max(x1, x);
            }
            if (!(x1 > x0)) continue;
            const int col0 = std::max(0, int(std::ceil(std::max(x0, -1.0f) - 0.5f)));
            const int col1 = std::min(targetWidth_, int(std::ceil(std::min(x1, float(targetWidth_) + 1) - 0.5f)));
            if (col1 > col0) covered += uint64_t(col1 - col0);
        }
    }
    return covered;
}

uint64_t GlRenderer::textureBytes() const {
    uint64_t bytes = 0;
    for (const auto& [tex, info] : textures_) bytes += uint64_t(info.width) * uint64_t(info.height) * 4;
    return bytes;
}

constexpr float kOnPixelEps = 1e-3f;

// Finds how far to move a quad, in pixels, so that its texels land exactly on pixels; none unless
// it is upright, shown at one texel a pixel and cut at whole texels. A 32-texel picture drawn 32
// pixels wide from x 10.3 gives -0.3. Sizes are compared without sign, so mirrored pictures pass
// too.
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

// True when nearest sampling would give what the linear filter gives. Each quad must already lie
// on whole pixels within kOnPixelEps; a single one that does not decides for the batch, as the
// filter is switched per batch.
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


// Moves quads that only miss the pixel grid by a fraction. Untouched batches come back as the
// caller's own pointer; otherwise the result lies in snapped_ and holds until the next call that
// moves something.
const Vertex* GlRenderer::placeQuads(uint32_t texture, const Vertex* vertices, size_t quadCount) {
    if (!tuned()) return vertices;
    const auto info = textures_.find(texture != 0 ? texture : white_);
    if (info == textures_.end()) return vertices;
    const float sx = float(targetWidth_) / space_.width, sy = float(targetHeight_) / space_.height;
    bool moved = false;
    for (size_t q = 0; q < quadCount; ++q) {
        const std::optional<Vec2> off = offsetToWholePixels(vertices + q * 4, info->second.width, info->second.height);
        if (!off || (off->x == 0 && off->y == 0)) continue;
        if (!moved) snapped_.assign(vertices, vertices + quadCount * 4);
        moved = true;
        // All four corners move by one offset, turned from pixels to design units: at sx = 2, x
        // 5.2 lies on pixel 10.4, the offset is -0.4 and x becomes 5.0.
        for (size_t k = q * 4; k < q * 4 + 4; ++k) snapped_[k].x += off->x / sx, snapped_[k].y += off->y / sy;
    }
    return moved ? snapped_.data() : vertices;
}

// Quads recorded but not yet drawn by endFrame are missing from the result. The framebuffer stays
// bound afterwards.
Image GlRenderer::readPixels() {
    Image img;
    img.width = targetWidth_;
    img.height = targetHeight_;
    const size_t row = size_t(img.width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(img.height));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(targetX_, targetY_, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    img.pixels.resize(bottomUp.size());
    // OpenGL gives the bottom row first, while the image is filled from the top: with height 3,
    // its row 0 is taken from row 2.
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
