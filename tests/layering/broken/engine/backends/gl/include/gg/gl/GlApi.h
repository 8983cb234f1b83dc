#pragma once
// Fixture: a backend header on the platform's own headers, as backends may be.
#include <GLES2/gl2.h>
