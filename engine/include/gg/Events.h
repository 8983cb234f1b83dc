#pragma once
// Touch and key input: the event types and the dispatcher that delivers them to listeners
// bound to nodes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gg/Math.h"

namespace gg {

class Node;
class Trace;

/// Key codes the game sees. The back key (Android back, Escape, Backspace) is 6.
enum class KeyCode : int {
    None = 0,
    Back = 6,
};

/// One finger on the screen. Locations are in design points, origin bottom-left.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] Vec2 location() const { return location_; }
    [[nodiscard]] Vec2 previousLocation() const { return previous_; }
    [[nodiscard]] Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

/// The event being dispatched; a listener may stop it reaching further listeners.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    [[nodiscard]] bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };

/// The word traces use for a touch phase: "down", "move", "up", "cancel".
[[nodiscard]] const char* touchPhaseWord(TouchPhase phase);

using ListenerId = uint64_t;

/// A one-by-one touch listener. A begin handler that returns true claims the touch: the
/// listener then receives that touch's moves and end. A swallowing listener that claims a
/// touch keeps it from every listener below.
struct TouchListener {
    std::function<bool(Touch*, Event*)> began;
    std::function<void(Touch*, Event*)> moved;
    std::function<void(Touch*, Event*)> ended;
    std::function<void(Touch*, Event*)> cancelled;
    bool swallow = false;
};

/// A key listener.
struct KeyListener {
    std::function<void(KeyCode, Event*)> pressed;
    std::function<void(KeyCode, Event*)> released;
};

/// Delivers touches and keys to listeners bound to nodes of the running scene, topmost node
/// first (the reverse of drawing order). Listeners may be added and removed during dispatch.
class EventDispatcher {
public:
    /// A dispatcher reporting when input is switched on or off to trace.
    explicit EventDispatcher(Trace& trace);
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addTouchListener(Node* node, TouchListener listener);
    ListenerId addKeyListener(Node* node, KeyListener listener);
    void removeListener(ListenerId id);
    /// Removes every listener bound to the node.
    void removeListenersFor(const Node* node);

    /// The global switch: while off, no touch or key reaches anyone.
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// Delivers one phase of the single finger at a design point; true when a listener got it.
    bool dispatchTouch(TouchPhase phase, Vec2 point);
    /// Delivers a key press or release; true when a listener got it.
    bool dispatchKey(KeyCode key, bool released);

    /// The running scene whose nodes are searched for listeners.
    void setScene(Node* scene) { scene_ = scene; }

private:
    struct Entry;
    std::vector<Entry*> listenersInOrder(bool touch);

    Trace& trace_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<ListenerId> claimed_;
    std::unique_ptr<Touch> touch_;
    Node* scene_ = nullptr;
    ListenerId nextId_ = 1;
    bool enabled_ = true;
    int depth_ = 0;
};

}  // namespace gg
