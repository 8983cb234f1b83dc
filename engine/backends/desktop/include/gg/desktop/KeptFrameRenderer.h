#pragma once
// Kept frames: for a window whose back buffer keeps its pixels from one frame to the next and
// reaches the screen in the blocks copied from it, the frame is recorded, and at its end only
// the pixels it changes since the last frame are drawn anew. A software rasteriser spends most
// of a frame filling pixels, and most frames change a small part of the screen.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gg/Render.h"
#include "gg/desktop/FrameDamage.h"
#include "gg/gl/GlRenderer.h"

namespace gg::desktop {

/// A RenderDevice over a GlRenderer that, while keeping frames, draws each frame where it
/// differs from the one the target holds (frameDamage: the frame's quads against the last
/// frame's, with a content number for every texture's texels), block by block, each from the
/// topmost quad painting all of it with opaque texels on, the blocks cut out of the quads where
/// they can be. Either way the target ends with the pixels the renderer drawing the frame whole
/// gives it. Every texture drawn through it must be made through it.
class KeptFrameRenderer : public RenderDevice {
public:
    /// Draws through renderer, which must outlive it.
    explicit KeptFrameRenderer(gl::GlRenderer& renderer);

    /// On: frames are recorded and drawn at endFrame where they changed (the target must be
    /// left to this renderer between frames). Off: every frame is drawn whole as its quads come.
    /// Switching it on, or a new target, draws the next frame whole.
    void setKeepsFrames(bool on);
    /// Where frames are drawn (GlRenderer::setTarget), a block of the framebuffer from x, y.
    void setTarget(uint32_t framebuffer, int width, int height, int x = 0, int y = 0) {
        renderer_.setTarget(framebuffer, width, height, x, y);
    }
    /// What a frame drawn whole clears the framebuffer to (GlRenderer::setClearColour).
    void setClearColour(float red, float green, float blue) { renderer_.setClearColour(red, green, blue); }
    [[nodiscard]] Size targetSize() const { return renderer_.targetSize(); }
    /// Blocks of the target drawn since the last beginFrame: the whole target, or while keeping
    /// frames what the frame changed and what was drawn after it (overlays).
    [[nodiscard]] const std::vector<PixelRect>& changedPixels() const { return changed_; }
    /// Goes on drawing over the frame without clearing, with coordinates mapped from space
    /// (overlays in pixel units); while keeping frames, what is drawn so is drawn over in the
    /// next frame.
    void continueFrame(Size space);

    uint32_t createTexture(const Image& image) override;
    /// While recording, at endFrame: quads recorded on it draw from it.
    void destroyTexture(uint32_t handle) override;
    bool updateTexture(uint32_t handle, int x, int y, const Image& part) override;
    bool growTexture(uint32_t& handle, int width, int height, int newWidth, int newHeight) override;
    void beginFrame(Size designSize) override;
    void drawQuads(uint32_t texture, BlendMode blend, const Vertex* vertices, size_t quadCount) override;
    /// While keeping frames, draws what changed.
    void endFrame() override;
    Image readPixels() override { return renderer_.readPixels(); }
    /// Draw calls and quads sent since the last beginFrame.
    [[nodiscard]] size_t frameDrawCalls() const { return renderer_.frameDrawCalls(); }
    [[nodiscard]] size_t frameQuads() const { return renderer_.frameQuads(); }

private:
    /// A block of a texture replaced by updateTexture: texels [x0, x1) x [y0, y1).
    struct TexelChange {
        uint64_t content;
        int x0, y0, x1, y1;
    };
    /// What the kept frames know of a texture.
    struct TextureInfo {
        int width = 1, height = 1;
        bool opaque = false;     // no transparent pixel
        PixelRect opaqueTexels;  // the largest block of texels all opaque (rows from the top); may be empty
        uint64_t content = 0;    // the content of every texel no change below holds (never reused)
        // The blocks replaced since, oldest first: a quad that samples none of them shows the
        // same pixels as before they came (an atlas page takes a picture without its other
        // pictures' quads changing).
        std::vector<TexelChange> changes;
    };
    /// A batch recorded while keeping frames: its quads are recorded_[first * 4, (first + count) * 4).
    struct Batch {
        uint32_t texture;
        BlendMode blend;
        size_t first, count;
    };
    /// A block of a kept frame to draw anew, from its start'th quad on (the quads under that
    /// one cannot show there).
    struct Part {
        PixelRect rect;
        size_t start;
    };

    [[nodiscard]] int width() const { return int(renderer_.targetSize().width); }
    [[nodiscard]] int height() const { return int(renderer_.targetSize().height); }
    /// Draws quads of a batch in the state the whole batch (batch, batchCount) is drawn in, or
    /// unblended where they paint opaque texels throughout (a block's painter).
    void submit(const Batch& b, const Vertex* vertices, size_t quadCount, bool paintsOpaque = false);
    /// Draws the recorded frame where it differs from the one the target holds.
    void drawKeptFrame();
    /// r's painter: the first recorded quad from the start'th on reaching into r, when it
    /// covers all of r with opaque pixels; SIZE_MAX otherwise.
    [[nodiscard]] size_t painterOf(const PixelRect& r, size_t start) const;
    /// The content number a quad's texels have: the latest change among the texels its
    /// corners' texture coordinates reach, filtering included.
    [[nodiscard]] static uint64_t contentUnder(const TextureInfo& info, const Vertex* corners);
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
    /// Under the software tuning, waits for the draws queued since the last wait when there are
    /// kDrawsPerWait of them, and hands them to the driver every kDrawsPerFlush.
    void waitNowAndThen();
    /// Adds the parts block r is drawn in: the part an opaque quad over much of it paints,
    /// drawn from that quad on, and the rest around it drawn whole (or r alone).
    void addParts(const PixelRect& r);
    /// The target pixels a recorded quad paints with opaque texels throughout, filtering
    /// included: an upright quad at full opacity of an opaque texture, or laid along its
    /// texture's opaque block; may be empty.
    [[nodiscard]] PixelRect paintedPixels(const TextureInfo& texture, BlendMode blend, const Vertex* corners) const;

    gl::GlRenderer& renderer_;
    std::unordered_map<uint32_t, TextureInfo> textures_;
    uint64_t nextContent_ = 0;
    bool keepsFrames_ = false;
    bool recording_ = false;               // between beginFrame and endFrame while keeping frames
    bool keptValid_ = false;               // the target keptFramebuffer_ holds shown_
    uint32_t keptFramebuffer_ = 0;
    int keptX_ = 0, keptY_ = 0;            // the corner of the block it was drawn in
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
    size_t drawsAtWait_ = 0;               // frameDrawCalls() when the frame's draws were last waited for
    std::vector<Vertex> scratch_;
    std::vector<uint32_t> dying_;          // textures let go while recording, deleted at endFrame
};

}  // namespace gg::desktop
