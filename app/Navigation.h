#pragma once
// Changing screens by kind. Screens never include one another to get somewhere: they ask for a
// kind here. The one file that knows every screen class is screens/Navigation.cpp.

#include "app/ScreenTable.h"
#include "gg/Layer.h"
#include "gg/PictureHold.h"

namespace app {

/// A new scene holding a new screen of `kind` (an empty scene when the screen's set-up failed;
/// null only when no scene could be made).
[[nodiscard]] gg::Scene* createScene(ScreenKind kind);

/// A new screen layer of `kind` without a scene, for a screen laid over another (the language
/// popup over the title menu); null when its set-up failed.
[[nodiscard]] gg::Layer* createScreen(ScreenKind kind);

/// Holds ahead the pictures a screen of `kind` shows, for a screen that may lay one over itself
/// (the title menu and its language popup).
void holdPicturesOf(ScreenKind kind, gg::PictureHold& hold);

/// Replaces the running scene with a new screen of `kind`, at once.
void goTo(ScreenKind kind);

}  // namespace app
