/*
 * Keeps a tree in which a parent owns its children by counted references and a child points back
 * with a bare pointer. Adding a child to a running node calls onEnter(), which resumes timers and
 * actions down the subtree; removing it calls onExit(), which pauses them, and on request
 * cleanup(), which drops them along with the listeners. Children are sorted lazily: changes set
 * childrenDirty_ and children() sorts when next asked. visit() passes the world transform and
 * opacity down the tree and draws in that order.
 */
#include "gg/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gg/Engine.h"

namespace gg {

namespace {
// Arrival numbers order children of equal drawing order; they only need to grow.
uint64_t nextArrival = 0;

bool isAncestorOrSelf(const Node* candidate, const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (n == candidate) return true;
    return false;
}
}  // namespace

void autorelease(Ref* r) { Engine::get().director().autorelease(r); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another reference, so its back pointer must not be
    // left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    if (Engine::exists()) {
        Engine& e = Engine::get();
        e.scheduler().unscheduleAll(this);
        e.actions().removeAllFor(this);
        e.events().removeListenersFor(this);
    }
}

void Node::setLocalZOrder(int z) {
    // The arrival number stays as it is, so among siblings of equal z the node still ranks by when
    // it was added.
    z_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child, int z) {
    if (!child || isAncestorOrSelf(child, this)) return;  // a cycle would never be freed
    // The old parent may hold the only counted reference, so this one carries the child across the
    // move.
    RefPtr<Node> keep(child);
    // Moving passes false for cleanup, so the child's timers, actions and listeners survive the
    // change of parent.
    if (child->parent_) child->parent_->removeChild(child, false);
    child->z_ = z;
    child->arrival_ = ++nextArrival;
    child->parent_ = this;
    children_.push_back(keep);
    childrenDirty_ = true;
    child->addedToParent();
    // addedToParent() may itself have moved or removed the child, hence the second look at its
    // parent.
    if (running_ && child->parent_ == this) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;
    children_.erase(it);
    // The child leaves and cleans up while parent_ is still set, so its hooks can still reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Released at the end of the frame, so a call-back of the removed node can return safely.
    if (Engine::exists()) autorelease(child);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is taken out first, so hooks that add or remove children cannot disturb this loop.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& child : kids) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        if (Engine::exists()) autorelease(child.get());
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers differ, so no two children compare equal and the unstable std::sort still
    // gives a fixed order.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Affine Node::nodeToParentTransform() const {
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const double rad = double(rotation_) * std::numbers::pi / 180.0;
    const auto c = float(std::cos(rad)), s = float(std::sin(rad));
    // Clockwise in a y-up frame: x' = x cos + y sin, y' = -x sin + y cos.
    Affine m{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0, 0};
    // The pivot is where the anchor point lands in the parent. Normally that is position_ itself;
    // with ignoreAnchor_, position_ is the lower-left corner of the unscaled, unturned box, but
    // scaling and turning still happen about the anchor. For a 100x50 node anchored at its middle,
    // placed at (200, 100) with scale 2, ap is (50, 25) and the shift is (200 - 100, 100 - 50) =
    // (100, 50), so the middle maps to (200, 100).
    const Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    m.tx = pivot.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pivot.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each parent multiplies from the left, so a point passes through this node's transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    // On a node that is not running the last argument is true, and onEnter() resumes the target
    // later.
    return Engine::get().actions().add(std::move(action), this, !running_);
}

void Node::stopAllActions() { Engine::get().actions().removeAllFor(this); }

void Node::stopActionsByTag(int tag) { Engine::get().actions().removeTaggedFor(this, tag); }

size_t Node::numberOfRunningActions() const { return Engine::get().actions().countFor(this); }

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Engine::get().scheduler().scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Engine::get().scheduler().schedule(this, key, std::move(fn), interval, !running_);
}

void Node::unschedule(const std::string& key) { Engine::get().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Engine::get().scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Engine::get().scheduler().unscheduleAll(this); }

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by
    // addChild() itself; the copied list below does not hold it.
    running_ = true;
    Engine& e = Engine::get();
    e.scheduler().resumeTarget(this);
    e.actions().resumeTarget(this);
    auto kids = children();  // a child's onEnter may change the tree
    for (auto& child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    Engine& e = Engine::get();
    e.scheduler().pauseTarget(this);
    e.actions().pauseTarget(this);
    running_ = false;
    auto kids = children();
    for (auto& child : kids)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    Engine& e = Engine::get();
    e.actions().removeAllFor(this);
    e.scheduler().unscheduleAll(this);
    e.events().removeListenersFor(this);
    auto kids = children();
    for (auto& child : kids) child->cleanup();
}

void Node::draw(RenderQueue&, const Affine&, uint8_t) {}

void Node::visit(RenderQueue& queue, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParentTransform();
    // Adding 127 rounds the product to the nearest step: 128 under 128 gives (16384 + 127) / 255 =
    // 64, and 255 under 255 stays 255.
    const auto shown = uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
    // Without cascading, the children start again from full opacity, so the fading of nodes
    // further up does not reach them either.
    const uint8_t forChildren = cascadeOpacity_ ? shown : 255;
    const auto kids = children();  // drawing code may change the tree
    size_t i = 0;
    // The copy is sorted by z, so one index splits it: negative children are drawn behind this
    // node, the rest in front.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(queue, world, forChildren);
    draw(queue, world, shown);
    for (; i < kids.size(); ++i) kids[i]->visit(queue, world, forChildren);
}

}  // namespace gg
