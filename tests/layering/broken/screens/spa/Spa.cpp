// Fixture: a screen that includes another screen to go there.
#include "screens/menus/Title.h"
