#!/usr/bin/env bash
# Frame cost and memory of the game in its window against SDL2 and SFML programs drawing the
# same screens (bench/bench_window.cpp), on an Xvfb of its own, with Mesa's software rasteriser
# on one thread and the whole run on two cores (processors 0 and 1; the X server on processor 2).
#
#   scripts/bench-window.sh [bench_window options]   (e.g. --only 6-spa)
#
# Builds bench_window and the asset pack in build/ when needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target bench_window assets >/dev/null

# An X server on the first free display; it writes the display number it took to fd 3.
displayfile="$(mktemp)"
taskset -c 2 Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [[ -s "$displayfile" ]] && break; sleep 0.05; done
[[ -s "$displayfile" ]] || { echo "bench-window: Xvfb did not start" >&2; exit 1; }

echo "machine: $(nproc) processors; run pinned to processors 0,1"
DISPLAY=":$(head -n1 "$displayfile")" LP_NUM_THREADS=1 taskset -c 0,1 "$root/build/bench/bench_window" "$@"
