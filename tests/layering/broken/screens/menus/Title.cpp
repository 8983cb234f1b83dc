// Fixture: a screen's own source includes its header.
#include "screens/menus/Title.h"
