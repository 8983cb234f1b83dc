#!/usr/bin/env bash
# Compiles the Android-only Java sources (the ready view, the sound player, the activity written
# from its template) against tests/phone/android-stubs, this repository's own empty classes with
# the documented Android signatures: they must be well-formed Java, warning-free, against the
# engine class they call. Not what Android does with them (no android.jar here).
#   tests/phone/compile-android-sources.sh JAVAC ENGINE_CLASSES OUTPUT_DIR SOURCE...
set -euo pipefail
javac="$1" engine="$2" out="$3"; shift 3
stubs="$(dirname "${BASH_SOURCE[0]}")/android-stubs"
rm -rf "$out" && mkdir -p "$out/stubs" "$out/classes"
"$javac" -d "$out/stubs" $(find "$stubs" -name '*.java')
"$javac" -Xlint:all -Werror -cp "$out/stubs:$engine" -d "$out/classes" "$@"
echo "compiled: $*"
