// Fixture: the bridge reaching for the JNI and a backend by its path from the root.
#include <jni.h>
#include "engine/backends/gl/include/gg/gl/GlApi.h"
