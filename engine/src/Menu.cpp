/*
 * Makes picture buttons and a node that turns touches into button presses. A menu registers one
 * touch listener when it enters the scene; touchBegan() picks the topmost button under the finger,
 * touchMoved() shifts the highlight as the finger slides, and touchEnded() fires the button if the
 * finger lifts over it. The pressed button sits in tracked_ as a bare pointer, so holds() checks
 * it before use, while tracking_ tells whether a touch is under way.
 */
#include "gg/Menu.h"

#include <algorithm>

#include "gg/Engine.h"

namespace gg {

namespace {
// Whether p is still one of the menu's buttons; compares addresses only, so a button that
// was removed (and perhaps freed) while tracked is never touched.
bool holds(const Menu& menu, const MenuItem* p) {
    if (!p) return false;
    const auto& kids = menu.children();
    return std::any_of(kids.begin(), kids.end(), [p](const RefPtr<Node>& c) { return c.get() == p; });
}
}  // namespace

// ---- MenuItem ----

MenuItem* MenuItem::create(const std::string& normal, const std::string& selected, MenuCallback callback) {
    Sprite* n = Sprite::create(normal);
    if (!n) return nullptr;
    Sprite* s = Sprite::create(selected);
    // The normal picture is loaded a second time because a node has only one parent, so one sprite
    // cannot play both parts.
    if (!s) s = Sprite::create(normal);
    return gg::create<MenuItem>(n, s, std::move(callback));
}

MenuItem::MenuItem(Sprite* normal, Sprite* selected, MenuCallback callback)
    : normal_(normal), selectedImage_(selected), callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
}

bool MenuItem::init() {
    if (!normal_) return false;
    for (Sprite* s : {normal_, selectedImage_}) {
        if (!s) continue;
        // Anchored at its lower-left corner, the picture fills the button's content box, which is
        // the area itemAt() tests.
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        addChild(s);
    }
    if (selectedImage_) selectedImage_->setVisible(false);
    setContentSize(normal_->contentSize());
    return true;
}

void MenuItem::setSelected(bool on) {
    selected_ = on;
    if (!selectedImage_) return;
    selectedImage_->setVisible(on);
    normal_->setVisible(!on);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);         // the call-back may remove the button
    MenuCallback callback = callback_;   // ... or replace its own call-back
    callback(this);
}

bool MenuItem::setNormalPicture(const std::string& file) { return normal_->setTexture(file); }

bool MenuItem::setSelectedPicture(const std::string& file) {
    return selectedImage_ ? selectedImage_->setTexture(file) : false;
}

const char* MenuItem::pictureFile() const {
    if (selected_ && selectedImage_) return selectedImage_->pictureFile();
    return normal_->pictureFile();
}

// ---- Menu ----

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = gg::create<Menu>();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu::Menu() { setCascadeOpacity(true); }

bool Menu::init() { return true; }

void Menu::onEnter() {
    Node::onEnter();
    // Leaving the scene without cleanup keeps the listener, so entering again must not add a
    // second one.
    if (listener_) return;
    TouchListener l;
    l.began = [this](Touch* t, Event*) { return touchBegan(t); };
    l.moved = [this](Touch* t, Event*) { touchMoved(t); };
    l.ended = [this](Touch* t, Event*) { touchEnded(t); };
    l.cancelled = [this](Touch*, Event*) { touchCancelled(); };
    l.swallow = true;
    listener_ = Engine::get().events().addTouchListener(this, std::move(l));
}

void Menu::cleanup() {
    Node::cleanup();  // removes the listener
    listener_ = 0;
    if (holds(*this, tracked_)) tracked_->setSelected(false);
    tracked_ = nullptr;
    tracking_ = false;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // A button's bounding box is in the menu's own space, so the touch has to be brought there
    // first.
    const Vec2 local = convertToNodeSpace(world);
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {  // topmost first
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!enabled_) return false;
    // A hidden ancestor hides the menu while the menu's own flag still says visible, so the whole
    // chain is checked.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    tracked_ = item;
    tracking_ = true;
    item->setSelected(true);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    if (!holds(*this, tracked_)) tracked_ = nullptr;  // removed meanwhile
    MenuItem* item = itemAt(touch->location());
    if (item == tracked_) return;
    if (tracked_) tracked_->setSelected(false);
    // Off every button item is null: nothing stays lit, but tracking goes on, so sliding back
    // lights a button again.
    tracked_ = item;
    if (item) item->setSelected(true);
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    // The touch state is reset before activate() runs, since the call-back may change the menu.
    tracking_ = false;
    MenuItem* item = holds(*this, tracked_) ? tracked_ : nullptr;
    tracked_ = nullptr;
    if (!item) return;
    item->setSelected(false);
    // The button is looked up again, so one that was hidden or disabled during the touch does not
    // fire.
    if (itemAt(touch->location()) == item) item->activate();
}

void Menu::touchCancelled() {
    if (tracking_ && holds(*this, tracked_)) tracked_->setSelected(false);
    tracking_ = false;
    tracked_ = nullptr;
}

}  // namespace gg
