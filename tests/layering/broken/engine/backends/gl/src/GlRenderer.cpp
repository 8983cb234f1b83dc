// Fixture: a backend includes platform headers, other backends and the engine core.
#include <EGL/egl.h>
#include <jni.h>
#include "gg/Render.h"
#include "gg/gl/GlApi.h"
