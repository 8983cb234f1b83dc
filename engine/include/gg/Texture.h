#pragma once
// Textures and the one texture cache every picture load goes through.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "gg/Image.h"
#include "gg/Math.h"
#include "gg/Ref.h"

namespace gg {

class RenderDevice;

/// A picture that nodes draw. Holds its decoded image and, once drawn, a device texture.
class Texture : public Ref {
public:
    Texture(std::string file, Image image);
    ~Texture() override;

    /// The asset file it was loaded from ("" for built-in textures).
    [[nodiscard]] const std::string& file() const { return file_; }
    /// Size in pixels.
    [[nodiscard]] Size size() const { return {float(image_.width), float(image_.height)}; }
    [[nodiscard]] const Image& image() const { return image_; }
    /// The device texture, uploaded on first use with this device.
    [[nodiscard]] uint32_t deviceHandle(RenderDevice& device);
    /// Forgets the device texture (the device is going away).
    void releaseDeviceHandle();

private:
    std::string file_;
    Image image_;
    RenderDevice* device_ = nullptr;
    uint32_t handle_ = 0;
};

/// Loads pictures by asset file name, once each. A missing or broken picture gives null and
/// is logged once.
class TextureCache {
public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of an asset file, or null.
    [[nodiscard]] Texture* addImage(const std::string& file);
    /// A 1x1 opaque white texture for solid colours.
    [[nodiscard]] Texture* whiteTexture();
    /// Drops every device texture (before the render device is destroyed).
    void releaseDeviceTextures();
    /// Drops all cached pictures.
    void clear();
    [[nodiscard]] const std::string& assetDir() const { return assetDir_; }

private:
    std::string assetDir_;
    std::unordered_map<std::string, RefPtr<Texture>> cache_;  // null entries remember failures
    RefPtr<Texture> white_;
};

}  // namespace gg
