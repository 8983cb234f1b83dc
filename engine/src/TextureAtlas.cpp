#include "gg/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "gg/Render.h"

namespace gg {

RectPacker::RectPacker(int width, int height) : width_(width), height_(height) {
    free_.push_back({0, 0, width, height});
}

std::optional<AtlasSpot> RectPacker::insert(int w, int h, std::optional<int> maxBottom) {
    const int bottom = std::min(height_, maxBottom.value_or(height_));
    if (w <= 0 || h <= 0 || w > width_ || h > bottom) return std::nullopt;
    // The highest place (then the leftmost): each free box offers its top-left corner.
    const Box* best = nullptr;
    for (const Box& f : free_) {
        if (f.w < w || f.h < h || f.y + h > bottom) continue;
        if (!best || f.y < best->y || (f.y == best->y && f.x < best->x)) best = &f;
    }
    if (!best) return std::nullopt;
    const Box used{best->x, best->y, w, h};
    cut(used);
    prune();
    return AtlasSpot{used.x, used.y};
}

void RectPacker::release(AtlasSpot spot, int w, int h) {
    if (w <= 0 || h <= 0) return;
    free_.push_back({spot.x, spot.y, w, h});
    prune();
}

void RectPacker::cut(const Box& used) {
    std::vector<Box> kept;
    kept.reserve(free_.size() + 4);
    for (const Box& f : free_) {
        const bool overlaps = used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
        if (!overlaps) {
            kept.push_back(f);
            continue;
        }
        // What is left of the free box on each side of the used one.
        if (used.x > f.x) kept.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) kept.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) kept.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) kept.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free_ = std::move(kept);
}

void RectPacker::prune() {
    for (size_t i = 0; i < free_.size(); ++i) {
        for (size_t j = 0; j < free_.size(); ++j) {
            if (i == j || !free_[j].contains(free_[i])) continue;
            // Of two equal boxes only one goes.
            if (free_[i].contains(free_[j]) && i < j) continue;
            free_.erase(free_.begin() + ptrdiff_t(i));
            --i;
            break;
        }
    }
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

int AtlasPage::rowsNeeded() const {
    size_t pixels = 0;
    int tallest = 0;
    for (const Entry& e : entries_) {
        pixels += size_t(e.w + 2 * kBorder) * size_t(e.h + 2 * kBorder);
        tallest = std::max(tallest, e.h + 2 * kBorder);
    }
    const int rows = std::max(tallest, int((pixels + kSize - 1) / kSize));
    return (rows + kMinHeight - 1) / kMinHeight * kMinHeight;
}

void AtlasPage::remove(AtlasSpot spot) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [spot](const Entry& e) { return e.x == spot.x && e.y == spot.y; });
    if (it == entries_.end()) return;
    const AtlasSpot block{it->x - kBorder, it->y - kBorder};
    const int w = it->w + 2 * kBorder, h = it->h + 2 * kBorder;
    entries_.erase(it);
    // A block not sent yet need not go: nothing draws it.
    std::erase_if(added_, [&](const Block& b) { return b.x == block.x && b.y == block.y && b.w == w && b.h == h; });
    packer_.release(block, w, h);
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
