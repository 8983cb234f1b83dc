#pragma once
// The title menu: background, princess, the title in the chosen language, the pulsing play and
// language buttons, and the main-menu settings panel.

#include "app/Screen.h"
#include "gg/Sprite.h"

/// The main menu.
class HelloWorld : public app::Screen<HelloWorld, app::ScreenKind::MainMenu> {
public:
    /// Builds `title` from the stored language ("lockopen", "ID%d" with LanguageID).
    void lockopen(float dt);

protected:
    bool buildScreen() override;
    void buildAfterPolling() override;
    void hitTests(gg::Vec2 point) override;

private:
    /// Creates `title` from "Language_title_%d_starbloom.png" with the number (null if missing).
    void createTitle(int number);

    gg::Sprite* background = nullptr;       ///< "main_bg.png"
    gg::Sprite* princess = nullptr;         ///< "Character-1.png"
    gg::Sprite* title = nullptr;            ///< the title picture of the chosen language, rocking
    gg::Sprite* play_button = nullptr;      ///< "Play-Button.png", pulsing; leads to the activity select
    gg::Sprite* language_button = nullptr;  ///< "Multi_Button_starbloom.png", pulsing; opens the popup
};
