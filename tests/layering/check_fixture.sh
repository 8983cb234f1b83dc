#!/usr/bin/env bash
# The include check against a small tree with known faults: it must fail and name exactly the
# includes that break its rules, and none of the includes each rule allows. The engine names the
# game or the host (by path from the root, by a name only the game holds); the core names a
# backend header (gg/gl/..., gg/desktop/...) and SDL, GL, GLES, EGL and JNI headers; the game
# names a backend's header (by path, by its gg/desktop/... name) and SDL or JNI headers; a screen
# includes another screen. Backends may include platform headers and each other.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$("$here/../../scripts/check-includes.sh" "$here/broken")"
status=$?
expected='engine/src/ByName.cpp:2: includes "GameApp.h": the engine core and its backends include neither the game, the host nor the player
engine/src/ByPath.cpp:3: includes "host/HostChannel.h": the engine core and its backends include neither the game, the host nor the player
engine/include/gg/Render.h:4: includes "gg/gl/GlApi.h": the engine core includes no backend header
engine/src/Director.cpp:6: includes "gg/desktop/Window.h": the engine core includes no backend header
bridge/Bridge.cpp:3: includes "engine/backends/gl/include/gg/gl/GlApi.h": the game uses only the engine core, nothing of engine/backends
screens/spa/Spa.cpp:3: includes "gg/desktop/Window.h": the game uses only the engine core, nothing of engine/backends
engine/include/gg/Render.h:3: includes "EGL/egl.h": the engine core includes no SDL, GL, EGL, GLES or JNI header
engine/src/Director.cpp:2: includes "SDL.h": the engine core includes no SDL, GL, EGL, GLES or JNI header
engine/src/Director.cpp:3: includes "GL/gl.h": the engine core includes no SDL, GL, EGL, GLES or JNI header
engine/src/Director.cpp:4: includes "GLES2/gl2.h": the engine core includes no SDL, GL, EGL, GLES or JNI header
engine/src/Director.cpp:5: includes "jni.h": the engine core includes no SDL, GL, EGL, GLES or JNI header
app/Window.cpp:2: includes "SDL2/SDL.h": the game knows nothing of SDL, OpenGL or the JNI
bridge/Bridge.cpp:2: includes "jni.h": the game knows nothing of SDL, OpenGL or the JNI
screens/spa/Spa.cpp:2: includes "screens/menus/Title.h": screens change by kind through screens/Navigation.cpp, the only file that includes another screen'
if [[ $status -ne 1 || "$out" != "$expected" ]]; then
  printf 'exit %s, output:\n%s\nexpected exit 1 and:\n%s\n' "$status" "$out" "$expected"
  exit 1
fi
echo "the check names the $(wc -l <<<"$expected") faulty includes and nothing else"
