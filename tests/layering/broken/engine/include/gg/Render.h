#pragma once
// Fixture: a core header that names a backend header and EGL.
#include <EGL/egl.h>
#include "gg/gl/GlApi.h"
