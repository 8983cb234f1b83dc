// Fixture: the navigation file includes every screen.
#include "screens/menus/Title.h"
