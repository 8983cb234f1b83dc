#pragma once
// The OpenGL renderer: draws the engine's quad batches with one shader that compiles on desktop
// OpenGL 2.1 and OpenGL ES 2, premultiplied alpha, the design frame stretched over the target.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gg/Render.h"
#include "gg/gl/FrameDamage.h"
#include "gg/gl/GlApi.h"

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
};

/// A RenderDevice on the current OpenGL (ES) context. The context must stay current on this
/// thread while the renderer is used and when it is destroyed.
class GlRenderer : public RenderDevice {
public:
    /// Compiles the shader and makes the buffers; null with a one-line reason on failure.
    static std::unique_ptr<GlRenderer> create(const GlApi& gl, std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Where frames are drawn: a framebuffer object (0 = the window's) of width x height pixels.
    void setTarget(uint32_t framebuffer, int width, int height);
    /// For a target that keeps its pixels from one frame to the next (nothing else draws on it):
    /// quads are recorded, and at endFrame only the pixels they change since the last frame on
    /// this target (frameDamage), and those drawn over it since, are drawn anew. Off (the
    /// default), every frame is drawn whole as its quads come. Either way the target ends with
    /// the same pixels. Switching it on, or a new target, draws the next frame whole.
    void setKeepsFrames(bool on);
    /// Blocks of the target drawn since the last beginFrame: the whole target, or while keeping
    /// frames what the frame changed and what was drawn after it (overlays).
    [[nodiscard]] const std::vector<PixelRect>& changedPixels() const { return changed_; }
    /// The target's size in pixels.
    [[nodiscard]] Size targetSize() const { return {float(targetWidth_), float(targetHeight_)}; }

    uint32_t createTexture(const Image& image) override;
    void destroyTexture(uint32_t handle) override;
    /// Replaces a block of a texture made by createTexture (glTexSubImage2D).
    bool updateTexture(uint32_t handle, int x, int y, const Image& part) override;
    /// A new texture cleared to transparent, the old one's pixels copied in on the GPU through a
    /// framebuffer (glCopyTexSubImage2D); false where that framebuffer is incomplete.
    bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) override;
    /// Maps designSize onto all of the target (exact fit) and clears it to opaque black (while
    /// keeping frames, at endFrame what changed).
    void beginFrame(Size designSize) override;
    /// Draws quads in one draw call (a batch larger than the index buffer takes several); while
    /// keeping frames, records them for endFrame.
    /// Texture 0 draws plain colour. An opaque texture at full opacity is drawn without
    /// blending, a batch whose quads all lay texels one to one onto whole pixels samples the
    /// nearest texel instead of filtering, and one whose corners are all opaque white takes
    /// the texels without multiplying them by the colour: each gives the same pixels for less
    /// work.
    void drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) override;
    /// While keeping frames, draws what changed.
    void endFrame() override;
    /// While keeping frames, draws nothing: the target goes on holding the last frame drawn
    /// (and what was drawn over it), and the next frame is drawn where it differs from that.
    /// Drawn as by endFrame when a texture was deleted since the last draw (the driver lets go
    /// of the textures it last drew from only when it draws again), or when drawing abandoned
    /// frames (setDrawsAbandonedFrames).
    void abandonFrame() override;
    /// For a target nobody sees before a frame is complete (a window's back buffer, shown by
    /// copying blocks of it): while keeping frames, a frame that waits for pictures is drawn as
    /// far as it goes, and the frame that completes it draws only what differs from that. A
    /// new screen's pictures arrive over a few frames; its first frame shown then draws the last
    /// of them instead of all of it. Off by default.
    void setDrawsAbandonedFrames(bool on) { drawsAbandoned_ = on; }
    /// The whole-frame path, for GPUs (where every frame is drawn whole and pixels and draw
    /// calls cost, not shading them one by one): quads are recorded and drawn at endFrame with
    /// the same pixels, less what the opaque parts of later quads hide (upright pictures of one
    /// colour cut around them), cut to what their textures hold (clear margins cut away), and in
    /// one draw call for each run of batches in one blend mode over up to 15 textures (as many
    /// as the GPU samples in a draw, less one).
    /// Not while keeping frames. On by default where the context's renderer is not a software
    /// rasteriser.
    void setWholeFramePath(bool on) { wholeFramePath_ = on; }
    /// The target's pixels, top row first.
    Image readPixels() override;

    /// Goes on drawing into the current frame without clearing, with coordinates mapped from
    /// space (origin bottom-left) onto the target: for overlays in pixel units.
    void continueFrame(Size space);
    /// Waits until the GPU has finished what was sent.
    void finish();
    /// Counts of what was asked of OpenGL so far; pixels shaded only while countsPixels is on
    /// (off by default: it walks each quad's rows).
    [[nodiscard]] const RenderCounters& counters() const { return counters_; }
    void setCountsPixels(bool on) { countsPixels_ = on; }
    /// Bytes the textures made by createTexture take on the device now (four a texel).
    [[nodiscard]] uint64_t textureBytes() const;
    /// Draw calls and quads since the last beginFrame.
    [[nodiscard]] size_t frameDrawCalls() const { return drawCalls_; }
    [[nodiscard]] size_t frameQuads() const { return quads_; }
    /// The GL version string of the context.
    [[nodiscard]] std::string version() const;
    /// The loaded functions, for code that shares the context (framebuffers).
    [[nodiscard]] const GlApi& api() const { return gl_; }

private:
    explicit GlRenderer(const GlApi& gl) : gl_(gl) {}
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
    /// Sets the state a batch needs and draws it onto the bound framebuffer; with batch, draws
    /// some of its quads (vertices) in the state the whole batch needs. Quads that paint every
    /// pixel they reach with opaque texels (paintsOpaque) are drawn without blending: src + dst *
    /// (1 - 1) is src.
    void submit(GLuint tex, BlendMode blend, const Vertex* vertices, size_t quadCount, const Vertex* batch = nullptr,
                size_t batchCount = 0, bool paintsOpaque = false);
    /// Draws the recorded frame where it differs from the one the target holds.
    void drawKeptFrame();
    /// Draws the recorded frame whole on the whole-frame path (setWholeFramePath).
    void drawWholeFrame();
    /// Compiles the whole-frame path's program on first use; false where it cannot be had.
    bool unitProgramReady();
    /// Draws the whole-frame path's queued run (runVertices_, runUnits_ over runTextures_).
    void drawRun(BlendMode blend);
    /// The unit of the queued run that samples tex: the one it has, else a free one (that
    /// holds it already where one does); -1 when none is free.
    int runUnitFor(GLuint tex);
    /// r's painter: the first recorded quad from the start'th on reaching into r, when it
    /// covers all of r with opaque pixels; SIZE_MAX otherwise.
    [[nodiscard]] size_t painterOf(const PixelRect& r, size_t start) const;
    /// For an upright quad showing its texture one texel per target pixel, from a whole texel
    /// to a whole texel: how far (target pixels) it lies from whole pixels. Nullopt for any
    /// other quad.
    [[nodiscard]] std::optional<Vec2> offsetToWholePixels(const Vertex* corners, int texWidth, int texHeight) const;
    /// True when every quad lies axis-aligned on whole target pixels with one texel per pixel,
    /// or shows one texel's centre throughout, so that linear filtering would read each texel at
    /// its centre.
    [[nodiscard]] bool texelsOnPixels(const Vertex* vertices, size_t quadCount, int texWidth, int texHeight) const;
    /// The quads, those showing their texture one texel per pixel moved onto whole pixels (in
    /// snapped_ when any moved). Such a picture at a fraction of a pixel would be filtered into a
    /// blur of up to half a pixel, and a software rasteriser filters at nearly twice the cost
    /// of reading texel for texel.
    [[nodiscard]] const Vertex* onWholePixels(GLuint tex, const Vertex* vertices, size_t quadCount);

    /// A block of a texture replaced by updateTexture: texels [x0, x1) x [y0, y1).
    struct TexelChange {
        uint64_t content;
        int x0, y0, x1, y1;
    };
    /// What the renderer knows of a texture it made.
    struct TextureInfo {
        int width = 1, height = 1;
        bool opaque = false;   // no transparent pixel
        bool nearest = false;  // its filters are GL_NEAREST (else GL_LINEAR)
        PixelRect opaqueTexels;  // the largest block of texels all opaque (rows from the top); may be empty
        uint64_t content = 0;  // the content of every texel no change below holds (never reused)
        // The blocks replaced since, oldest first: a quad that samples none of them shows the
        // same pixels as before they came (an atlas page takes a picture without its other
        // pictures' quads changing).
        std::vector<TexelChange> changes;
        bool clearRim = false;  // every texel on its edges is clear (0, 0, 0, 0): clamping draws nothing past them
        // With a clear rim, the texture in kBands bands of rows from the top: in each, the
        // columns [first, second) outside which every texel is clear (none: first >= second).
        std::vector<std::pair<int, int>> bands;
        // Not opaque throughout and large: in each of kBands bands of rows, the widest block of
        // texels all opaque (may be empty), which hides what lies under it as opaqueTexels does.
        std::vector<PixelRect> opaqueBands;
    };
    static constexpr int kBands = 16;
    /// The content number a quad's texels have: the latest change among the texels its
    /// corners' texture coordinates reach, filtering included.
    [[nodiscard]] static uint64_t contentUnder(const TextureInfo& info, const Vertex* corners);
    /// A batch recorded while keeping frames: its quads are recorded_[first * 4, (first + count) * 4).
    struct Batch {
        GLuint texture;
        BlendMode blend;
        size_t first, count;
    };
    /// A block of a kept frame to draw anew, from its start'th quad on (the quads under that
    /// one cannot show there).
    struct Part {
        PixelRect rect;
        size_t start;
    };
    /// Draws the parts block by block, each from its start'th quad on, through the scissor or
    /// (a single part covering the target) without.
    void drawParts(const std::vector<Part>& parts, bool scissor);
    /// Draws the parts in one pass over the batches, each quad cut into the pieces the parts
    /// hold of it (cutQuad); the parts must not overlap and must cut cleanly (cutsCleanly).
    void drawCutParts(const std::vector<Part>& parts);
    /// Makes parts_ disjoint: each part less what the parts before it hold.
    void separateParts();
    /// True when every quad reaching into the part from its start on lies within it or is
    /// cuttable.
    [[nodiscard]] bool cutsCleanly(const Part& part) const;
    /// True for an upright quad of one colour whose texture coordinates run along its sides
    /// alike: its part inside a block is a quad of its own showing the same pixels there.
    [[nodiscard]] static bool cuttable(const Vertex* corners);
    /// The part of a cuttable quad inside block r (target pixels), into piece; false when none.
    bool cutQuad(const Vertex* corners, const PixelRect& r, Vertex* piece) const;
    /// Waits for the draws queued since the last wait when there are kDrawsPerWait of them,
    /// and hands them to the driver every kDrawsPerFlush.
    void waitNowAndThen();
    /// Adds the parts block r is drawn in: the part an opaque quad over much of it paints,
    /// drawn from that quad on, and the rest around it drawn whole (or r alone).
    void addParts(const PixelRect& r);
    /// The target pixels a recorded quad paints with opaque texels throughout, filtering
    /// included: an upright quad at full opacity of an opaque texture, or laid along its
    /// texture's opaque block; may be empty.
    /// With texels, the pixels it paints with those texels (a block of opaque ones) instead of
    /// the texture's opaqueTexels.
    [[nodiscard]] PixelRect paintedPixels(const TextureInfo& texture, BlendMode blend, const Vertex* corners,
                                          const PixelRect* texels = nullptr) const;
    /// Where a cuttable quad at corners shows anything, as disjoint blocks added to out: its
    /// bounds, less, on a texture with a clear rim (a picture whose clear margin was cut away),
    /// the pixels past the texture that clamping leaves clear and those beside the texels of
    /// each band of rows that are not clear.
    void shownPixels(const TextureInfo& texture, const Vertex* corners, const PixelRect& bounds, std::vector<PixelRect>& out) const;


    /// Adds the pixels whose centres the quads cover on the target (and in the scissor box,
    /// when it is on) to counters_.
    void countPixels(const Vertex* vertices, size_t quadCount);

    GlApi gl_;
    RenderCounters counters_;
    // The whole-frame path.
    static constexpr int kFrameUnits = 15;  // at most; units_ where the GPU has fewer
    int units_ = 0;
    bool wholeFramePath_ = false;
    bool spaceSet_ = false;                // the programs were given space_
    bool unitTried_ = false;               // its program was tried for (unitProgram_.id: made)
    Program unitProgram_;
    GLuint unitVbo_ = 0;
    GLuint unitBound_[kFrameUnits] = {};   // the texture each of its units holds (units 1 to units_)
    std::vector<GLuint> runTextures_;      // the textures of the run queued, by unit (0: none)
    std::vector<Vertex> runVertices_;
    std::vector<float> runUnits_;          // each vertex's unit (0 to units_ - 1)
    std::vector<PixelRect> visible_;       // drawWholeFrame: the pieces of the quads to draw, last quad first
    std::vector<size_t> visibleOf_;        // for each quad from the last, where its pieces start in visible_
    std::vector<PixelRect> occluders_, cutFrom_, cutInto_;  // drawWholeFrame's working lists
    bool countsPixels_ = false;
    PixelRect scissor_;                    // the scissor box while the scissor test is on; else empty
    Program tinted_, plain_;               // texel times vertex colour; the texel alone
    GLuint usedProgram_ = 0;
    GLuint vbo_ = 0, ibo_ = 0, white_ = 0;
    GLenum storage_ = GL_RGBA;             // the byte order textures are stored in
    GLuint framebuffer_ = 0;
    int targetWidth_ = 1, targetHeight_ = 1;
    GLuint boundTexture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    bool blending_ = true;                 // GL_BLEND is on
    Size space_{1, 1};                     // design size mapped onto the target
    std::unordered_map<GLuint, TextureInfo> textures_;
    size_t drawCalls_ = 0, quads_ = 0;
    uint64_t nextContent_ = 0;

    // Keeping frames.
    bool keepsFrames_ = false;
    bool recording_ = false;               // between beginFrame and endFrame while keeping frames
    bool keptValid_ = false;               // the target keptFramebuffer_ holds shown_
    GLuint keptFramebuffer_ = 0;
    std::vector<Batch> batches_;
    std::vector<Vertex> recorded_;
    DrawnFrame shown_, drawing_;           // what the target holds; what this frame draws
    std::vector<PixelRect> overdrawn_;     // drawn over shown_ after its endFrame
    std::vector<PixelRect> changed_;
    std::vector<PixelRect> quadBounds_;    // drawing_'s quads on the target
    std::vector<PixelRect> quadPaints_;    // what each of them paints opaque (paintedPixels)
    std::vector<Part> parts_;
    std::vector<Part> separated_, cutParts_, scissoredParts_;  // drawKeptFrame's working lists
    std::vector<PixelRect> pieces_, remaining_;                  // separateParts' working lists
    std::vector<size_t> painters_;         // drawCutParts: each part's painterOf
    std::vector<Vertex> painted_;          // drawCutParts: the painters' pieces of a batch
    size_t drawsAtWait_ = 0;               // drawCalls_ when the frame's draws were last waited for
    std::vector<Vertex> scratch_;
    std::vector<Vertex> snapped_;          // onWholePixels' moved quads
    std::vector<GLuint> dying_;            // textures let go while recording, deleted at endFrame
    bool deletedSinceDraw_ = false;        // a texture was deleted after the last draw call
    bool drawsAbandoned_ = false;          // setDrawsAbandonedFrames
};

}  // namespace gg::gl
