#pragma once
// The application object the engine drives at start, background and foreground.

#include "gg/Application.h"

/// The game's application: sets up the view, frame, sound and first-run keys, and runs the
/// loading screen. It holds no state; what outlives a screen lives in GameGlobals.h.
class GameApp : public gg::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    /// The launch steps; always true.
    bool didFinishLaunching() override;
    /// Stops the engine's animation.
    void didEnterBackground() override;
    /// Starts the engine's animation again.
    void willEnterForeground() override;
    /// Surface attributes 8/8/8/8 colour, 24 depth, 8 stencil for every view.
    void initSurfaceAttributes() override;
};
