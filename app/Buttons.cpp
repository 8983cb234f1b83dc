/*
 * Builds image buttons from a spec, wraps them in menus, and supplies the pulse action and indexed
 * names. makeButtonInMenu passes the result of makeButton on even when it is null, so callers must
 * check the button and the menu separately.
 */
#include "app/Buttons.h"

#include "gg/Actions.h"

namespace app {

gg::MenuItem* makeButton(const ButtonSpec& spec, gg::MenuCallback onTap) {
    if (spec.picture == nullptr) return nullptr;
    // With no pressed picture the normal one serves both states.
    const char* pressed = spec.pressed != nullptr ? spec.pressed : spec.picture;
    gg::MenuItem* button = gg::MenuItem::create(spec.picture, pressed, std::move(onTap));
    if (button == nullptr) return nullptr;
    button->setName(spec.name);
    button->setTag(spec.tag);
    button->setScale(spec.scale_x, spec.scale_y);
    return button;
}

ButtonInMenu makeButtonInMenu(const ButtonSpec& spec, std::string menuName, gg::MenuCallback onTap) {
    ButtonInMenu made;
    made.button = makeButton(spec, std::move(onTap));
    made.menu = gg::Menu::create(made.button);
    if (made.menu != nullptr) made.menu->setName(std::move(menuName));
    return made;
}

void pulseForever(gg::Node* node, float half, float first, float second) {
    using namespace gg::act;
    // One full pulse takes twice `half`: 0.8 gives a cycle of 1.6 s.
    if (node != nullptr) node->runAction(repeatForever(sequence(scaleTo(half, first), scaleTo(half, second))));
}

std::string indexedName(std::string_view field, int i) {
    std::string name(field);
    name += '[';
    name += std::to_string(i);
    name += ']';
    return name;
}

}  // namespace app
