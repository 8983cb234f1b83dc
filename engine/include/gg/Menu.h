#pragma once
// Image buttons and the menus that hold them. A menu takes its own taps: it claims and
// swallows a touch that begins on one of its visible, enabled buttons, and the button fires
// when the touch ends on it.

#include <functional>
#include <string>

#include "gg/Events.h"
#include "gg/Node.h"
#include "gg/Sprite.h"

namespace gg {

class MenuItem;

/// Call-back of a button; receives the button.
using MenuCallback = std::function<void(MenuItem* sender)>;

/// A button: normal and selected (pressed) pictures, a call-back. Anchored at its centre; its
/// size is that of its normal picture.
class MenuItem : public Node {
public:
    /// A button, or null when the normal picture cannot be loaded. A missing selected picture
    /// falls back to the normal one.
    static MenuItem* create(const std::string& normal, const std::string& selected, MenuCallback callback);

    MenuItem(Sprite* normal, Sprite* selected, MenuCallback callback);
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "MenuItem"; }

    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// Shows the pressed picture while held.
    void setSelected(bool on);
    [[nodiscard]] bool isSelected() const { return selected_; }
    /// Fires the call-back.
    void activate();
    /// New normal / selected pictures from asset files (the button keeps its size); false when
    /// the picture cannot be loaded.
    bool setNormalPicture(const std::string& file);
    bool setSelectedPicture(const std::string& file);
    [[nodiscard]] Sprite* normalImage() const { return normal_; }

    [[nodiscard]] const char* pictureFile() const override;
    [[nodiscard]] std::optional<bool> enabledState() const override { return enabled_; }

private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// Holds buttons; buttons stand at the menu's origin plus their own position.
class Menu : public Node {
public:
    /// A menu with the given buttons (null entries are skipped).
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* create(MenuItem* item) { return create({item}); }

    Menu();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Menu"; }

    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] std::optional<bool> enabledState() const override { return enabled_; }

    void onEnter() override;
    void cleanup() override;

private:
    /// The visible, enabled button under a window point, or null.
    MenuItem* itemAt(Vec2 world) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    ListenerId listener_ = 0;
    bool enabled_ = true;
    MenuItem* tracked_ = nullptr;
    bool tracking_ = false;
};

}  // namespace gg
