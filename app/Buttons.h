#pragma once
// The one way every screen and panel makes its image buttons, and the indexed node names that
// scene dumps use for array fields (`button_menus[1]`, `lens_items[5]`).

#include <string>
#include <string_view>

#include "gg/Menu.h"
#include "gg/Node.h"

namespace app {

/// What one image button is made of.
struct ButtonSpec {
    const char* picture = nullptr;  ///< normal picture
    const char* pressed = nullptr;  ///< pressed picture; null: the normal one
    std::string name;               ///< node name in scene dumps
    int tag = -1;                   ///< tells apart buttons that share a call-back
    float scale_x = 1.0f;           ///< scale, per axis
    float scale_y = 1.0f;
};

/// A spec with a uniform scale.
[[nodiscard]] inline ButtonSpec button(const char* picture, std::string name, int tag, float scale) {
    return ButtonSpec{picture, nullptr, std::move(name), tag, scale, scale};
}

/// A button and the menu of its own that holds it (either may be null).
struct ButtonInMenu {
    gg::MenuItem* button = nullptr;
    gg::Menu* menu = nullptr;
};

/// An image button named, tagged and scaled as `spec` says; null when a picture is missing.
[[nodiscard]] gg::MenuItem* makeButton(const ButtonSpec& spec, gg::MenuCallback onTap);

/// A button made as makeButton() does, in a menu of its own named `menuName` (a menu is made
/// even when the button is missing, as an empty one).
[[nodiscard]] ButtonInMenu makeButtonInMenu(const ButtonSpec& spec, std::string menuName, gg::MenuCallback onTap);

/// Pulses a node for ever: scale to `first`, then to `second`, `half` seconds each (null-safe).
void pulseForever(gg::Node* node, float half, float first, float second);

/// The dump name of entry i of an array field: "field[i]".
[[nodiscard]] std::string indexedName(std::string_view field, int i);

}  // namespace app
