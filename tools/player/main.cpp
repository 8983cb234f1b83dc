// The glimmerglow executable: the game in a window, or headless under the scripted driver.

#include <string>
#include <vector>

#include "driver/Player.h"
#include "gg/Application.h"

int main(int argc, char** argv) {
    player::GameHooks game;
    game.nativeStart = [] { gg::nativeStart(); };
    game.nativeStop = [] { gg::nativeStop(); };
    return player::runPlayer(std::vector<std::string>(argv + 1, argv + argc), game);
}
