#pragma once
// The scaffold every screen is built on: window size and design scale, the set-up order, the
// banner polling and squeeze, touches taken into the layer's own plane, the input locks and the
// back key. Each screen adds its own nodes and hit tests through the hooks below; its row in the
// screen table says how it differs.

#include "app/Buttons.h"
#include "app/DesignFrame.h"
#include "app/ScreenTable.h"
#include "gg/Layer.h"
#include "gg/Menu.h"
#include "gg/PictureHold.h"

#include <string>
#include <vector>

namespace app {

/// Base of every screen layer (and of the language popup).
class ScreenLayer : public gg::Layer {
public:
    explicit ScreenLayer(ScreenKind kind);

    /// The set-up: layer, input switch, anchor (0.5, 1.0), window size and design scale,
    /// buildScreen(), polling, buildAfterPolling(), touch listener, key handling, buildLast().
    bool init() override;

    /// The banner polling: starts getscale_method every frame.
    void delay_5_second(float dt);
    /// Each frame: polls the host while scale_view is 1.0, else hands over to view_scale.
    void getscale_method(float dt);
    /// Each frame: squeezes the layer to (sx, sy * scale_view) once its vertical scale is 1.0.
    void view_scale(float dt);
    /// Ends the banner polling of this layer wherever it stands (waiting, polling or scaling),
    /// for a layer that stays on the stage out of sight.
    void stopBannerPolling();
    /// Switches the engine's event dispatcher on.
    void set_touch_enable(float dt);
    /// Enables the layer's key handling.
    void set_keypad_enable(float dt);
    /// The rewarded-video button: click, video, input off for 0.8 s.
    void VideoADS_clicked(gg::MenuItem* button);

    /// Takes the touch location into the layer's own plane and runs hitTests() there; true.
    bool onTouchBegan(gg::Touch* touch, gg::Event* event) override;
    void onTouchMoved(gg::Touch* touch, gg::Event* event) final;
    void onTouchEnded(gg::Touch* touch, gg::Event* event) final;
    /// The move handler; by default it only takes the location.
    virtual void onTouchesMoved(gg::Touch* touch, gg::Event* event);
    /// The end handler; by default it writes "x= %f  y = %f" with the location.
    virtual void onTouchesEnded(gg::Touch* touch, gg::Event* event);
    /// The back key (code 6) writes "You pressed back button" and runs the row's back action.
    void onKeyReleased(gg::KeyCode key, gg::Event* event) override;

    /// Leaving the stage: a pending input re-enable is handed over so the lock still ends.
    void cleanup() override;
    /// The app goes to the background while this screen runs (by default nothing happens).
    virtual void enteredBackground() {}

    [[nodiscard]] bool hasState() const override { return true; }
    /// Reports win_size, scale_x and scale_y; screens add their own fields after these.
    void describeState(gg::StateWriter& out) const override;

    /// The rewarded-video button of the activity screens: "video_ads_button.png", tag 1,
    /// pulsing over 0.8 s, its menu at `at` with drawing order 100; a tap runs VideoADS_clicked.
    ButtonInMenu addVideoButton(gg::Vec2 at);

    /// Pictures the screen may show later (a popup's, one it swaps in, a burst's), loaded while
    /// it is built so that they go to the device with its entry; held while the screen lives.
    [[nodiscard]] gg::PictureHold& heldAhead() { return heldAhead_; }

    /// The screen's row of the screen table.
    [[nodiscard]] const ScreenRow& row() const { return row_; }
    /// The design scale (scale_x, scale_y).
    [[nodiscard]] DesignScale designScale() const { return {scale_x, scale_y}; }
    /// Design point (x, y) of this screen's window.
    [[nodiscard]] gg::Vec2 designPoint(double x, double y) const { return app::designPoint(designScale(), x, y); }
    /// The mean design scale m = (sx + sy) / 2.
    [[nodiscard]] float meanScale() const { return designScale().mean(); }

protected:
    /// Set-up step: the screen's own nodes. False ends set-up (create() then gives null).
    virtual bool buildScreen() { return true; }
    /// Set-up step right after the polling is scheduled (panels, timers of the screen).
    virtual void buildAfterPolling() {}
    /// Set-up step after the touch and key wiring, just before set-up returns.
    virtual void buildLast() {}
    /// The screen's own hit tests of a touch begin, at the point in the layer's own plane (the
    /// coordinates of its children's boxes, squeezed or not).
    virtual void hitTests(gg::Vec2 point) { (void)point; }

    /// A sprite of `picture` named `name`, placed at `at` with the design scale (or its own
    /// scale) and added with drawing order z; null, and nothing added, when the picture is missing.
    gg::Sprite* addSprite(const char* picture, const char* name, gg::Vec2 at, int z = 0);
    gg::Sprite* addSprite(const char* picture, const char* name, gg::Vec2 at, float sx, float sy, int z = 0);
    /// Names, places with the design scale and adds a sprite made elsewhere; null stays null.
    gg::Sprite* addSprite(gg::Sprite* sprite, const char* name, gg::Vec2 at, int z = 0);

    using PulsingButton = ButtonInMenu;
    /// A button of `picture` with `tag`, scaled by the mean design scale and pulsing for ever
    /// between the absolute scales 0.9 and 1.0 (`pulse` seconds each way), in a menu of its own
    /// at `at` added with drawing order z. The button is named `name` and its menu `menuName`.
    PulsingButton addPulsingButton(const char* picture, const char* name, const char* menuName, int tag, gg::Vec2 at,
                                   int z, float pulse, gg::MenuCallback onTap);

    /// A point of the layer's plane in the coordinates of `child`, one of the layer's children.
    [[nodiscard]] static gg::Vec2 intoChild(const gg::Node* child, gg::Vec2 point);
    /// Runs the row's back action.
    void backAction();
    /// Keys of this screen's call-backs that end an input lock (set_touch_enable; screens with
    /// locks of their own add theirs).
    [[nodiscard]] virtual std::vector<std::string> inputUnlockKeys() const;

    gg::Size win_size;     ///< window size W x H read at set-up
    float scale_x = 0.0f;  ///< sx = W / 768
    float scale_y = 0.0f;  ///< sy = H / 1024

private:
    const ScreenRow& row_;
    gg::PictureHold heldAhead_;
};

/// Whether a node exists and its bounding box (in its parent's coordinates) holds the point.
[[nodiscard]] bool boxHolds(const gg::Node* node, gg::Vec2 point);

/// Replaces the running scene; a scene that could not be built leaves the running one.
void replaceScene(gg::Scene* scene);

}  // namespace app
