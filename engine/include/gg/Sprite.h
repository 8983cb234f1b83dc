#pragma once
// A node that shows a picture.

#include <string>

#include "gg/Node.h"
#include "gg/Render.h"
#include "gg/Texture.h"

namespace gg {

/// Shows a picture (or a part of it), centred on its position by default.
class Sprite : public Node {
public:
    /// A sprite of the asset picture, or null when it is missing or broken.
    static Sprite* create(const std::string& file);

    Sprite() = default;
    explicit Sprite(Texture* texture);
    [[nodiscard]] const char* typeName() const override { return "Sprite"; }

    /// Shows another picture through the texture cache. The sprite keeps its size and its
    /// texture rectangle; a picture that cannot be loaded leaves the sprite as it was.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* texture() const { return texture_.get(); }
    /// The part of the texture shown, in pixels from the top-left corner.
    void setTextureRect(Rect r) { rect_ = r; }
    [[nodiscard]] Rect textureRect() const { return rect_; }
    void setBlend(BlendMode b) { blend_ = b; }

    void draw(RenderQueue& queue, const Affine& world, uint8_t opacity) override;
    [[nodiscard]] const char* pictureFile() const override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace gg
