/*
 * Shows a picture as one quad: the texture is looked up by file name in the engine's cache, and
 * draw passes the transformed corners to the render queue.
 */
#include "gg/Sprite.h"

#include "gg/Engine.h"

namespace gg {

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = Engine::get().textures().addImage(file);
    if (!texture) return nullptr;
    return gg::create<Sprite>(texture);
}

Sprite::Sprite(Texture* texture) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
}

// On failure the sprite keeps the picture it had.
bool Sprite::setTexture(const std::string& file) {
    Texture* texture = Engine::get().textures().addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) return;
    // A sprite that showed nothing takes the whole picture; one that showed a picture keeps
    // its size and its texture rectangle.
    if (!texture_) {
        const Size s = texture->size();
        rect_ = {0, 0, s.width, s.height};
        setContentSize(s);
    }
    texture_ = texture;
}

void Sprite::draw(RenderQueue& queue, const Affine& world, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    const Size cs = contentSize();
    // Counter-clockwise from the local origin, the order in which addQuad pairs corners with
    // texture coordinates.
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({cs.width, 0}), world.apply({cs.width, cs.height}),
                             world.apply({0, cs.height})};
    // Opacity scales colour and alpha alike: 128 gives {128, 128, 128, 128}, about half of each.
    queue.addQuad(texture_.get(), blend_, corners, rect_, {opacity, opacity, opacity, opacity});
}

const char* Sprite::pictureFile() const {
    if (!texture_ || texture_->file().empty()) return nullptr;
    return texture_->file().c_str();
}

}  // namespace gg
