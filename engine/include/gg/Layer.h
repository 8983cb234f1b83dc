#pragma once
// Full-window layers: the base of every screen, and a solid-colour variant.

#include "gg/Events.h"
#include "gg/Node.h"

namespace gg {

/// A node that spans the window. Its position is its bottom-left corner; its anchor is the
/// centre of its scaling and rotation. It can take one-by-one touches and key releases through
/// its virtual handlers.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Layer"; }

    /// Registers (or removes) a one-by-one touch listener bound to this layer that calls
    /// onTouchBegan / onTouchMoved / onTouchEnded / onTouchCancelled.
    void setTouchEnabled(bool on);
    [[nodiscard]] bool isTouchEnabled() const { return touchListener_ != 0; }
    /// Registers (or removes) a key listener bound to this layer that calls onKeyReleased.
    /// Enabling twice keeps one listener.
    void setKeypadEnabled(bool on);
    [[nodiscard]] bool isKeypadEnabled() const { return keyListener_ != 0; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    void cleanup() override;

private:
    ListenerId touchListener_ = 0;
    ListenerId keyListener_ = 0;
};

/// A layer filled with one colour (alpha included) over a given size.
class LayerColor : public Layer {
public:
    /// A layer of colour c, width w and height h.
    static LayerColor* create(Color4B c, float w, float h);
    /// A layer of colour c over the window.
    static LayerColor* create(Color4B c);

    LayerColor(Color4B c, float w, float h);
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "LayerColor"; }
    void setColor(Color4B c) { color_ = c; }
    [[nodiscard]] Color4B color() const { return color_; }
    void draw(RenderQueue& queue, const Affine& world, uint8_t opacity) override;

private:
    Color4B color_;
    Size size_;
};

/// The root of a screen: a node that spans the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Scene"; }
};

}  // namespace gg
