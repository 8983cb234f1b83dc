#pragma once
// Atlas pages: many small pictures share one device texture, so that sprites of different
// pictures draw in one batch.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gg/Image.h"
#include "gg/Ref.h"

namespace gg {

class RenderDevice;

/// Decodes an asset picture once more, for a page or texture that let its pixels go after the
/// upload and must upload again (another device, or the device's textures were lost).
using PictureSource = std::function<std::optional<Image>(const std::string& file)>;

/// A place in pixels: x from the left, y from the top.
struct AtlasSpot {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const AtlasSpot&) const = default;
};

/// Places rectangles in a fixed area, each as high up as it goes (then as far left), and takes
/// back the room of rectangles let go. It keeps the free room as the largest empty rectangles
/// (which may overlap): a rectangle goes into one of them, and those it cuts are split into what
/// is left of them beside it. Room under a tall rectangle stays usable, and let-go room is
/// filled again.
class RectPacker {
public:
    RectPacker(int width, int height);
    /// The top-left corner for a w x h rectangle that ends above row maxBottom (the whole area's
    /// height when not given), or nullopt when it does not fit anywhere.
    [[nodiscard]] std::optional<AtlasSpot> insert(int w, int h, std::optional<int> maxBottom = std::nullopt);
    /// Gives back the room of a w x h rectangle placed at spot.
    void release(AtlasSpot spot, int w, int h);

private:
    struct Box {
        int x, y, w, h;
        [[nodiscard]] bool contains(const Box& o) const {
            return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
        }
    };
    /// Splits every free box the used box overlaps into the parts of it around the used one.
    void cut(const Box& used);
    /// Drops free boxes that lie within another.
    void prune();

    int width_, height_;
    std::vector<Box> free_;
};

/// One atlas page: a picture kSize pixels wide holding small pictures, each ringed by a border
/// of its own edge pixels repeated (so that linear filtering at a picture's edge never reads a
/// neighbour), and the page's device texture. Pictures go as high up as they fit, and the page
/// is only as high as its pictures reach (rounded up to a whole number of kMinHeight rows, at
/// most kSize), so a page with a few pictures costs the device a few rows, not a full square.
/// Once on a device, a page grows only while it is at most kGrowLimit rows high: the device
/// grows a texture by copying it into a taller one, and holds both meanwhile. Pictures that do
/// not fit then go to another page.
///
/// With a picture source, the page holds its pixels only until they are on a device that can
/// take later pictures as blocks: then the device's copy is the only one. Should a whole
/// upload be needed again, the page is drawn anew from its pictures' files (pictures without a
/// file keep their own pixels for this).
class AtlasPage : public Ref {
public:
    static constexpr int kSize = 2048;       ///< width and greatest height in pixels
    static constexpr int kMinHeight = 64;    ///< the rows a page grows by (and its least height)
    static constexpr int kBorder = 2;        ///< extruded edge pixels around each picture
    static constexpr int kMaxPicture = 256;  ///< larger pictures keep a texture of their own
    static constexpr int kGrowLimit = 512;   ///< rows up to which a page on a device may grow

    explicit AtlasPage(PictureSource source = {});
    ~AtlasPage() override;

    /// True for a valid picture of at most kMaxPicture x kMaxPicture pixels.
    [[nodiscard]] static bool takes(const Image& picture);
    /// Copies a picture in with its border; where its own top-left pixel went, or nullopt when
    /// it is not taken or the page has no room left. file is the asset the picture can be
    /// decoded from again ("" keeps a copy of its pixels with the page).
    [[nodiscard]] std::optional<AtlasSpot> add(const Image& picture, const std::string& file = "");
    /// Lets go of the picture whose top-left pixel is at spot: its room takes later pictures
    /// (the page keeps its height).
    void remove(AtlasSpot spot);

    /// Height in pixels: what its pictures reach, rounded up to whole kMinHeight rows.
    [[nodiscard]] int height() const { return height_; }
    /// The least height its pictures would need packed afresh: the tallest of them, or all of
    /// them laid over its width, whichever is more, in whole kMinHeight rows.
    [[nodiscard]] int rowsNeeded() const;
    /// The page's pixels (kSize x height()) while it holds them (before its first upload, or for a device that
    /// cannot take blocks); empty once only the device holds them.
    [[nodiscard]] const Image& image() const { return image_; }
    /// True while the page holds its pixels in memory.
    [[nodiscard]] bool holdsPixels() const { return !image_.pixels.empty(); }
    /// The device texture of the page, uploaded on first use with this device; pictures added
    /// later are sent as blocks where the device can update a texture (into a texture it grew
    /// for a taller page, where it can grow one), else the page goes up anew.
    [[nodiscard]] uint32_t deviceHandle(RenderDevice& device);
    /// Forgets the device texture (the device is going away).
    void releaseDeviceHandle();

private:
    /// A picture on the page: its top-left pixel, its size, where to decode it again, and its
    /// own pixels when it has no file.
    struct Entry {
        std::string file;
        int x, y, w, h;
        Image kept;
    };
    /// A block (a picture with its border) added since the upload, with its pixels when the
    /// page holds none.
    struct Block {
        int x, y, w, h;
        Image pixels;
    };
    /// Sends the blocks added since the upload to the device; false when it cannot.
    bool updateBlocks(RenderDevice& device) const;
    /// The page's pixels drawn anew from its pictures (transparent where one cannot be decoded).
    void redraw();
    /// Whether the page may let its pixels go: every picture can be had again.
    [[nodiscard]] bool canLetPixelsGo() const;

    PictureSource source_;
    Image image_;
    RectPacker packer_;
    std::vector<Entry> entries_;
    RenderDevice* device_ = nullptr;
    uint32_t handle_ = 0;
    int height_ = kMinHeight;
    int uploadedHeight_ = 0;      // height of the device texture
    bool changed_ = false;        // a picture was added since the upload
    bool keepPixels_ = false;     // the device cannot take blocks: the page stays in memory
    std::vector<Block> added_;    // where pictures went (with their borders) since the upload
};

}  // namespace gg
