#!/usr/bin/env bash
# A long monkey run in the sanitizer build: random taps, drags, long holds, back keys and breaks
# in the background over every screen, with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak checking on (the environment of scripts/test.sh), under a time limit.
#
#   scripts/monkey.sh [EVENTS] [SEED]       (default 1000000 events, seed 1)
#   GG_MONKEY_TIME_LIMIT=SECONDS            (default 3600) the run counts as hung past this
#
# The events run as `monkey` commands of CHUNK events each, seeded SEED*1000000 + i, with a scene
# dump after each: the `scene` trace lines count the screens, the dumps show the popup and the
# settings panels that were open at that moment. The trace itself is far too large to keep (every
# frame of banner polling writes lines); only the lines counted here are filtered out of it.
# Prints the figures and exits 0 when the run ended clean: exit 0, no sanitizer report, within
# the limit, input on at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
events="${1:-1000000}"
seed="${2:-1}"
limit="${GG_MONKEY_TIME_LIMIT:-3600}"
chunk=100
build="$root/build-asan"
out="$build/monkey"

if [[ ! "$events" =~ ^[0-9]+$ || ! "$seed" =~ ^[0-9]+$ || ! "$limit" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/monkey.sh [EVENTS] [SEED]  (whole numbers; GG_MONKEY_TIME_LIMIT in seconds)" >&2
  exit 2
fi

source "$root/scripts/sanitizer-env.sh"
gg_sanitizer_player "$build"

mkdir -p "$out"
script="$out/monkey.gg"
{
  left="$events"
  i=0
  while ((left > 0)); do
    n=$((left < chunk ? left : chunk))
    echo "monkey $n $((seed * 1000000 + i))"
    echo "dump"
    left=$((left - n))
    i=$((i + 1))
  done
  # Whatever the last input did, the screen must take input again a few seconds later.
  echo "wait 5"
  echo "dump"
} >"$script"

rm -f "$out/store"
echo "== monkey: $events events, seed $seed, sanitizer build, limit $limit s =="
start=$(date +%s.%N)
set +e
timeout -k 10 "$limit" "$build/tools/player/glimmerglow" --headless --seed "$seed" --assets "$build/assets" \
  --store "$out/store" --script "$script" 2>"$out/stderr.txt" |
  grep -F -e '"ev":"scene"' -e '"ev":"dump"' -e '"ev":"input"' -e '"text":"lang_id' >"$out/lines.txt"
status=("${PIPESTATUS[@]}")
set -e
end=$(date +%s.%N)
rc="${status[0]}"

wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
rate=$(awk -v n="$events" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? n / w : 0) }')
echo "events:          $events"
echo "wall time:       $wall s"
echo "events/second:   $rate"

# Screens from the scene lines; the popup and panels from the dumps (open at a dump).
awk '
  /"ev":"scene"/ { match($0, /"screen":"[^"]*"/); s = substr($0, RSTART + 10, RLENGTH - 11); scenes[s]++; next }
  /"text":"lang_id/ { chosen++; next }
  /"ev":"input"/ { input = ($0 ~ /"enabled":true/) ? "on" : "off"; next }
  /"ev":"dump"/ {
    dumps++
    match($0, /"screen":"[^"]*"/); screen = substr($0, RSTART + 10, RLENGTH - 11)
    match($0, /"t":[0-9.]+/); clock = substr($0, RSTART + 4, RLENGTH - 4)
    match($0, /"f":[0-9]+/); frames = substr($0, RSTART + 4, RLENGTH - 4)
    last_input = ($0 ~ /"input_enabled":true/) ? "on" : "off"
    if (match($0, /"name":"LanguageSelection","type":"[A-Za-z]*","picture":[^,]*,"x":[-0-9.e+]*/)) {
      x = substr($0, RSTART, RLENGTH); sub(/.*"x":/, "", x)
      if (x + 0 < 100000 && x + 0 > -100000) open["LanguageSelection (popup open)"]++
    }
    if (match($0, /"tool_needto_use":[0-9]+/)) {
      step = substr($0, RSTART + 18, RLENGTH - 18) + 0
      if (step > spa_step) spa_step = step
    }
    line = $0
    while (match(line, /"name":"(Baby_setting_panel|Setting_Playarea)",[^{}]*"state":\{[^}]*\}/)) {
      node = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
      if (node ~ /"is_open":true/) {
        if (node ~ /Baby_setting_panel/) open["Baby_setting_panel (open, " screen ")"]++
        else open["Setting_Playarea (open, " screen ")"]++
      }
    }
  }
  END {
    print "screens reached (scene lines):"
    for (s in scenes) printf "  %-40s %d\n", s, scenes[s]
    printf "popup and panels (open at a dump, of %d dumps):\n", dumps
    for (s in open) printf "  %-40s %d\n", s, open[s]
    printf "languages chosen in the popup: %d\n", chosen
    printf "deepest spa step at a dump: %d of 17\n", spa_step
    printf "game clock at the end: %s s, %s frames\n", clock, frames
    printf "input at the end: %s\n", last_input
    print last_input > "/dev/stderr"
  }
' "$out/lines.txt" 2>"$out/input.txt"

clean=yes
why=()
if [[ "$rc" == 124 || "$rc" == 137 ]]; then clean=no; why+=("hang: not done within $limit s"); fi
if [[ "$rc" != 0 && "$rc" != 124 && "$rc" != 137 ]]; then clean=no; why+=("player exit $rc"); fi
if grep -qE 'Sanitizer|runtime error:' "$out/stderr.txt"; then clean=no; why+=("sanitizer report in $out/stderr.txt"); fi
if [[ "$(cat "$out/input.txt")" != on ]]; then clean=no; why+=("input off at the end"); fi
if [[ $clean == yes ]]; then
  echo "ended clean:     yes (exit 0, no sanitizer or leak report, within $limit s, input on)"
else
  echo "ended clean:     NO: ${why[*]}"
  echo "stderr: $out/stderr.txt; script: $script"
  exit 1
fi
