#pragma once
// The first screen: background, the salon title dropping in and rocking, the growing animated
// loading picture, and the hand-over to the main menu after exactly 10 s.

#include "app/Screen.h"
#include "gg/Sprite.h"

/// The loading screen.
class Loading_Screen : public app::Screen<Loading_Screen, app::ScreenKind::Loading> {
public:
    /// Replaces the running scene with the main menu.
    void Replace_scene(float dt);

protected:
    bool buildScreen() override;
    void buildAfterPolling() override;

private:
    gg::Sprite* background = nullptr;       ///< "Loading_Background.png"
    gg::Sprite* title = nullptr;            ///< "Loding_Salon_Title.png", slides in and rocks
    gg::Sprite* loading_picture = nullptr;  ///< "Loading-1.png", grows and cycles four frames
};
