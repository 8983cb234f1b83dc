#pragma once
// The factory every screen class gets from the scaffold: Screen<T, Kind> gives T a static
// create() and createScene().

#include "app/ScreenLayer.h"
#include "gg/Layer.h"
#include "gg/Node.h"

namespace app {

/// CRTP base: class HelloWorld : public app::Screen<HelloWorld, app::ScreenKind::MainMenu>.
template <class T, ScreenKind Kind>
class Screen : public ScreenLayer {
public:
    Screen() : ScreenLayer(Kind) {}

    /// A new screen after its set-up, owned by the engine's reference counting; null when the
    /// set-up failed.
    [[nodiscard]] static T* create() { return gg::create<T>(); }

    /// A new scene holding a new screen (an empty scene when the screen could not be set up).
    [[nodiscard]] static gg::Scene* createScene() {
        gg::Scene* scene = gg::Scene::create();
        if (scene == nullptr) return nullptr;
        if (T* screen = create()) scene->addChild(screen);
        return scene;
    }
};

}  // namespace app
