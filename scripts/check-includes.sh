#!/usr/bin/env bash
# Checks who may include whom. Each rule names the folder whose files are checked, the folders
# they must not include, and why. An include breaks a rule when it names a file of a forbidden
# folder by its path from the repository root ("host/HostFactory.h"), or by a shorter path that
# only a forbidden folder holds ("HostFactory.h", found through an include directory).
#
#   scripts/check-includes.sh [ROOT]     (default: this repository)
#
# Prints every include that breaks a rule and fails when there is one. A new rule is one more
# line in RULES.
set -euo pipefail
root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"

# checked folder | forbidden folders | why
RULES=(
  "engine|app bridge screens host tools|the engine core and its backends include neither the game, the host nor the player"
)

# The C++ files of the folders, as paths from the root.
sources() { (cd "$root" && find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) 2>/dev/null | sort); }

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
for rule in "${RULES[@]}"; do
  IFS='|' read -r checked forbidden why <<<"$rule"
  [[ -d "$root/$checked" ]] || continue
  declare -A ours=() theirs=()
  # shellcheck disable=SC2086  # the forbidden folders are words
  mark_tails theirs < <(sources $forbidden)
  mark_tails ours < <(sources "$checked")
  while IFS= read -r file; do
    while IFS=: read -r line include; do
      bad=""
      for dir in $forbidden; do [[ "$include" == "$dir/"* ]] && bad=yes; done
      [[ -n "${theirs[$include]:-}" && -z "${ours[$include]:-}" ]] && bad=yes
      if [[ -n "$bad" ]]; then
        echo "$file:$line: includes \"$include\": $why"
        broken=1
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$root/$file" |
             sed 's/^\([0-9]*\):[^<"]*[<"]\([^>"]*\)[>"].*/\1:\2/' || true)
  done < <(sources "$checked")
  unset ours theirs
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
