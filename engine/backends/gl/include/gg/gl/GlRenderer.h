#pragma once
// The OpenGL ES 2 batch renderer every platform draws with (window, offscreen screenshots,
// browser, phone): the engine's quad batches with one shader that compiles on desktop OpenGL
// 2.1 and OpenGL ES 2, premultiplied alpha, the design frame stretched over the target, tuned
// for the context (GlTuning.h).

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gg/Render.h"
#include "gg/gl/GlApi.h"
#include "gg/gl/GlTuning.h"
#include "gg/gl/QuadPixels.h"

namespace gg::gl {

/// What the renderer has asked of OpenGL since it was made, for benchmarks: take the difference
/// of two readings around a frame. Every call is counted as issued (a bind of the texture already
/// bound is not issued, and not counted).
struct RenderCounters {
    uint64_t drawCalls = 0;
    uint64_t textureBinds = 0;     ///< glBindTexture, for drawing and for uploads
    uint64_t programSwitches = 0;  ///< glUseProgram
    uint64_t blendSwitches = 0;    ///< glBlendFunc, and blending switched on or off
    uint64_t uploads = 0;          ///< textures made or blocks of them replaced from memory
    uint64_t uploadedBytes = 0;
    uint64_t pixelsShaded = 0;     ///< fragments the draw calls cover (only while counting pixels)
    /// Fragments the quads handed over cover, each drawn whole as a batching renderer without
    /// hiding or trimming draws them (only while counting pixels): what pixelsShaded is saved from.
    uint64_t pixelsWhole = 0;
};

/// A RenderDevice on the current OpenGL (ES) context. The context must stay current on this
/// thread while the renderer is used and when it is destroyed.
class GlRenderer : public RenderDevice {
public:
    /// Compiles the shader and makes the buffers, tuned for the context's renderer (tuningFor);
    /// null with a one-line reason on failure.
    static std::unique_ptr<GlRenderer> create(const GlApi& gl, std::string* error);
    /// The same with the tuning given.
    static std::unique_ptr<GlRenderer> create(const GlApi& gl, GlTuning tuning, std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    [[nodiscard]] GlTuning tuning() const { return tuning_; }
    /// Where frames are drawn: a framebuffer object (0 = the window's) of width x height pixels,
    /// or a block of it that starts x, y pixels from its bottom-left corner (a window's frame
    /// between bars): nothing outside the block is drawn on, except by clear(). Pixel blocks
    /// count from the target's own corner.
    void setTarget(uint32_t framebuffer, int width, int height, int x = 0, int y = 0);
    /// What clear() fills (opaque black unless set): the whole framebuffer, beside a target that
    /// is a block of it too (the bars beside a window's frame take it; a scissored clear would
    /// cost a shader of its own in a software rasteriser).
    void setClearColour(float red, float green, float blue) { clearColour_[0] = red, clearColour_[1] = green, clearColour_[2] = blue; }
    /// The framebuffer frames are drawn into.
    [[nodiscard]] uint32_t target() const { return framebuffer_; }
    /// The target block's corner in its framebuffer, in pixels from the bottom left.
    [[nodiscard]] int targetX() const { return targetX_; }
    [[nodiscard]] int targetY() const { return targetY_; }
    /// The target's size in pixels.
    [[nodiscard]] Size targetSize() const { return {float(targetWidth_), float(targetHeight_)}; }
    /// The space mapped onto the target (the design size of the frame, or an overlay's).
    [[nodiscard]] Size space() const { return space_; }

    uint32_t createTexture(const Image& image) override;
    void destroyTexture(uint32_t handle) override;
    /// Replaces a block of a texture made by createTexture (glTexSubImage2D).
    bool updateTexture(uint32_t handle, int x, int y, const Image& part) override;
    /// A new texture cleared to transparent, the old one's pixels copied in on the GPU through a
    /// framebuffer (glCopyTexSubImage2D); false where that framebuffer is incomplete.
    bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) override;
    /// Maps designSize onto all of the target (exact fit) and clears it to opaque black.
    void beginFrame(Size designSize) override;
    /// Draws quads in one draw call (a batch larger than the index buffer takes several).
    /// Texture 0 draws plain colour. One whose corners are all opaque white takes the texels
    /// without multiplying them by the colour; under the software tuning also: an opaque texture
    /// at full opacity is drawn without blending, a batch whose quads all lay texels one to one
    /// onto whole pixels samples the nearest texel, and pictures shown at their size go onto
    /// whole pixels (placeQuads). Each gives the same pixels for less work.
    void drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) override;
    /// On the whole-frame path, draws the frame recorded since beginFrame.
    void endFrame() override;
    /// The whole-frame path, for GPUs (where every frame is drawn whole and pixels and draw
    /// calls cost): drawQuads records the quads, and endFrame draws them with the same pixels,
    /// less what the opaque texels of later upright quads hide, row by row of the target
    /// (upright pictures of one colour cut around them), cut to the columns of each row that
    /// read texels that are not clear (turned pictures in bands of their rows), and in one draw call
    /// for each run of batches in one blend mode over up to 15 textures (as many as the GPU
    /// samples in a draw, less one), each kept bound on its unit from frame to frame. On by
    /// default under the plain tuning; GG_WHOLE_FRAME_PATH=1 (or 0) chooses it whatever the
    /// tuning. Textures made while it is on are searched for what it needs at upload.
    void setWholeFramePath(bool on) { wholeFramePath_ = on; }
    [[nodiscard]] bool wholeFramePath() const { return wholeFramePath_; }
    /// Counts of what was asked of OpenGL so far; pixels shaded only while countsPixels is on
    /// (off by default: it walks each quad's rows).
    [[nodiscard]] const RenderCounters& counters() const { return counters_; }
    void setCountsPixels(bool on) { countsPixels_ = on; }
    /// Bytes the textures made by createTexture take on the device now (four a texel).
    [[nodiscard]] uint64_t textureBytes() const;
    /// The target's pixels, top row first.
    Image readPixels() override;

    /// Goes on drawing into the current frame without clearing, with coordinates mapped from
    /// space (origin bottom-left) onto the target: for overlays in pixel units.
    void continueFrame(Size space);
    /// Waits until the GPU has finished what was sent.
    void finish();
    /// Draw calls and quads since the last beginFrame (or beginFrameOver).
    [[nodiscard]] size_t frameDrawCalls() const { return drawCalls_; }
    [[nodiscard]] size_t frameQuads() const { return quads_; }
    /// The GL version string of the context.
    [[nodiscard]] std::string version() const;
    /// The loaded functions, for code that shares the context (framebuffers).
    [[nodiscard]] const GlApi& api() const { return gl_; }

    // For a renderer drawn through a decorator that draws frames in parts (the desktop window's
    // kept frames): the steps drawQuads takes, one at a time.

    /// What the renderer knows of a texture it made: its size (one pixel for a picture it could
    /// not take) and, under the software tuning, whether it holds no transparent pixel.
    struct TextureFacts {
        int width = 1, height = 1;
        std::optional<bool> opaque;
    };
    /// Nullopt for a handle it did not make (0 is the plain colour's one opaque texel).
    [[nodiscard]] std::optional<TextureFacts> textureFacts(uint32_t handle) const;
    /// Like growTexture, but the old texture stays (the caller destroys it); the new handle, or
    /// 0 when it cannot.
    uint32_t copyIntoLarger(uint32_t handle, int width, int height, int newWidth, int newHeight);
    /// Starts a frame as beginFrame does, but leaves the target's pixels as they are.
    void beginFrameOver(Size designSize);
    /// Clears the whole target to opaque black.
    void clear();
    /// The quads as drawQuads draws them: under the software tuning, those showing their
    /// texture one texel per pixel moved onto whole pixels (valid until the next call).
    [[nodiscard]] const Vertex* placeQuads(uint32_t texture, const Vertex* vertices, size_t quadCount);
    /// The state a batch of placed quads is drawn in.
    struct DrawState {
        GLuint texture = 0;
        BlendMode blend = BlendMode::Alpha;
        bool blending = true;  // off: the quads paint opaque texels, src + dst * (1 - 1) is src
        bool nearest = false;  // the texture sampled texel for texel
        bool tinted = true;    // texel times vertex colour (else the texel alone)
    };
    /// The state drawQuads gives this batch. Drawing only some of its quads in it (a block of a
    /// kept frame) sets up nothing the driver has not seen with the whole batch.
    [[nodiscard]] DrawState stateFor(uint32_t texture, BlendMode blend, const Vertex* batch, size_t quadCount) const;
    /// Draws placed quads in state onto the target.
    void draw(const DrawState& state, const Vertex* vertices, size_t quadCount);

private:
    GlRenderer(const GlApi& gl, GlTuning tuning) : gl_(gl), tuning_(tuning) {}
    /// A shader program and where its projection goes.
    struct Program {
        GLuint id = 0;
        GLint projection = -1;
    };
    bool init(std::string* error);
    /// Links the vertex shader with fragmentSource into program; false with a reason on failure.
    bool linkProgram(GLuint vertexShader, const char* fragmentSource, Program& program, std::string* error);
    void applyState(Size space);
    /// Maps space (origin bottom-left) onto the target.
    void setSpace(Size space);
    [[nodiscard]] bool tuned() const { return tuning_ == GlTuning::SoftwareRasteriser; }
    /// For an upright quad showing its texture one texel per target pixel, from a whole texel
    /// to a whole texel: how far (target pixels) it lies from whole pixels. Nullopt for any
    /// other quad.
    [[nodiscard]] std::optional<Vec2> offsetToWholePixels(const Vertex* corners, int texWidth, int texHeight) const;
    /// True when every quad lies axis-aligned on whole target pixels with one texel per pixel,
    /// or shows one texel's centre throughout, so that linear filtering would read each texel at
    /// its centre.
    [[nodiscard]] bool texelsOnPixels(const Vertex* vertices, size_t quadCount, int texWidth, int texHeight) const;

    /// What the renderer knows of a texture it made.
    struct TextureInfo {
        int width = 1, height = 1;
        bool opaque = false;   // no transparent pixel (scanned under the software tuning only)
        bool nearest = false;  // its filters are GL_NEAREST (else GL_LINEAR)
        // Found at upload for the whole-frame path:
        OpaqueTexels opaqueTexels;  // its largest block of opaque texels (all: opaque throughout)
        // In each row of texels from the top, its runs of opaque texels [first, second) at least
        // a few wide, left to right (several pictures of an atlas page side by side), which hide
        // what lies under them as opaqueTexels does; and the columns [first, second) outside
        // which every texel of the row is clear (none: first >= second).
        std::vector<std::vector<std::pair<int, int>>> opaqueRows;
        std::vector<std::pair<int, int>> rows;
    };
    /// A batch recorded on the whole-frame path: its quads are recorded_[first * 4, (first + count) * 4).
    struct Batch {
        GLuint texture;
        BlendMode blend;
        size_t first, count;
    };
    /// Adds the pixels whose centres the quads cover on the target to counters_.
    /// The pixel centres quads cover on the target.
    [[nodiscard]] uint64_t coveredPixels(const Vertex* vertices, size_t quadCount) const;
    /// What the whole-frame path knows of a texture, from its pixels.
    void examine(TextureInfo& info, const Image& image) const;
    /// The same for a block of texels replaced at x, y.
    static void updateRows(TextureInfo& info, int x, int y, const Image& part);
    /// Draws the recorded frame whole on the whole-frame path.
    void drawWholeFrame();
    /// Compiles the whole-frame path's program on first use; false where it cannot be had.
    bool unitProgramReady();
    /// Where a cuttable quad at corners shows anything that later opaque pixels leave uncovered,
    /// as disjoint blocks added to out: in each row of its bounds, the columns beside which the
    /// texels its pixels read are clear, less the covered ones.
    void shownPixels(const TextureInfo& texture, const Vertex* corners, const PixelRect& bounds, std::vector<PixelRect>& out);
    /// A turned quad (a parallelogram laid along its texture) as pieces between bands of its
    /// texture's rows, cut to the columns of each that are not clear, appended to out; false
    /// (nothing appended) where it is not such a quad or nothing is clear beside its texels.
    bool turnedPieces(const TextureInfo& texture, const Vertex* corners, std::vector<Vertex>& out) const;
    /// Marks the pixels an upright quad at corners paints opaque as covered.
    void cover(const TextureInfo& texture, BlendMode blend, const Vertex* corners);
    /// Draws the whole-frame path's queued run (runVertices_, runUnits_ over runTextures_).
    void drawRun(BlendMode blend);
    /// The unit of the queued run that samples tex: the one it has, else a free one (that
    /// holds it already where one does); -1 when none is free.
    int runUnitFor(GLuint tex);
    [[nodiscard]] PixelMapping mapping() const { return {space_, targetWidth_, targetHeight_}; }

    GlApi gl_;
    GlTuning tuning_;
    Program tinted_, plain_;               // texel times vertex colour; the texel alone
    GLuint usedProgram_ = 0;
    GLuint vbo_ = 0, ibo_ = 0, white_ = 0;
    GLenum storage_ = GL_RGBA;             // the byte order textures are stored in
    GLuint framebuffer_ = 0;
    int targetWidth_ = 1, targetHeight_ = 1;
    int targetX_ = 0, targetY_ = 0;        // the target block's corner in its framebuffer
    float clearColour_[3] = {0, 0, 0};
    GLuint boundTexture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    bool blending_ = true;                 // GL_BLEND is on
    Size space_{1, 1};                     // design size mapped onto the target
    std::unordered_map<GLuint, TextureInfo> textures_;
    size_t drawCalls_ = 0, quads_ = 0;
    std::vector<Vertex> snapped_;          // placeQuads' moved quads
    RenderCounters counters_;
    bool countsPixels_ = false;

    // The whole-frame path.
    static constexpr int kFrameUnits = 15;  // at most; units_ where the GPU has fewer
    bool wholeFramePath_ = false;
    bool recording_ = false;               // between beginFrame and endFrame on it
    bool spaceSet_ = false;                // the programs were given space_
    int units_ = 0;
    bool unitTried_ = false;               // its program was tried for (unitProgram_.id: made)
    Program unitProgram_;
    GLuint unitVbo_ = 0;
    GLuint unitBound_[kFrameUnits] = {};   // the texture each of its units holds (units 1 to units_)
    std::vector<Batch> batches_;
    std::vector<Vertex> recorded_;
    std::vector<GLuint> dying_;            // textures let go while recording, deleted at endFrame
    std::vector<GLuint> runTextures_;      // the textures of the run queued, by unit (0: none)
    std::vector<Vertex> runVertices_;
    std::vector<float> runUnits_;          // each vertex's unit (0 to units_ - 1)
    std::vector<PixelRect> visible_;       // drawWholeFrame: the pieces of the quads to draw, last quad first
    std::vector<size_t> visibleOf_;        // for each quad from the last, where its pieces start in visible_
    // In each row of the target, the columns later quads paint opaque: sorted disjoint runs.
    std::vector<std::vector<std::pair<int, int>>> covered_;
    std::vector<std::pair<int, int>> shared_, sharing_;  // cover's working lists
};

}  // namespace gg::gl
