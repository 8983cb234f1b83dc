#pragma once
// Fixture: a backend header.
#include <SDL.h>
