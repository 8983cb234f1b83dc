#pragma once
// Atlas pages: many small pictures share one device texture, so that sprites of different
// pictures draw in one batch.

#include <cstdint>
#include <optional>
#include <vector>

#include "gg/Image.h"
#include "gg/Ref.h"

namespace gg {

class RenderDevice;

/// A place in pixels: x from the left, y from the top.
struct AtlasSpot {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const AtlasSpot&) const = default;
};

/// Places rectangles one after another in a fixed area, each as high up as it goes (then as
/// far left): a skyline of the lowest used row over each run of columns.
class SkylinePacker {
public:
    SkylinePacker(int width, int height);
    /// The top-left corner for a w x h rectangle, or nullopt when it does not fit anywhere.
    [[nodiscard]] std::optional<AtlasSpot> insert(int w, int h);

private:
    struct Segment {
        int x, y, width;  ///< columns x..x+width-1 are used down to row y (exclusive)
    };
    int width_, height_;
    std::vector<Segment> skyline_;  // in x order, covering 0..width_
};

/// One atlas page: a square picture holding small pictures, each ringed by a border of its own
/// edge pixels repeated (so that linear filtering at a picture's edge never reads a
/// neighbour), and the page's device texture.
class AtlasPage : public Ref {
public:
    static constexpr int kSize = 2048;       ///< width and height in pixels
    static constexpr int kBorder = 2;        ///< extruded edge pixels around each picture
    static constexpr int kMaxPicture = 512;  ///< larger pictures keep a texture of their own

    AtlasPage();
    ~AtlasPage() override;

    /// True for a valid picture of at most kMaxPicture x kMaxPicture pixels.
    [[nodiscard]] static bool takes(const Image& picture);
    /// Copies a picture in with its border; where its own top-left pixel went, or nullopt when
    /// it is not taken or the page has no room left.
    [[nodiscard]] std::optional<AtlasSpot> add(const Image& picture);

    [[nodiscard]] const Image& image() const { return image_; }
    /// The device texture of the page, uploaded on first use with this device; pictures added
    /// later are sent as blocks where the device can update a texture, else the page goes up anew.
    [[nodiscard]] uint32_t deviceHandle(RenderDevice& device);
    /// True when deviceHandle(device) would upload (and so replace the handle it gave before).
    [[nodiscard]] bool needsUpload(const RenderDevice& device) const;
    /// Forgets the device texture (the device is going away).
    void releaseDeviceHandle();

private:
    /// Sends the blocks added since the upload to the device; false when it cannot.
    bool updateBlocks(RenderDevice& device) const;

    Image image_;
    SkylinePacker packer_;
    RenderDevice* device_ = nullptr;
    uint32_t handle_ = 0;
    bool changed_ = false;  // a picture was added since the upload
    struct Block {
        int x, y, w, h;
    };
    std::vector<Block> added_;  // where pictures went (with their borders) since the upload
};

}  // namespace gg
