#!/usr/bin/env bash
# Checks that the phone's game library needs no library a phone lacks: only the C library, the
# maths and loader libraries, EGL / OpenGL ES 2 and the C++ runtime (and, in the sanitizer
# build, the sanitizer runtimes).
#   tests/phone/check-needed.sh LIBRARY
set -euo pipefail
lib="$1"
allowed='^(libc\.so|libm\.so|libdl\.so|ld-linux[-a-z0-9_]*\.so|libEGL\.so|libGLESv2\.so|libstdc\+\+\.so|libc\+\+_shared\.so|libgcc_s\.so|libasan\.so|libubsan\.so|liblog\.so|libandroid\.so)'
needed="$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
bad=0
while IFS= read -r name; do
  [[ -z "$name" ]] && continue
  if [[ "$name" =~ $allowed ]]; then echo "needs $name"; else echo "needs $name: a phone has no such library"; bad=1; fi
done <<<"$needed"
exported="$(nm -D --defined-only "$lib" | awk '$2 == "T" {print $3}')"
if [[ "$exported" != "JNI_OnLoad" ]]; then
  echo "exports functions beyond JNI_OnLoad:"; echo "$exported" | head -20; bad=1
fi
echo "size $(stat -c %s "$lib") bytes"
exit $bad
