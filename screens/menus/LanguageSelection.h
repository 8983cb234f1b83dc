#pragma once
// The language popup over the main menu: a backdrop, a panel sliding in, eleven pulsing
// language buttons on a grid and a close button. A choice stores the language and builds a new
// main menu; close parks the popup far outside the window.

#include "app/Screen.h"
#include "gg/Menu.h"

/// The language popup (a layer on the main menu, not a screen of its own).
class LanguageSelection : public app::Screen<LanguageSelection, app::ScreenKind::LanguagePopup> {
public:
    /// Room in the button arrays; entries 0 to 10 are used.
    static constexpr int kButtonSlots = 20;
    /// Number of languages.
    static constexpr int kLanguages = 11;

    /// Holds ahead every picture the popup shows.
    static void holdPictures(gg::PictureHold& hold);

    /// The call-back of all thirteen buttons, acting by the tapped button's tag.
    void Button_TouchMethod(gg::MenuItem* sender);

protected:
    bool buildScreen() override;

private:
    gg::MenuItem* backdrop_button = nullptr;  ///< "black_bg_starbloom.png", tag 1000, does nothing
    gg::Menu* backdrop_menu = nullptr;        ///< holds the backdrop at the window centre
    gg::MenuItem* close_button = nullptr;     ///< "PopUp_Close_starbloom.png", tag 420
    gg::Menu* close_menu = nullptr;           ///< slides in, shows at 2 s
    gg::MenuItem* language_buttons[kButtonSlots] = {};  ///< button i: "Language_%d_starbloom.png" with i + 1, tag i
    gg::Menu* language_menus[kButtonSlots] = {};        ///< menu i holds button i alone
};
