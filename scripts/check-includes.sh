#!/usr/bin/env bash
# Checks who may include whom. Each rule of RULES names the folders whose files are checked, the
# folders they must not include, and why. An include breaks such a rule when it names a file of
# a forbidden folder by its path from the repository root ("host/HostFactory.h"), or by a shorter
# path that only a forbidden folder holds ("HostFactory.h" or "gg/desktop/Window.h", found
# through an include directory). Each rule of PLATFORM_RULES names the folders checked, the
# platform headers they must not include (shell patterns over the name as written: "SDL*.h",
# "GL/*"), and why.
#
#   scripts/check-includes.sh [ROOT]     (default: this repository)
#
# Prints every include that breaks a rule and fails when there is one. A new rule is one more
# line in RULES or PLATFORM_RULES.
set -euo pipefail
root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
set -o noglob  # folder lists and header patterns are split into words, never expanded

# checked folders | forbidden folders | why
RULES=(
  "engine|app bridge screens host tools|the engine core and its backends include neither the game, the host nor the player"
  "engine/include engine/src|engine/backends|the engine core includes no backend header"
  "app bridge screens|engine/backends|the game uses only the engine core, nothing of engine/backends"
)
# The platforms' own headers: SDL, desktop OpenGL, OpenGL ES, EGL and the Java native interface.
platform_headers="SDL.h SDL_*.h SDL2/* GL/* GLES/* GLES2/* GLES3/* EGL/* KHR/* OpenGL/* jni.h jni_md.h"
# checked folders | forbidden header patterns | why
PLATFORM_RULES=(
  "engine/include engine/src|$platform_headers|the engine core includes no SDL, GL, EGL, GLES or JNI header"
  "app bridge screens|$platform_headers|the game knows nothing of SDL, OpenGL or the JNI"
)

# The C++ files of the folders, as paths from the root.
sources() { (cd "$root" && find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) 2>/dev/null | sort); }

# Each include of the files read from standard input, as FILE:LINE:INCLUDE.
includes() {
  local file
  while IFS= read -r file; do
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$root/$file" |
      sed "s|^\([0-9]*\):[^<\"]*[<\"]\([^>\"]*\)[>\"].*|$file:\1:\2|" || true
  done
}

# Marks every trailing part of each path ("a/b/c.h": "a/b/c.h", "b/c.h", "c.h") in the named set.
mark_tails() {
  local -n set=$1
  local path
  while IFS= read -r path; do
    while [[ -n "$path" ]]; do
      set["$path"]=1
      [[ "$path" == */* ]] || break
      path="${path#*/}"
    done
  done
}

broken=0
# shellcheck disable=SC2086  # folders and patterns are words
for rule in "${RULES[@]}"; do
  IFS='|' read -r checked forbidden why <<<"$rule"
  declare -A ours=() theirs=()
  mark_tails theirs < <(sources $forbidden)
  mark_tails ours < <(sources $checked)
  while IFS=: read -r file line include; do
    bad=""
    for dir in $forbidden; do [[ "$include" == "$dir/"* ]] && bad=yes; done
    [[ -n "${theirs[$include]:-}" && -z "${ours[$include]:-}" ]] && bad=yes
    if [[ -n "$bad" ]]; then
      echo "$file:$line: includes \"$include\": $why"
      broken=1
    fi
  done < <(sources $checked | includes)
  unset ours theirs
done
# shellcheck disable=SC2086  # folders and patterns are words
for rule in "${PLATFORM_RULES[@]}"; do
  IFS='|' read -r checked patterns why <<<"$rule"
  while IFS=: read -r file line include; do
    for pattern in $patterns; do
      # shellcheck disable=SC2053  # the pattern is a pattern
      if [[ "$include" == $pattern ]]; then
        echo "$file:$line: includes \"$include\": $why"
        broken=1
        break
      fi
    done
  done < <(sources $checked | includes)
done
# Screens change by kind through the one navigation file: a screen's header (a class built on
# app::Screen<...>) is included only there, by the screen's own source, and by the other files of
# its screen folder. Tests are free to include what they test.
navigation="screens/Navigation.cpp"
while IFS= read -r header; do
  dir="$(dirname "$header")"
  while IFS=: read -r file line; do
    [[ "$file" == "$navigation" || "$file" == "${header%.h}.cpp" ]] && continue
    [[ "$dir" == screens/* && "$(dirname "$file")" == "$dir" ]] && continue
    echo "$file:$line: includes \"$header\": screens change by kind through $navigation, the only file that includes another screen"
    broken=1
  done < <(cd "$root" && grep -rn --include='*.h' --include='*.cpp' \
             "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$header\"" app bridge screens host tools bench 2>/dev/null |
             cut -d: -f1,2 || true)
done < <(cd "$root" && grep -rl --include='*.h' '^class .*: public app::Screen<' app screens 2>/dev/null | sort || true)

if [[ $broken -eq 0 ]]; then echo "includes: every rule holds"; fi
exit $broken
