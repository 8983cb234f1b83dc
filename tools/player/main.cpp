// The glimmerglow executable: the game in a window, or headless under the scripted driver.

#include <string>
#include <vector>

#include "driver/Player.h"
#include "gg/Application.h"
#include "gg/FileOps.h"

int main(int argc, char** argv) {
    // Past a file-size limit the trace, a dump or the store fails to write and says so, instead
    // of the process dying of SIGXFSZ.
    gg::ignoreFileSizeSignal();
    player::GameHooks game;
    game.nativeStart = [] { gg::nativeStart(); };
    game.nativeStop = [] { gg::nativeStop(); };
    return player::runPlayer(std::vector<std::string>(argv + 1, argv + argc), game);
}
