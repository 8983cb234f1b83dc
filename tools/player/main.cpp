// The glimmerglow executable: the game in a window, or headless under the scripted driver.

#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "driver/Player.h"
#include "gg/Application.h"

int main(int argc, char** argv) {
    player::GameHooks game;
    game.nativeStart = [] { gg::nativeStart(); };
    game.globals = [](player::JsonWriter& w) {
        w.key("scale_view");
        w.number(scale_view);
        w.key("is_music_on");
        w.boolean(is_music_on);
        w.key("FullScreen_ad");
        w.integer(FullScreen_ad);
        w.key("setting_panel_open_mode");
        w.integer(setting_panel_open_mode);
        w.key("LanguageID");
        w.integer(LanguageID);
    };
    return player::runPlayer(std::vector<std::string>(argv + 1, argv + argc), game);
}
