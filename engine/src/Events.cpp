/*
 * Delivers touches and key events to listeners attached to the nodes of a scene. All listeners sit
 * in one list in the order they were added; for the start of a touch and for keys, the scene's
 * nodes are numbered in drawing order and the topmost node's listeners are asked first. The start
 * of a touch decides which listeners claim it, and its later phases go to those ids only. While a
 * dispatch runs, removal just marks an entry; the outermost dispatch erases the marked ones as it
 * ends.
 */
#include "gg/Events.h"

#include <algorithm>
#include <unordered_map>

#include "gg/Node.h"
#include "gg/Trace.h"

namespace gg {

const char* touchPhaseWord(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "down";
        case TouchPhase::Moved: return "move";
        case TouchPhase::Ended: return "up";
        case TouchPhase::Cancelled: return "cancel";
    }
    return "?";
}

struct EventDispatcher::Entry {
    ListenerId id;
    const Node* node;
    bool touch;
    TouchListener touchListener;
    KeyListener keyListener;
    bool removed = false;
};

namespace {
// Numbers the nodes of the tree in drawing order (children below, the node, children on top);
// listeners of invisible nodes still count: their handlers decide.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    const auto kids = node->children();
    size_t i = 0;
    // The split relies on children() giving negative z orders first. With children at -1, 0 and 2
    // and no deeper nodes, the child at -1 gets number 0, the node 1, and the others 2 and 3.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberInDrawingOrder(kids[i].get(), order);
    order.emplace(node, order.size());
    for (; i < kids.size(); ++i) numberInDrawingOrder(kids[i].get(), order);
}
}  // namespace

EventDispatcher::EventDispatcher(Trace& trace) : trace_(trace) {}

EventDispatcher::~EventDispatcher() {
    // The list is emptied before the listeners are destroyed, so a destructor run by a captured
    // object that calls removeListener() walks an empty list.
    auto entries = std::move(entries_);
    entries_.clear();
}

ListenerId EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    const ListenerId id = nextId_++;
    // Each entry has its own allocation, so the pointers a running dispatch holds stay valid when
    // a handler adds a listener and the list grows.
    entries_.push_back(std::unique_ptr<Entry>(new Entry{id, node, true, std::move(listener), {}}));
    return id;
}

ListenerId EventDispatcher::addKeyListener(Node* node, KeyListener listener) {
    const ListenerId id = nextId_++;
    entries_.push_back(std::unique_ptr<Entry>(new Entry{id, node, false, {}, std::move(listener)}));
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& e : entries_)
        if (e->id == id) e->removed = true;
    // Inside a dispatch the entry may be the one whose handler is running, so erasing it here
    // would destroy that function during its own call.
    if (depth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void EventDispatcher::removeListenersFor(const Node* node) {
    for (auto& e : entries_)
        if (e->node == node) e->removed = true;
    if (depth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void EventDispatcher::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    trace_.emit(TraceEvent{"input", {}}.add("enabled", on));
}

// The result holds bare pointers into entries_, so callers raise depth_ first. A listener added by
// a handler is not in the list already being walked.
std::vector<EventDispatcher::Entry*> EventDispatcher::listenersInOrder(bool touch) {
    std::vector<Entry*> result;
    if (!scene_) return result;
    std::unordered_map<const Node*, size_t> order;
    numberInDrawingOrder(scene_, order);
    std::vector<std::pair<size_t, Entry*>> found;
    for (auto& e : entries_) {
        if (e->removed || e->touch != touch || !e->node || !e->node->isRunning()) continue;
        auto it = order.find(e->node);
        // A running node outside the current scene's tree has no number and gets nothing.
        if (it != order.end()) found.emplace_back(it->second, e.get());
    }
    // Topmost node first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    result.reserve(found.size());
    for (auto& [index, e] : found) result.push_back(e);
    return result;
}

// Returns true when at least one handler was called, whether or not it claimed the touch.
bool EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 point) {
    if (!enabled_) return false;
    ++depth_;  // entries are only marked while handlers run, never freed
    bool delivered = false;
    Event event;
    if (phase == TouchPhase::Began || !touch_) {
        // Assigning in place keeps the address, so a Touch pointer from an earlier phase stays
        // valid.
        if (touch_)
            *touch_ = Touch(0, point);  // the one finger keeps its object
        else
            touch_ = std::make_unique<Touch>(0, point);
    } else {
        touch_->moveTo(point);
    }
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        for (Entry* e : listenersInOrder(true)) {
            // Checked again here, because a handler earlier in this loop may have removed this
            // listener.
            if (e->removed || !e->touchListener.began) continue;
            delivered = true;
            const bool claims = e->touchListener.began(touch_.get(), &event);
            // A listener that removed itself in its own handler gets no claim, and its swallow
            // flag then has no effect.
            if (claims && !e->removed) {
                claimed_.push_back(e->id);
                if (e->touchListener.swallow) break;
            }
            if (event.isStopped()) break;
        }
    } else {
        // Walks a copy, since a handler that dispatches another touch changes claimed_.
        const std::vector<ListenerId> claimers = claimed_;
        for (ListenerId id : claimers) {
            // Claims are kept as ids because the entry may have been erased since the touch began.
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
            if (it == entries_.end()) continue;
            Entry* e = it->get();
            if (e->removed || !e->node || !e->node->isRunning()) continue;
            const auto& handler = phase == TouchPhase::Moved   ? e->touchListener.moved
                                  : phase == TouchPhase::Ended ? e->touchListener.ended
                                                               : e->touchListener.cancelled;
            if (!handler) continue;
            delivered = true;
            handler(touch_.get(), &event);
            if (event.isStopped()) break;
        }
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) claimed_.clear();
    }
    if (--depth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
    return delivered;
}

bool EventDispatcher::dispatchKey(KeyCode key, bool released) {
    if (!enabled_) return false;
    ++depth_;
    bool delivered = false;
    Event event;
    // Keys have no claims: each press or release is ordered anew and goes on down until a handler
    // stops the event.
    for (Entry* e : listenersInOrder(false)) {
        if (e->removed) continue;
        const auto& handler = released ? e->keyListener.released : e->keyListener.pressed;
        if (!handler) continue;
        delivered = true;
        handler(key, &event);
        if (event.isStopped()) break;
    }
    if (--depth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
    return delivered;
}

}  // namespace gg
