// Fixture: a header name the engine and the game both hold is the engine's own.
#include <vector>
#include "Shared.h"
