#include "screens/menus/LanguageSelection.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "app/Buttons.h"
#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "app/Navigation.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/Sprite.h"

namespace {

constexpr int kCloseTag = 420;
constexpr int kBackdropTag = 1000;
constexpr int kCloseZ = 100;
constexpr float kPanelSlide = 500.0f;  // the panel starts this far left of the backdrop's centre
constexpr gg::Vec2 kParkedPosition{564654592.0f, 56456456.0f};  // far outside the window
constexpr const char* kBackdropPicture = "black_bg_starbloom.png";
constexpr const char* kPanelPicture = "popup_starbloom.png";
constexpr const char* kClosePicture = "PopUp_Close_starbloom.png";

/// The picture of language button i (0-based).
std::string languagePicture(int i) {
    char file[48];
    std::snprintf(file, sizeof file, "Language_%d_starbloom.png", i + 1);
    return file;
}

/// Grid point (design) of language button i, filled row by row from the top left.
struct GridPoint {
    // An entry's index ties place, picture and tag together: entry 3 at (180, 570) opens the
    // second row, shows "Language_4_starbloom.png" and carries tag 3.
    int x, y;
};
// clang-format off
constexpr GridPoint kLanguageGrid[] = {
    {180, 740}, {380, 740}, {580, 740},
    {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400},
    {180, 235}, {380, 235},
};
// clang-format on
static_assert(std::size(kLanguageGrid) == LanguageSelection::kLanguages, "one grid point per language");

}  // namespace

void LanguageSelection::holdPictures(gg::PictureHold& hold) {
    for (const char* picture : {kBackdropPicture, kPanelPicture, kClosePicture}) hold.picture(picture);
    for (int i = 0; i < kLanguages; ++i) hold.picture(languagePicture(i));
}

bool LanguageSelection::buildScreen() {
    using namespace gg::act;
    const auto callback = [this](gg::MenuItem* sender) { Button_TouchMethod(sender); };

    backdrop_button = app::makeButton({kBackdropPicture, nullptr, "backdrop_button", kBackdropTag, scale_x, scale_y},
                                      callback);
    if (backdrop_button != nullptr) {
        backdrop_menu = gg::Menu::create(backdrop_button);
        if (backdrop_menu != nullptr) {
            backdrop_menu->setName("backdrop_menu");
            backdrop_menu->setPosition(win_size.width / 2, win_size.height / 2);
            addChild(backdrop_menu, 0);
        }

        if (gg::Sprite* panel = gg::Sprite::create(kPanelPicture)) {
            const gg::Size backdrop = backdrop_button->contentSize();
            const gg::Vec2 centre{backdrop.width / 2, backdrop.height / 2};
            panel->setName("panel");
            panel->setPosition(centre.x - kPanelSlide, centre.y);
            backdrop_button->addChild(panel);
            panel->runAction(moveTo(1.0f, centre));
        }
    }

    close_button = app::makeButton(app::button(kClosePicture, "close_button", kCloseTag, meanScale()), callback);
    if (close_button != nullptr) {
        close_button->setAnchorPoint({0.5f, 1.0f});
        app::pulseForever(close_button, 1.0f, 0.9f, 0.8f);
        close_menu = gg::Menu::create(close_button);
        if (close_menu != nullptr) {
            close_menu->setName("close_menu");
            close_menu->setVisible(false);
            close_menu->setPosition(designPoint(-670, 860));
            close_menu->runAction(sequence(moveTo(1.0f, designPoint(670, 860)), delay(1.0f), show()));
            addChild(close_menu, kCloseZ);
        }
    }

    const float buttonScale = app::scaled(meanScale(), 0.7);
    for (int i = 0; i < kLanguages; ++i) {
        const std::string file = languagePicture(i);
        gg::MenuItem* button = app::makeButton(app::button(file.c_str(), app::indexedName("language_buttons", i), i, buttonScale), callback);
        if (button == nullptr) continue;
        button->setVisible(false);
        button->runAction(sequence(delay(1.0f), show()));
        app::pulseForever(button, 1.0f, 0.7f, 0.6f);
        language_buttons[i] = button;
        language_menus[i] = gg::Menu::create(button);
        if (language_menus[i] == nullptr) continue;
        language_menus[i]->setName(app::indexedName("language_menus", i));
        addChild(language_menus[i], 0);
    }
    for (int i = 0; i < kLanguages; ++i)
        if (language_menus[i] != nullptr) language_menus[i]->setPosition(designPoint(kLanguageGrid[i].x, kLanguageGrid[i].y));
    return true;
}

// The backdrop's tag matches neither branch, so tapping it changes nothing.
void LanguageSelection::Button_TouchMethod(gg::MenuItem* sender) {
    if (sender == nullptr) return;
    const int tag = sender->tag();
    if (tag == kCloseTag) {
        gg::Engine::get().audio().playEffect("click.mp3");
        setPosition(kParkedPosition);
        // Parked out of sight it has nothing to squeeze: it no longer asks the host every frame.
        stopBannerPolling();
    } else if (tag >= 0 && tag < kLanguages) {
        // LanguageID keeps the tag counted from 0, while the store counts from 1: tag 3 sets
        // LanguageID to 3 and stores 4. Tags 0 to 10 thus become 1 to 11, exactly the range the
        // main menu accepts.
        LanguageID = tag;
        game_log("lang_id%d", LanguageID);
        gg::KeyValueStore& store = gg::Engine::get().store();
        store.setInteger(store_keys::kLanguage, tag + 1);
        store.flush();
        app::goTo(app::ScreenKind::MainMenu);
    }
}
