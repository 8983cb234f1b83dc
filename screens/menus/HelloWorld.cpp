#include "screens/menus/HelloWorld.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "app/Navigation.h"
#include "gg/Actions.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "screens/salon/SettingsPanel.h"

namespace {

/// Title picture number by device language.
struct LanguageTitle {
    const char* code;  ///< two-letter language code
    int title;         ///< number in "Language_title_%d_starbloom.png"
};

// clang-format off
constexpr LanguageTitle kDeviceLanguageTitles[] = {
    {"ar", 1},   // Arabic
    {"zh", 2},   // Chinese
    {"en", 3},   // English
    {"fr", 4},   // French
    {"de", 5},   // German
    {"ja", 8},   // Japanese
    {"ko", 9},   // Korean
    {"ru", 10},  // Russian
    {"es", 11},  // Spanish
};
// clang-format on
constexpr int kOtherLanguageTitle = 3;
constexpr int kFirstLanguage = 1;    // stored language numbers accepted: 1..11
constexpr int kLastLanguage = 11;
static_assert(std::size(kDeviceLanguageTitles) == 9, "nine device languages have a title of their own");
constexpr int kPanelZ = 5;           // the settings panel over the menu
constexpr int kPopupZ = 5000;        // the language popup over everything

// Takes the first exact match, so a code without a row, such as "pt", gets 3, the English picture.
// Numbers 6 and 7 have no row and are reached only through a stored choice.
int titleForLanguage(const std::string& code) {
    for (const LanguageTitle& row : kDeviceLanguageTitles)
        if (code == row.code) return row.title;
    return kOtherLanguageTitle;
}

// The application object answers when there is one; the engine's own code is the fallback.
std::string deviceLanguageCode() {
    if (const gg::Application* app = gg::Application::instance()) return app->currentLanguageCode();
    return gg::Engine::get().languageCode();
}

}  // namespace

void HelloWorld::createTitle(int number) {
    char file[64];
    std::snprintf(file, sizeof file, "Language_title_%d_starbloom.png", number);
    title = gg::Sprite::create(file);
}

// Reads the number from the store without a range check, so buildScreen calls it only after
// checking the range itself. LanguageID goes into the log line alone and does not choose the
// picture.
void HelloWorld::lockopen(float) {
    game_log("lockopen");
    game_log("ID%d", LanguageID);
    createTitle(gg::Engine::get().store().getInteger(store_keys::kLanguage));
}

bool HelloWorld::buildScreen() {
    using namespace gg::act;

    background = addSprite("main_bg.png", "background", designPoint(384, 512));
    princess = addSprite("Character-1.png", "princess", designPoint(439.907776, 394.193542));

    const int stored = gg::Engine::get().store().getInteger(store_keys::kLanguage);
    if (stored >= kFirstLanguage && stored <= kLastLanguage)
        lockopen(0.0f);
    else
        createTitle(titleForLanguage(deviceLanguageCode()));
    if (addSprite(title, "title", designPoint(382.810974, 900.319458)) != nullptr)
        title->runAction(repeatForever(sequence(rotateTo(0.5f, -3.0f), rotateTo(0.5f, 3.0f))));

    play_button = addSprite("Play-Button.png", "play_button", designPoint(680, 380));
    if (play_button != nullptr) {
        play_button->runAction(repeatForever(sequence(scaleTo(0.7f, 0.9f), scaleTo(0.7f, 1.0f))));
    }
    language_button = addSprite("Multi_Button_starbloom.png", "language_button", designPoint(680, 560));
    if (language_button != nullptr) {
        const float larger = app::scaled(scale_x + scale_y, 1.1 / 2);
        language_button->runAction(repeatForever(sequence(scaleTo(0.7f, meanScale()), scaleTo(0.7f, larger))));
    }
    app::holdPicturesOf(app::ScreenKind::LanguagePopup, heldAhead());
    return true;
}

void HelloWorld::buildAfterPolling() {
    if (Baby_setting_panel* panel = Baby_setting_panel::create()) addChild(panel, kPanelZ);
}

void HelloWorld::hitTests(gg::Vec2 point) {
    if (app::boxHolds(language_button, point)) {
        gg::Engine::get().audio().playEffect("click.mp3");
        // The popup becomes a child of this menu, which therefore stays in place beneath it.
        if (gg::Layer* popup = app::createScreen(app::ScreenKind::LanguagePopup)) addChild(popup, kPopupZ);
    }
    if (app::boxHolds(play_button, point)) {
        gg::Engine::get().audio().playEffect("play_btn.mp3");
        app::goTo(app::ScreenKind::ActivitySelect);
    }
}
