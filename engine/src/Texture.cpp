#include "gg/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "gg/AssetSource.h"
#include "gg/Log.h"
#include "gg/Render.h"
#include "gg/Trace.h"
#include "PictureDecoder.h"

namespace gg {

Texture::Texture(std::string file, Image image, PictureSource source)
    : file_(std::move(file)), image_(std::move(image)), width_(image_.width), height_(image_.height),
      source_(std::move(source)) {}

Texture::Texture(std::string file, int width, int height, std::string bytes, PictureSource source,
                 RefPtr<TextureCacheLink> cache)
    : file_(std::move(file)), width_(width), height_(height), state_(State::Waiting), bytes_(std::move(bytes)),
      source_(std::move(source)), cache_(std::move(cache)) {}

Texture::~Texture() {
    if (state_ == State::Decoding && cache_ && cache_->cache) cache_->cache->forget(*this);
    // Its room on the page takes the pictures drawn next.
    if (page_) page_->remove(spot_);
    if (device_ && handle_) device_->destroyTexture(handle_);
}

bool Texture::prepareToDraw() {
    const bool cached = cache_ && cache_->cache;
    if (state_ == State::Waiting || (state_ == State::Decoding && !cached)) {
        if (cached) {
            cache_->cache->decode(*this);
        } else {
            // The cache is gone: decoded into a texture of its own, with no one left to tell.
            (void)takeDecoded(Image::decodePng(bytes_.data(), bytes_.size(), nullptr));
        }
    }
    return state_ == State::Ready;
}

namespace {

/// Whether every pixel of a picture of more than one pixel is the same.
bool ofOneColour(const Image& image) {
    const size_t n = image.pixels.size();
    if (n <= 4) return false;
    const uint8_t* p = image.pixels.data();
    for (size_t i = 4; i < n; i += 4)
        if (std::memcmp(p + i, p, 4) != 0) return false;
    return true;
}

/// Cuts a picture down to the block around its pixels that are not clear (0, 0, 0, 0), with
/// a rim of one clear pixel where it was cut, and returns where the block starts. A picture
/// clear throughout keeps one clear pixel.
AtlasSpot cutClearMargin(Image& image) {
    const int w = image.width, h = image.height;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    static constexpr uint8_t kClear[4] = {0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(w) * 4];
        const auto clear = [row](int x) { return std::memcmp(row + size_t(x) * 4, kClear, 4) == 0; };
        int first = 0;
        while (first < w && clear(first)) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (clear(last)) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // all clear: one of its pixels
    else x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    if (cw == w && ch == h) return {};
    std::vector<uint8_t> block(size_t(cw) * size_t(ch) * 4);
    for (int y = 0; y < ch; ++y)
        std::memcpy(&block[size_t(y) * size_t(cw) * 4], &image.pixels[(size_t(y0 + y) * size_t(w) + size_t(x0)) * 4],
                    size_t(cw) * 4);
    image.pixels = std::move(block);
    image.width = cw;
    image.height = ch;
    return {x0, y0};
}

}  // namespace

bool Texture::takeDecoded(std::optional<Image> image) {
    std::string().swap(bytes_);
    if (image && image->width == width_ && image->height == height_) {
        if (ofOneColour(*image)) {
            // One pixel of it is all that is needed: sampled at its centre it gives the colour.
            oneColour_ = true;
            image->pixels.resize(4);
            image->pixels.shrink_to_fit();
            image->width = image->height = 1;
        } else if (!AtlasPage::takes(*image)) {
            origin_ = cutClearMargin(*image);
        }
        image_ = std::move(*image);
        state_ = State::Ready;
    } else {
        state_ = State::Broken;
    }
    return state_ == State::Ready;
}

uint32_t Texture::deviceHandle(RenderDevice& device) {
    if (!prepareToDraw()) return 0;
    if (page_) return page_->deviceHandle(device);
    if (device_ != &device || handle_ == 0) {
        // A texture of another device is forgotten, not destroyed: that device may be gone.
        device_ = &device;
        if (image_.pixels.empty() && source_) {
            // Decoded again for this upload only; a picture that no longer matches shows nothing.
            std::optional<Image> again = source_(file_);
            Image pixels = again && again->width == width_ && again->height == height_ ? std::move(*again) : Image{};
            if (!pixels.pixels.empty()) {
                // Cut as when first decoded; a file that no longer gives the same block shows nothing.
                const AtlasSpot origin = cutClearMargin(pixels);
                if (origin != origin_ || pixels.width != image_.width || pixels.height != image_.height) pixels = Image{};
            }
            handle_ = device.createTexture(pixels);
        } else {
            handle_ = device.createTexture(image_);
        }
        letPixelsGo();
    }
    return handle_;
}

Rect Texture::uvRect() const { return uvRect({0, 0, float(width_), float(height_)}); }

Rect Texture::uvRect(Rect pixels) const {
    const float w = float(width_), h = float(height_);
    if (oneColour_) {
        // Every part of the picture is its one pixel's centre.
        if (!page_) return {0.5f, 0.5f, 0, 0};
        return {(float(spot_.x) + 0.5f) / float(AtlasPage::kSize), (float(spot_.y) + 0.5f) / float(page_->height()), 0, 0};
    }
    if (!page_) {
        // Over the block the texture holds: a part reaching into the margin cut away lies past
        // the texture's edges, where its clear rim repeats.
        const float ox = float(origin_.x), oy = float(origin_.y);
        const float tw = image_.width > 0 ? float(image_.width) : 1, th = image_.height > 0 ? float(image_.height) : 1;
        const float u0 = (std::clamp(pixels.minX(), 0.0f, w) - ox) / tw, u1 = (std::clamp(pixels.maxX(), 0.0f, w) - ox) / tw;
        const float v0 = (std::clamp(pixels.minY(), 0.0f, h) - oy) / th, v1 = (std::clamp(pixels.maxY(), 0.0f, h) - oy) / th;
        return {u0, v0, u1 - u0, v1 - v0};
    }
    // Whole pixels over the page's width and height (a power of two wide: u comes out exact).
    const auto pageWidth = float(AtlasPage::kSize), pageHeight = float(page_->height());
    const float x = float(spot_.x), y = float(spot_.y);
    const float u0 = (x + std::clamp(pixels.minX(), 0.0f, w)) / pageWidth;
    const float u1 = (x + std::clamp(pixels.maxX(), 0.0f, w)) / pageWidth;
    const float v0 = (y + std::clamp(pixels.minY(), 0.0f, h)) / pageHeight;
    const float v1 = (y + std::clamp(pixels.maxY(), 0.0f, h)) / pageHeight;
    return {u0, v0, u1 - u0, v1 - v0};
}

void Texture::releaseDeviceHandle() {
    if (page_) page_->releaseDeviceHandle();
    device_ = nullptr;
    handle_ = 0;
}

void Texture::placeIn(RefPtr<AtlasPage> page, AtlasSpot spot) {
    page_ = std::move(page);
    spot_ = spot;
    letPixelsGo();
}

void Texture::leavePage() {
    if (page_) page_->remove(spot_);
    page_ = nullptr;
    spot_ = {};
}

void Texture::unpack(std::string bytes) {
    leavePage();
    image_ = Image{};
    oneColour_ = false;
    origin_ = {};
    bytes_ = std::move(bytes);
    state_ = State::Waiting;
}

void Texture::letPixelsGo() {
    // One pixel costs nothing to keep, and decoding the file again would give the whole picture.
    if (source_ && !file_.empty() && !oneColour_) image_.pixels = {};
}

TextureCache::TextureCache(AssetSource& assets, Trace& trace, Log& log)
    : assets_(assets), trace_(trace), log_(log), link_(makeRef<TextureCacheLink>()) {
    link_->cache = this;
}

TextureCache::~TextureCache() {
    decoder_.reset();  // joins the worker
    link_->cache = nullptr;
}

void TextureCache::decodeInBackground(bool on) {
    if (on == (decoder_ != nullptr)) return;
    if (on) {
        decoder_ = std::make_unique<PictureDecoder>();
        return;
    }
    decoder_.reset();
    // What was in flight is decoded here, as if drawn now, in the order it was asked for.
    std::vector<std::pair<uint64_t, Texture*>> waiting(inFlight_.begin(), inFlight_.end());
    inFlight_.clear();
    std::sort(waiting.begin(), waiting.end());
    for (const auto& [id, texture] : waiting) {
        texture->state_ = Texture::State::Waiting;
        decode(*texture);
    }
}

void TextureCache::receiveDecoded(double budgetSeconds) {
    if (!decoder_) return;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(budgetSeconds);
    while (std::optional<PictureDecoder::Result> done = decoder_->take()) {
        receive(done->id, std::move(done->image), done->error);
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
}

void TextureCache::awaitDecoded() {
    if (!decoder_) return;
    while (std::optional<PictureDecoder::Result> done = decoder_->takeWaiting())
        receive(done->id, std::move(done->image), done->error);
}

void TextureCache::receive(uint64_t job, std::optional<Image> image, const std::string& error) {
    // A texture let go while in flight has left inFlight_: its picture goes with the result.
    if (const auto it = inFlight_.find(job); it != inFlight_.end()) {
        Texture* texture = it->second;
        inFlight_.erase(it);
        finishDecoding(*texture, std::move(image), error);
    }
}

void TextureCache::forget(Texture& texture) {
    std::erase_if(inFlight_, [&texture](const auto& entry) { return entry.second == &texture; });
}

RefPtr<Texture> TextureCache::load(const std::string& file, std::string& error) {
    error = "no file name";
    if (file.empty()) return nullptr;
    // Read and checked now, decoded when first drawn (or prepared ahead).
    ReadError readError;
    int width = 0, height = 0;
    std::optional<std::string> bytes = assets_.read(file, &readError);
    if (!bytes) {
        error = readError.reason;
        return nullptr;
    }
    if (!Image::checkPng(bytes->data(), bytes->size(), width, height, &error)) return nullptr;
    ahead_.push_back(file);
    return makeRef<Texture>(file, width, height, std::move(*bytes), pictureSource(), link_);
}

void TextureCache::report(const std::string& file, bool loaded, const std::string& error) {
    trace_.asset("picture", file, loaded);
    if (!loaded) log_.print(LogPriority::Warn, "engine", "cannot load picture '%s': %s", file.c_str(), error.c_str());
}

Texture* TextureCache::addImage(const std::string& file) {
    if (const auto it = cache_.find(file); it != cache_.end()) {
        // Loaded ahead: reported now, at its first use.
        if (const auto ahead = unreported_.find(file); ahead != unreported_.end()) {
            report(file, it->second != nullptr, ahead->second);
            unreported_.erase(ahead);
        }
        return it->second.get();
    }
    std::string error;
    RefPtr<Texture> texture = load(file, error);
    Texture* loaded = texture.get();
    cache_.emplace(file, std::move(texture));  // a null entry remembers the failure: logged once
    report(file, loaded != nullptr, error);
    return loaded;
}

Texture* TextureCache::preload(const std::string& file) {
    if (const auto it = cache_.find(file); it != cache_.end()) return it->second.get();
    std::string error;
    RefPtr<Texture> texture = load(file, error);
    Texture* loaded = texture.get();
    cache_.emplace(file, std::move(texture));
    unreported_.emplace(file, loaded ? std::string() : error);
    return loaded;
}

void TextureCache::prepareAhead(RenderDevice& device, double budgetSeconds) {
    if (ahead_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(budgetSeconds);
    const auto find = [this](const std::string& file) -> Texture* {
        const auto it = cache_.find(file);
        return it != cache_.end() ? it->second.get() : nullptr;
    };
    // Decoded and packed first, within the budget, so that a page takes its new pictures
    // together; then whatever is decoded goes up.
    for (const std::string& file : ahead_) {
        Texture* texture = find(file);
        if (texture == nullptr || texture->state_ != Texture::State::Waiting) continue;
        (void)texture->prepareToDraw();  // with the worker: handed to it
        if (!decoder_ && std::chrono::steady_clock::now() - start >= budget) break;
    }
    std::erase_if(ahead_, [&](const std::string& file) {
        Texture* texture = find(file);
        if (texture == nullptr) return true;  // let go meanwhile
        if (texture->state_ == Texture::State::Ready) (void)texture->deviceHandle(device);
        return !texture->waitsForDecoding();
    });
}

Texture* TextureCache::whiteTexture() {
    if (!white_) {
        Image image;
        image.width = image.height = 1;
        image.pixels = {255, 255, 255, 255};
        white_ = makeRef<Texture>("", std::move(image));
        pack(*white_);
    }
    return white_.get();
}

void TextureCache::decode(Texture& texture) {
    if (decoder_) {
        // The worker gets the bytes and gives back an Image; the texture waits for it here.
        const uint64_t id = nextJob_++;
        inFlight_.emplace(id, &texture);
        texture.state_ = Texture::State::Decoding;
        decoder_->submit(id, texture.bytes_);  // a copy: kept should the worker be stopped
        return;
    }
    std::string error;
    std::optional<Image> image = Image::decodePng(texture.bytes_.data(), texture.bytes_.size(), &error);
    finishDecoding(texture, std::move(image), error);
}

void TextureCache::finishDecoding(Texture& texture, std::optional<Image> image, const std::string& reason) {
    const std::string error = image ? "the picture is not the size its header gave" : reason;
    if (!texture.takeDecoded(std::move(image))) {
        // Its structure was sound but its pixel data is not: it draws nothing, said once.
        log_.print(LogPriority::Warn, "engine", "cannot load picture '%s': %s", texture.file().c_str(), error.c_str());
        return;
    }
    pack(texture);
}

PictureSource TextureCache::pictureSource() const {
    // The asset source outlives every texture that can still be drawn (it goes with the engine).
    AssetSource* assets = &assets_;
    return [assets](const std::string& file) -> std::optional<Image> {
        const std::optional<std::string> bytes = assets->read(file, nullptr);
        if (!bytes) return std::nullopt;
        return Image::decodePng(bytes->data(), bytes->size(), nullptr);
    };
}

void TextureCache::pack(Texture& texture) {
    if (!AtlasPage::takes(texture.image())) return;
    // A picture too large for a page keeps a texture of its own also when cut down to its
    // visible block (past which its texture repeats its edge); one of one colour is one pixel.
    const Size size = texture.size();
    if (!texture.oneColour() && (size.width > float(AtlasPage::kMaxPicture) || size.height > float(AtlasPage::kMaxPicture)))
        return;
    // The white pixel goes first, onto the first page, so solid colours batch with pictures.
    if (pages_.empty() && &texture != white_.get()) (void)whiteTexture();
    // A one-colour picture's page keeps its pixel: its file would decode to the whole picture.
    const std::string file = texture.oneColour() ? std::string() : texture.file();
    for (const RefPtr<AtlasPage>& page : pages_) {
        if (const auto spot = page->add(texture.image(), file)) {
            texture.placeIn(page, *spot);
            return;
        }
    }
    pages_.push_back(makeRef<AtlasPage>(pictureSource()));
    if (const auto spot = pages_.back()->add(texture.image(), file)) texture.placeIn(pages_.back(), *spot);
}

void TextureCache::releaseUnused() {
    std::erase_if(cache_, [](const auto& entry) { return entry.second && entry.second->referenceCount() == 1; });
    std::erase_if(unreported_, [this](const auto& entry) { return !cache_.count(entry.first); });
    std::erase_if(ahead_, [this](const std::string& file) { return !cache_.count(file); });
    unpackSparsePages();
    // The white pixel must not keep alive a page that holds nothing else (the list and the white
    // texture hold it): it is made anew, on the first page of the pictures drawn next.
    if (white_ && white_->referenceCount() == 1 && white_->atlasPage() && white_->atlasPage()->referenceCount() == 2)
        white_ = nullptr;
    std::erase_if(pages_, [](const RefPtr<AtlasPage>& page) { return page->referenceCount() == 1; });
}

void TextureCache::unpackSparsePages() {
    // A page two steps of rows or more taller than its pictures need goes; they are read again.
    std::vector<const AtlasPage*> sparse;
    for (const RefPtr<AtlasPage>& page : pages_) {
        if (page->height() - page->rowsNeeded() < 2 * AtlasPage::kMinHeight) continue;
        sparse.push_back(page.get());
        for (const auto& [file, texture] : cache_) {
            if (!texture || texture->atlasPage() != page.get()) continue;
            if (std::optional<std::string> bytes = assets_.read(file, nullptr)) {
                texture->unpack(std::move(*bytes));
                ahead_.push_back(file);
            }
        }
    }
    if (sparse.empty()) return;
    const auto isSparse = [&sparse](const AtlasPage* page) { return std::find(sparse.begin(), sparse.end(), page) != sparse.end(); };
    std::erase_if(pages_, [&](const RefPtr<AtlasPage>& page) { return isSparse(page.get()); });
    // The white pixel has no file to come from: it moves to another page now.
    if (white_ && isSparse(white_->atlasPage())) {
        white_->leavePage();
        pack(*white_);
    }
}

void TextureCache::releaseDeviceTextures() {
    for (auto& [file, texture] : cache_)
        if (texture) texture->releaseDeviceHandle();
    if (white_) white_->releaseDeviceHandle();
    for (const RefPtr<AtlasPage>& page : pages_) page->releaseDeviceHandle();
    // A device made afresh (a phone's surface made again) gets them all ahead too.
    ahead_.clear();
    for (const auto& [file, texture] : cache_)
        if (texture) ahead_.push_back(file);
    std::sort(ahead_.begin(), ahead_.end());
}

void TextureCache::clear() {
    cache_.clear();
    unreported_.clear();
    ahead_.clear();
    white_ = nullptr;
    pages_.clear();
}

}  // namespace gg
