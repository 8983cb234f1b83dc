#!/usr/bin/env bash
# Frame cost and memory of the game in its window, keeping frames and drawing them whole,
# against SDL2 and SFML programs drawing the same frames (bench/bench_window.cpp), in interleaved
# rounds, on an Xvfb of its own, with Mesa's software rasteriser on one thread and the whole run
# on two processors of those this shell may use (the X server on a third; scripts/bench-common.sh,
# GG_BENCH_CPUS=a,b to choose them).
#
#   scripts/bench-window.sh [bench_window options]   (e.g. --only 6-spa --rounds 5)
#
# Builds bench_window and the asset pack in build/ when needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/bench-common.sh"
bench_cpus
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target bench_window assets >/dev/null

bench_xvfb

echo "machine: $(nproc) processors usable; run on processors $BENCH_CPUS, the X server on $BENCH_X_CPU"
LP_NUM_THREADS=1 taskset -c "$BENCH_CPUS" "$root/build/bench/bench_window" "$@"
