#include "gg/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "gg/Render.h"

namespace gg {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

std::optional<AtlasSpot> SkylinePacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    size_t best = 0;
    int bestY = std::numeric_limits<int>::max();
    for (size_t i = 0; i < skyline_.size() && skyline_[i].x + w <= width_; ++i) {
        // The rectangle starting at this segment rests on the highest-reaching one it spans.
        int y = 0;
        for (size_t j = i, covered = 0; covered < size_t(w); ++j) {
            y = std::max(y, skyline_[j].y);
            covered += size_t(skyline_[j].width);
        }
        if (y + h <= height_ && y < bestY) {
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

AtlasPage::AtlasPage() : packer_(kSize, kSize) {
    image_.width = image_.height = kSize;
    image_.pixels.assign(size_t(kSize) * size_t(kSize) * 4, 0);  // transparent where no picture is
}

AtlasPage::~AtlasPage() {
    if (device_ && handle_) device_->destroyTexture(handle_);
}

bool AtlasPage::takes(const Image& picture) {
    return picture.width > 0 && picture.height > 0 && picture.width <= kMaxPicture && picture.height <= kMaxPicture &&
           picture.pixels.size() == size_t(picture.width) * size_t(picture.height) * 4;
}

std::optional<AtlasSpot> AtlasPage::add(const Image& picture) {
    if (!takes(picture)) return std::nullopt;
    const int w = picture.width, h = picture.height;
    const std::optional<AtlasSpot> spot = packer_.insert(w + 2 * kBorder, h + 2 * kBorder);
    if (!spot) return std::nullopt;
    const int left = spot->x + kBorder, top = spot->y + kBorder;
    // Each row of the block repeats its picture row's first and last pixels into the border;
    // the border rows above and below repeat the first and last rows.
    for (int row = -kBorder; row < h + kBorder; ++row) {
        const uint8_t* src = &picture.pixels[size_t(std::clamp(row, 0, h - 1)) * size_t(w) * 4];
        uint8_t* dst = &image_.pixels[(size_t(top + row) * size_t(kSize) + size_t(left - kBorder)) * 4];
        for (int k = 0; k < kBorder; ++k) std::memcpy(dst + size_t(k) * 4, src, 4);
        std::memcpy(dst + size_t(kBorder) * 4, src, size_t(w) * 4);
        for (int k = 0; k < kBorder; ++k) std::memcpy(dst + size_t(kBorder + w + k) * 4, src + size_t(w - 1) * 4, 4);
    }
    changed_ = true;
    added_.push_back({spot->x, spot->y, w + 2 * kBorder, h + 2 * kBorder});
    return AtlasSpot{left, top};
}

uint32_t AtlasPage::deviceHandle(RenderDevice& device) {
    if (device_ != &device) {
        // A texture of another device is forgotten, not destroyed: that device may be gone.
        device_ = &device;
        handle_ = 0;
    }
    if (handle_ != 0 && changed_ && updateBlocks(device)) changed_ = false;
    if (handle_ == 0 || changed_) {
        // A device that cannot update part of a texture gets the changed page anew.
        if (handle_) device.destroyTexture(handle_);
        handle_ = device.createTexture(image_);
        changed_ = false;
    }
    added_.clear();
    return handle_;
}

bool AtlasPage::updateBlocks(RenderDevice& device) const {
    for (const Block& b : added_) {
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

bool AtlasPage::needsUpload(const RenderDevice& device) const {
    return device_ != &device || handle_ == 0 || changed_;
}

void AtlasPage::releaseDeviceHandle() {
    device_ = nullptr;
    handle_ = 0;
}

}  // namespace gg
