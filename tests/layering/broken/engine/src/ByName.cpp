// Fixture: names a header only the game holds, as if through an include directory.
#include "GameApp.h"
