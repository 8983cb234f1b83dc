#include "gg/Texture.h"

#include "gg/Engine.h"
#include "gg/Log.h"
#include "gg/Render.h"
#include "gg/Trace.h"

namespace gg {

Texture::Texture(std::string file, Image image) : file_(std::move(file)), image_(std::move(image)) {}

Texture::~Texture() {
    if (device_ && handle_) device_->destroyTexture(handle_);
}

uint32_t Texture::deviceHandle(RenderDevice& device) {
    if (device_ != &device || handle_ == 0) {
        // A texture of another device is forgotten, not destroyed: that device may be gone.
        device_ = &device;
        handle_ = device.createTexture(image_);
    }
    return handle_;
}

void Texture::releaseDeviceHandle() {
    device_ = nullptr;
    handle_ = 0;
}

TextureCache::TextureCache(std::string assetDir) : assetDir_(std::move(assetDir)) {}

TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& file) {
    if (const auto it = cache_.find(file); it != cache_.end()) return it->second.get();
    std::string error = "no file name";
    std::optional<Image> image;
    if (!file.empty()) image = Image::loadPng(assetDir_ + "/" + file, &error);
    RefPtr<Texture> texture;
    if (image) texture = makeRef<Texture>(file, std::move(*image));
    cache_.emplace(file, texture);  // a null entry remembers the failure: logged once
    if (Engine::exists()) {
        Engine& engine = Engine::get();
        engine.trace().asset("picture", file, texture.get() != nullptr);
        if (!texture)
            engine.log().print(LogPriority::Warn, "engine", "cannot load picture '%s': %s", file.c_str(), error.c_str());
    }
    return texture.get();
}

Texture* TextureCache::whiteTexture() {
    if (!white_) {
        Image image;
        image.width = image.height = 1;
        image.pixels = {255, 255, 255, 255};
        white_ = makeRef<Texture>("", std::move(image));
    }
    return white_.get();
}

void TextureCache::releaseDeviceTextures() {
    for (auto& [file, texture] : cache_)
        if (texture) texture->releaseDeviceHandle();
    if (white_) white_->releaseDeviceHandle();
}

void TextureCache::clear() { cache_.clear(); }

}  // namespace gg
