// Fixture: the core including SDL, desktop OpenGL, OpenGL ES, the JNI and a backend's header.
#include <SDL.h>
#include <GL/gl.h>
#include <GLES2/gl2.h>
#include <jni.h>
#include "gg/desktop/Window.h"
#include "gg/Render.h"
