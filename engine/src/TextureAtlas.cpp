#include "gg/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "gg/Render.h"

namespace gg {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

std::optional<AtlasSpot> SkylinePacker::insert(int w, int h, std::optional<int> maxBottom) {
    const int bottom = std::min(height_, maxBottom.value_or(height_));
    if (w <= 0 || h <= 0 || w > width_ || h > bottom) return std::nullopt;
    size_t best = 0;
    int bestY = std::numeric_limits<int>::max();
    for (size_t i = 0; i < skyline_.size() && skyline_[i].x + w <= width_; ++i) {
        // The rectangle starting at this segment rests on the highest-reaching one it spans.
        int y = 0;
        for (size_t j = i, covered = 0; covered < size_t(w); ++j) {
            y = std::max(y, skyline_[j].y);
            covered += size_t(skyline_[j].width);
        }
        if (y + h <= bottom && y < bestY) {
            bestY = y;
            best = i;
        }
    }
    if (bestY == std::numeric_limits<int>::max()) return std::nullopt;

    const int x = skyline_[best].x, end = x + w;
    auto it = skyline_.insert(skyline_.begin() + ptrdiff_t(best), Segment{x, bestY + h, w}) + 1;
    // Cut away what the new segment covers.
    while (it != skyline_.end() && it->x < end) {
        const int segmentEnd = it->x + it->width;
        if (segmentEnd <= end) {
            it = skyline_.erase(it);
        } else {
            it->width = segmentEnd - end;
            it->x = end;
            break;
        }
    }
    // Neighbours at the same height become one.
    for (size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + ptrdiff_t(i + 1));
        } else {
            ++i;
        }
    }
    return AtlasSpot{x, bestY};
}

namespace {

/// Copies a picture with its border into a block whose top-left pixel is at (x, y) of an
/// image `stride` pixels wide: each row repeats its first and last pixels into the border,
/// the border rows above and below repeat the first and last rows.
void copyBordered(const Image& picture, int border, uint8_t* target, size_t stride, int x, int y) {
    const int w = picture.width, h = picture.height;
    for (int row = -border; row < h + border; ++row) {
        const uint8_t* src = &picture.pixels[size_t(std::clamp(row, 0, h - 1)) * size_t(w) * 4];
        uint8_t* dst = target + (size_t(y + border + row) * stride + size_t(x)) * 4;
        for (int k = 0; k < border; ++k) std::memcpy(dst + size_t(k) * 4, src, 4);
        std::memcpy(dst + size_t(border) * 4, src, size_t(w) * 4);
        for (int k = 0; k < border; ++k) std::memcpy(dst + size_t(border + w + k) * 4, src + size_t(w - 1) * 4, 4);
    }
}

Image transparent(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(size_t(w) * size_t(h) * 4, 0);
    return image;
}

}  // namespace

AtlasPage::AtlasPage(PictureSource source)
    : source_(std::move(source)), image_(transparent(kSize, kMinHeight)), packer_(kSize, kSize) {}

AtlasPage::~AtlasPage() {
    if (device_ && handle_) device_->destroyTexture(handle_);
}

bool AtlasPage::takes(const Image& picture) {
    return picture.width > 0 && picture.height > 0 && picture.width <= kMaxPicture && picture.height <= kMaxPicture &&
           picture.pixels.size() == size_t(picture.width) * size_t(picture.height) * 4;
}

std::optional<AtlasSpot> AtlasPage::add(const Image& picture, const std::string& file) {
    if (!takes(picture)) return std::nullopt;
    const int w = picture.width, h = picture.height;
    // A page on a device grows no further than kGrowLimit rows (a taller one fills what it has).
    const bool onDevice = handle_ != 0 && !keepPixels_;
    const std::optional<AtlasSpot> spot =
        packer_.insert(w + 2 * kBorder, h + 2 * kBorder, onDevice ? std::optional(std::max(height_, kGrowLimit)) : std::nullopt);
    if (!spot) return std::nullopt;
    Block block{spot->x, spot->y, w + 2 * kBorder, h + 2 * kBorder, {}};
    // The page grows down to the block's last row, in steps of kMinHeight rows (new rows
    // transparent): a page costs the device little more than its pictures reach.
    const bool held = holdsPixels();
    if (height_ < spot->y + block.h) height_ = (spot->y + block.h + kMinHeight - 1) / kMinHeight * kMinHeight;
    if (held && image_.height != height_) {
        image_.height = height_;
        image_.pixels.resize(size_t(kSize) * size_t(height_) * 4, 0);
    }
    if (held) {
        copyBordered(picture, kBorder, image_.pixels.data(), size_t(kSize), spot->x, spot->y);
    } else {
        // Only the device holds the page: the block goes up with pixels of its own.
        block.pixels = transparent(block.w, block.h);
        copyBordered(picture, kBorder, block.pixels.pixels.data(), size_t(block.w), 0, 0);
    }
    entries_.push_back({file, spot->x + kBorder, spot->y + kBorder, w, h, file.empty() ? picture : Image{}});
    changed_ = true;
    added_.push_back(std::move(block));
    return AtlasSpot{spot->x + kBorder, spot->y + kBorder};
}

uint32_t AtlasPage::deviceHandle(RenderDevice& device) {
    if (device_ != &device) {
        // A texture of another device is forgotten, not destroyed: that device may be gone.
        device_ = &device;
        handle_ = 0;
    }
    // A grown page needs a taller device texture: the device grows it keeping what it holds,
    // where it can, else the page goes up whole.
    if (handle_ != 0 && changed_ && uploadedHeight_ != height_ &&
        device.growTexture(handle_, kSize, uploadedHeight_, kSize, height_))
        uploadedHeight_ = height_;
    if (handle_ != 0 && changed_ && uploadedHeight_ == height_) {
        if (updateBlocks(device)) {
            changed_ = false;
        } else {
            keepPixels_ = true;  // the page goes up whole from now on, from its own pixels
        }
    }
    if (handle_ == 0 || changed_) {
        if (!holdsPixels()) redraw();
        if (handle_) device.destroyTexture(handle_);
        handle_ = device.createTexture(image_);
        uploadedHeight_ = height_;
        changed_ = false;
    }
    added_.clear();
    // Once on a device that takes blocks, the device's copy is enough.
    if (!keepPixels_ && handle_ != 0 && holdsPixels() && canLetPixelsGo()) image_ = Image{};
    return handle_;
}

bool AtlasPage::updateBlocks(RenderDevice& device) const {
    for (const Block& b : added_) {
        if (!b.pixels.pixels.empty()) {
            if (!device.updateTexture(handle_, b.x, b.y, b.pixels)) return false;
            continue;
        }
        Image part;
        part.width = b.w;
        part.height = b.h;
        part.pixels.resize(size_t(b.w) * size_t(b.h) * 4);
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&part.pixels[size_t(row) * size_t(b.w) * 4],
                        &image_.pixels[(size_t(b.y + row) * size_t(kSize) + size_t(b.x)) * 4], size_t(b.w) * 4);
        if (!device.updateTexture(handle_, b.x, b.y, part)) return false;
    }
    return true;
}

void AtlasPage::redraw() {
    image_ = transparent(kSize, height_);
    for (const Entry& e : entries_) {
        std::optional<Image> decoded;
        if (e.file.empty()) {
            decoded = e.kept;
        } else if (source_) {
            decoded = source_(e.file);
        }
        // A picture that no longer decodes to what was packed stays transparent.
        if (!decoded || decoded->width != e.w || decoded->height != e.h || !takes(*decoded)) continue;
        copyBordered(*decoded, kBorder, image_.pixels.data(), size_t(kSize), e.x - kBorder, e.y - kBorder);
    }
}

bool AtlasPage::canLetPixelsGo() const {
    if (source_) return true;
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.file.empty(); });
}

void AtlasPage::releaseDeviceHandle() {
    device_ = nullptr;
    handle_ = 0;
}

}  // namespace gg
