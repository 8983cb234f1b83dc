#!/usr/bin/env bash
# Plays the fixed scripts of tests/traces/ (every screen, the popup, the panels, host options)
# with the player of a base revision and with the player of the work tree, and compares the
# traces byte for byte. For reshaping work that must keep every behaviour as it is.
#
#   scripts/compare-traces.sh [BASE_REV]     (default: HEAD)
#
# The base revision is built once into build-traces/<rev>/ (a worktree of its own); the work
# tree's player is taken from build/ (built here when needed). Traces land in build-traces/out/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rev="$(git -C "$root" rev-parse --short "${1:-HEAD}")"
cache="$root/build-traces"
base_src="$cache/src-$rev"
base_build="$cache/build-$rev"
out="$cache/out"
jobs="$(nproc)"

if [[ ! -x "$base_build/tools/player/glimmerglow" ]]; then
  rm -rf "$base_src"
  git -C "$root" worktree prune
  git -C "$root" worktree add --detach "$base_src" "$rev" >/dev/null
  cmake -S "$base_src" -B "$base_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$base_build" -j "$jobs" --target glimmerglow assets >/dev/null
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs" --target glimmerglow assets >/dev/null

rm -rf "$out" && mkdir -p "$out"
failed=0
n=0
while IFS=$'\t' read -r script options; do
  [[ -z "$script" || "$script" == \#* ]] && continue
  n=$((n + 1))
  for side in base work; do
    if [[ $side == base ]]; then build="$base_build"; else build="$root/build"; fi
    store="$out/$n.$side.store"
    rm -f "$store" "$store".*  # and its neighbours (backup, lock)
    # shellcheck disable=SC2086  # options are words
    "$build/tools/player/glimmerglow" --headless --assets "$build/assets" --store "$store" $options \
      --script "$root/tests/traces/$script" >"$out/$n.$side.trace" 2>"$out/$n.$side.err" || true
    # The asset folder's own path differs between the two builds; nothing else may.
    sed -i "s#$build/assets#ASSETS#g" "$out/$n.$side.trace"
  done
  if cmp -s "$out/$n.base.trace" "$out/$n.work.trace" && cmp -s "$out/$n.base.err" "$out/$n.work.err"; then
    printf 'same   %-24s %-60s %6d lines\n' "$script" "$options" "$(wc -l <"$out/$n.work.trace")"
  else
    printf 'DIFFER %-24s %s  (diff %s)\n' "$script" "$options" "$out/$n.base.trace $out/$n.work.trace"
    failed=1
  fi
done <"$root/tests/traces/cases.tsv"
exit $failed
