#!/usr/bin/env bash
# What each program of the window benchmark asks of OpenGL in a frame drawn whole, as a phone's GPU
# draws every frame: draw calls, texture binds, program and blend switches, uploads and pixels
# shaded, counted by apitrace (`apitrace dump` for the calls, `glretrace --ppd` for the pixels,
# which replays each draw call under an occlusion query), for the game playing the session of
# each screen with every frame drawn whole, as tuned for the software rasteriser (game) and on
# its path for GPUs (game-gpu), every counted frame, set beside the renderer's own counters for
# the same frames; and for the programs drawing that screen's frame (bench_window_sdl,
# bench_window_sdl_atlas, bench_window_sfml, bench_window_gl_batch). Runs on an Xvfb of its own
# and on two of the processors this shell may use (scripts/bench-common.sh); installs apitrace
# when missing.
#
#   scripts/bench-counts.sh [SESSION...]        (names of bench/sessions/*.gg; default every
#                                                session that shows one screen)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/bench-common.sh"
bench_cpus
if ! command -v apitrace >/dev/null || ! command -v glretrace >/dev/null; then
    sudo_="$([[ $(id -u) == 0 ]] || echo sudo)"
    $sudo_ apt-get install -y apitrace >/dev/null
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target bench_window assets >/dev/null
bench="$root/build/bench"
assets="$root/build/assets"

bench_xvfb
work="$(mktemp -d)"
trap 'kill "$BENCH_XVFB" 2>/dev/null || true; rm -rf "$work" "$BENCH_DISPLAY_FILE"' EXIT
export LP_NUM_THREADS=1

sessions=("$@")
if ((${#sessions[@]} == 0)); then
    for f in "$root"/bench/sessions/*.gg; do grep -q '^#bench sprites' "$f" && sessions+=("$(basename "$f" .gg)"); done
fi
# The comparison programs draw this many frames after their first ten.
peerFrames=30

row() {  # screen program json
    python3 -c '
import json, sys
r = json.loads(sys.argv[3])
px = 768 * 1024
cell = lambda k, f="%g": (f + "/" + f) % (r[k]["median"], r[k]["max"])
print("%-12s %-18s %6d %9s %9s %9s %9s %9s %13s" % (sys.argv[1], sys.argv[2], r["frames"], cell("draws"), cell("binds"),
      cell("programs"), cell("blends"), cell("uploads"), "%.2f/%.2f" % (r["pixels"]["median"] / px, r["pixels"]["max"] / px)))
' "$@"
}

echo "machine: $(nproc) processors usable; run on processors $BENCH_CPUS, the X server on $BENCH_X_CPU"
echo "per frame, median/largest; pixels shaded in screens of 768x1024 (clears not counted)"
printf '%-12s %-18s %6s %9s %9s %9s %9s %9s %13s\n' screen program frames draws binds programs blends uploads pixels
for name in "${sessions[@]}"; do
    session="$root/bench/sessions/$name.gg"
    quads="$work/$name.quads" counts="$work/$name.counts"
    # The game drawing whole frames as tuned for the software rasteriser, then on its path for
    # GPUs; the first run also writes down the frame the comparison programs draw.
    for mode in whole whole-frame-path; do
        counts="$work/$name-$mode.counts"
        out="$([[ $mode == whole ]] && echo "$quads" || echo -)"
        taskset -c "$BENCH_CPUS" apitrace trace -o "$work/$name-game.trace" "$bench/bench_window" --game "$session" \
            --quads "$out" "--$mode" --counts "$counts" --assets "$assets" >/dev/null 2>&1
        frames=$(($(wc -l <"$counts") - 1))
        traced="$(python3 "$root/bench/apitrace_counts.py" "$work/$name-game.trace" --last "$frames")"
        own="$(python3 "$root/bench/apitrace_counts.py" --counts "$counts")"
        label="$([[ $mode == whole ]] && echo game || echo game-gpu)"
        row "$name" "$label (apitrace)" "$traced"
        row "$name" "$label (counters)" "$own"
        python3 -c '
import json, sys
t, o = json.loads(sys.argv[1]), json.loads(sys.argv[2])
diff = ["%s %d/%d" % (k, o[k]["sum"], t[k]["sum"]) for k in ("draws", "binds", "programs", "blends", "uploads", "pixels")
        if o[k]["sum"] != t[k]["sum"]]
print("%-12s counters against apitrace over the %d frames: %s" % (sys.argv[3], t["frames"], "; ".join(diff) if diff else "equal"))
' "$traced" "$own" "$name"
        rm -f "$work/$name-game.trace"
    done
    [[ -s "$quads" ]] && python3 -c '
import sys
blends = [line.split("\t")[1] for line in open(sys.argv[1]) if not line.startswith("screen\t")]
runs = sum(1 for i, b in enumerate(blends) if i == 0 or b != blends[i - 1])
print("%-12s the frame written down: %d quads, %d runs of one blend mode (the fewest draw calls its drawing order allows from one set of pages)" % (sys.argv[2], len(blends), runs))
' "$quads" "$name"
    [[ -s "$quads" ]] || continue
    for peer in sdl sdl_atlas sfml gl_batch; do
        [[ -x "$bench/bench_window_$peer" ]] || continue
        taskset -c "$BENCH_CPUS" apitrace trace -o "$work/$name-$peer.trace" "$bench/bench_window_$peer" "$quads" "$peerFrames" \
            "$assets" >/dev/null 2>&1
        row "$name" "$peer" "$(python3 "$root/bench/apitrace_counts.py" "$work/$name-$peer.trace" --skip 10)"
        rm -f "$work/$name-$peer.trace"
    done
done
