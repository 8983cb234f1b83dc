// Fixture: a screen that includes another screen to go there, and the window of a backend.
#include "screens/menus/Title.h"
#include "gg/desktop/Window.h"
#include "gg/Render.h"
