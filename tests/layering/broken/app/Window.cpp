// Fixture: the game's own SDL window.
#include <SDL2/SDL.h>
#include <string>
