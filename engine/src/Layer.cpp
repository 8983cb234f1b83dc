/*
 * Provides window-sized layers and scenes, and a layer that draws one coloured rectangle. A layer
 * turns touch and key input on by registering lambdas that forward to its virtual handlers, and
 * keeps the listener ids to remove them later. An id of 0 means not registered, so enabling or
 * disabling twice does nothing.
 */
#include "gg/Layer.h"

#include "gg/Engine.h"
#include "gg/Render.h"
#include "gg/Texture.h"

namespace gg {

namespace {
// Layers and scenes span the window, are placed by their bottom-left corner and scale and
// rotate about their centre.
void spanWindow(Node& node) {
    node.setAnchorPoint({0.5f, 0.5f});
    node.setIgnoreAnchorForPosition(true);
    node.setContentSize(Engine::get().director().winSize());
}
}  // namespace

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
}

Layer::~Layer() = default;  // ~Node removes the listeners

bool Layer::init() {
    spanWindow(*this);
    return true;
}

void Layer::setTouchEnabled(bool on) {
    EventDispatcher& events = Engine::get().events();
    if (on && !touchListener_) {
        TouchListener l;
        l.began = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l.moved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l.ended = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l.cancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        // Even when onTouchBegan() claims the touch, listeners further down are still asked.
        l.swallow = false;
        touchListener_ = events.addTouchListener(this, std::move(l));
    } else if (!on && touchListener_) {
        events.removeListener(touchListener_);
        touchListener_ = 0;
    }
}

void Layer::setKeypadEnabled(bool on) {
    EventDispatcher& events = Engine::get().events();
    if (on && !keyListener_) {
        KeyListener l;
        // Only the release handler is set, so the dispatcher skips this listener on key presses.
        l.released = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
        keyListener_ = events.addKeyListener(this, std::move(l));
    } else if (!on && keyListener_) {
        events.removeListener(keyListener_);
        keyListener_ = 0;
    }
}

// Returning false claims nothing, so a layer must override this and return true to receive the
// later phases.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::cleanup() {
    Node::cleanup();  // removes this layer's listeners
    // The ids are forgotten too; otherwise enabling input after a cleanup would look already done
    // and register nothing.
    touchListener_ = 0;
    keyListener_ = 0;
}

LayerColor* LayerColor::create(Color4B c, float w, float h) { return gg::create<LayerColor>(c, w, h); }

LayerColor* LayerColor::create(Color4B c) {
    const Size s = Engine::get().director().winSize();
    return gg::create<LayerColor>(c, s.width, s.height);
}

LayerColor::LayerColor(Color4B c, float w, float h) : color_(c), size_{w, h} {}

bool LayerColor::init() {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which sets the content size to the window's.
    setContentSize(size_);
    return true;
}

void LayerColor::draw(RenderQueue& queue, const Affine& world, uint8_t opacity) {
    // The colour's alpha is scaled by the node's opacity, rounded to nearest: 128 with opacity 128
    // gives 16511 / 255 = 64.
    const unsigned a = (unsigned(color_.a) * opacity + 127) / 255;
    if (a == 0) return;
    Texture* white = Engine::get().textures().whiteTexture();
    const Size cs = contentSize();
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({cs.width, 0}), world.apply({cs.width, cs.height}),
                             world.apply({0, cs.height})};
    // The colours are multiplied by the combined alpha, not the colour's own, so fading dims them
    // in step: with a at 64, a channel of 255 becomes 64.
    auto premultiply = [a](uint8_t v) { return uint8_t((unsigned(v) * a + 127) / 255); };
    queue.addQuad(white, BlendMode::Alpha, corners, {0, 0, 1, 1},
                  {premultiply(color_.r), premultiply(color_.g), premultiply(color_.b), uint8_t(a)});
}

Scene* Scene::create() { return gg::create<Scene>(); }

bool Scene::init() {
    spanWindow(*this);
    return true;
}

}  // namespace gg
