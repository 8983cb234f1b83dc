#!/usr/bin/env bash
# Kills the real player with SIGKILL while it writes its store, again and again, and checks the
# store after every kill: it must read back the old or the new values, whole, without a word of
# damage. Two players share the store each round, as two runs on the default store would.
#
#   scripts/store-kill-loop.sh [KILLS] [PLAYER]     (default: 300 kills, build/tools/player/glimmerglow)
#
# Each player chooses languages 3 and 7 in turn through the language popup, as fast as the popup
# allows, so that the store is written every 75 frames. The checker is the player itself: a run
# with the same store and a `dump` shows what a next start reads.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-300}"
player="${2:-$root/build/tools/player/glimmerglow}"
[[ -x "$player" ]] || { echo "no player at $player (build it first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
store="$work/store.txt"

# The chooser: wait for the title menu, then open the popup, wait for its buttons, choose.
{
  echo "wait 10"
  for _ in $(seq 4000); do
    printf 'tap 680 560\nframes 70\ntap 580 740\nframes 5\ntap 680 560\nframes 70\ntap 180 400\nframes 5\n'
  done
} >"$work/choose.gg"
echo "dump" >"$work/check.gg"
: >"$work/nothing.gg"

# The values before the first kill: every later check accepts only these with language 3 or 7.
"$player" --headless --seed 1 --store "$store" --set set_language=3 --set temp=1 --set temp2=1 \
  --script "$work/nothing.gg" --trace /dev/null

expected_3='"store":{"set_language":3,"temp":1,"temp2":1}'
expected_7='"store":{"set_language":7,"temp":1,"temp2":1}'
killed=0
mid_write=0  # kills that left a temporary file behind: the kill landed inside a write
for round in $(seq "$kills"); do
  "$player" --headless --seed "$round" --store "$store" --script "$work/choose.gg" --trace /dev/null &
  first=$!
  "$player" --headless --seed "$round" --store "$store" --script "$work/choose.gg" --trace /dev/null &
  second=$!
  # 50 to 450 ms: the first language is chosen after about 80 ms.
  sleep "0.$(printf '%03d' $((50 + RANDOM % 400)))"
  kill -KILL "$first" "$second" 2>/dev/null || true
  wait "$first" "$second" 2>/dev/null || true
  killed=$((killed + 1))
  if compgen -G "$store*.tmp-*" >/dev/null; then mid_write=$((mid_write + 1)); fi

  trace="$("$player" --headless --seed 1 --store "$store" --script "$work/check.gg" --trace /dev/stdout)"
  if grep -q '"text":"store file' <<<"$trace" ||
    ! grep -qF -e "$expected_3" -e "$expected_7" <<<"$trace"; then
    echo "round $round: the store does not read back the old or the new values" >&2
    grep -o '"store":{[^}]*}' <<<"$trace" >&2 || true
    grep '"text":"store file' <<<"$trace" >&2 || true
    ls -la "$work" >&2
    exit 1
  fi
done
left="$(compgen -G "$store*.tmp-*" | wc -l || true)"
echo "store kill loop: $killed kills of two writers each, $mid_write inside a write; every check read the old or the new values; $left temporary files left"
