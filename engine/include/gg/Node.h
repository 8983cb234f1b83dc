#pragma once
// The scene-graph node: transform, drawing order, children, actions and scheduled call-backs.

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gg/Action.h"
#include "gg/Math.h"
#include "gg/Ref.h"
#include "gg/StateWriter.h"

namespace gg {

class RenderQueue;

/// Identity of a scheduled member call-back: the raw bytes of the member-function pointer.
template <class T>
std::string memberKey(void (T::*fn)(float)) {
    std::string key(sizeof(fn), '\0');
    std::memcpy(key.data(), &fn, sizeof(fn));
    return key;
}

/// A node of the scene graph. Origin bottom-left; y grows upwards; angles in degrees clockwise.
/// Children are drawn after their parent when their drawing order is >= 0, before it otherwise;
/// a larger order draws on top, equal orders in the order added.
class Node : public Ref {
public:
    Node();
    ~Node() override;

    /// Second-phase initialisation; a subclass returning false makes gg::create() fail.
    virtual bool init() { return true; }
    /// The kind of node for scene dumps: "Node", "Scene", "Layer", "LayerColor", "Sprite", "Menu", "MenuItem", "Particles".
    [[nodiscard]] virtual const char* typeName() const { return "Node"; }

    /// Name for scene dumps (the game's field name).
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& name() const { return name_; }

    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    [[nodiscard]] Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    /// Uniform scale.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    /// The horizontal scale (the uniform scale when both are equal).
    [[nodiscard]] float scale() const { return scaleX_; }

    /// Rotation in degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    [[nodiscard]] float rotation() const { return rotation_; }

    /// Anchor in normalised content coordinates: the point that sits at position() and that
    /// scaling and rotation keep in place.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }

    void setContentSize(Size s) { contentSize_ = s; }
    [[nodiscard]] Size contentSize() const { return contentSize_; }

    /// Opacity 0..255 of this node's own drawing.
    void setOpacity(uint8_t o) { opacity_ = o; }
    [[nodiscard]] uint8_t opacity() const { return opacity_; }
    /// When on, this node's opacity also fades its children.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }

    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }

    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }

    /// Drawing order among siblings.
    [[nodiscard]] int localZOrder() const { return z_; }
    void setLocalZOrder(int z);

    /// Adds a child with drawing order z (0 by default); the parent takes ownership.
    void addChild(Node* child) { addChild(child, 0); }
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    /// Removes a child; cleanup stops its actions, call-backs and listeners.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    [[nodiscard]] Node* parent() const { return parent_; }
    /// Children sorted by drawing order, equal orders in the order added.
    [[nodiscard]] const std::vector<RefPtr<Node>>& children() const;
    [[nodiscard]] Node* childByTag(int tag) const;

    /// True while the node is part of the running scene.
    [[nodiscard]] bool isRunning() const { return running_; }

    /// Bounding box of the node's content in its parent's coordinates. A node of scale 0 keeps
    /// a zero-size box at its position.
    [[nodiscard]] Rect boundingBox() const;
    /// The same box in window (design) coordinates.
    [[nodiscard]] Rect worldBoundingBox() const;
    [[nodiscard]] Affine nodeToParentTransform() const;
    [[nodiscard]] Affine nodeToWorldTransform() const;
    [[nodiscard]] Affine worldToNodeTransform() const;
    /// Converts a window (design) point into this node's coordinates.
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    /// Converts a point of this node's coordinates into window (design) coordinates.
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;

    /// Starts an action on this node; returns it (owned by the action manager) or null.
    Action* runAction(ActionPtr action);
    /// Stops this node's actions only.
    void stopAllActions();
    /// Stops this node's actions that carry `tag` (Action::setTag), leaving the others running.
    void stopActionsByTag(int tag);
    /// Number of actions running on this node.
    [[nodiscard]] size_t numberOfRunningActions() const;

    /// Runs fn once after delay seconds (0: on the next frame). Scheduling a call-back that is
    /// already pending for this node leaves the pending one as it is.
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, fn](float dt) { (self->*fn)(dt); }, delay, memberKey(fn));
    }
    /// Runs fn every frame from the next one on, until unscheduled.
    template <class T>
    void schedule(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, 0.0f, memberKey(fn));
    }
    /// Cancels fn; safe anywhere, also from inside fn itself.
    template <class T>
    void unschedule(void (T::*fn)(float)) { unschedule(memberKey(fn)); }
    template <class T>
    [[nodiscard]] bool isScheduled(void (T::*fn)(float)) const { return isScheduled(memberKey(fn)); }

    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    /// interval 0: every frame.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    /// Called when the node becomes part of the running scene / leaves it.
    virtual void onEnter();
    virtual void onExit();
    /// Stops actions, call-backs and listeners of this node and its subtree.
    virtual void cleanup();

    /// Draws this node's own content (not its children) with the given world transform.
    virtual void draw(RenderQueue& queue, const Affine& world, uint8_t opacity);
    /// Draws the subtree in drawing order; skips invisible nodes.
    void visit(RenderQueue& queue, const Affine& parentWorld, uint8_t parentOpacity);

    /// For scene dumps: the file of the current picture, if the node shows one.
    [[nodiscard]] virtual const char* pictureFile() const { return nullptr; }
    /// For scene dumps: menus and buttons report whether they take taps.
    [[nodiscard]] virtual std::optional<bool> enabledState() const { return std::nullopt; }
    /// For scene dumps: screens and panels report their fields.
    virtual void describeState(StateWriter&) const {}
    /// True for nodes whose state() should appear in dumps.
    [[nodiscard]] virtual bool hasState() const { return false; }

    /// Position is the bottom-left corner instead of the anchor (layers and scenes).
    void setIgnoreAnchorForPosition(bool on) { ignoreAnchor_ = on; }

protected:
    /// Hook: this node was just added to a parent.
    virtual void addedToParent() {}

private:
    void sortChildren() const;

    std::string name_;
    Vec2 position_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 anchor_;
    Size contentSize_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int tag_ = -1;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
};

/// Creates a node: constructs it, runs init(); on success hands it to the autorelease pool
/// (released at the end of the frame unless something retains it) and returns it, otherwise
/// destroys it and returns null.
template <class T, class... Args>
T* create(Args&&... args);

/// Keeps r alive until the end of the current frame, then drops that reference.
void autorelease(Ref* r);

template <class T, class... Args>
T* create(Args&&... args) {
    T* p = new T(std::forward<Args>(args)...);
    p->retain();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    autorelease(p);
    p->release();  // the pool's reference remains
    return p;
}

}  // namespace gg
