#!/usr/bin/env bash
# Kills the real player with SIGKILL while it writes its store, again and again, and checks the
# store after every kill: it must read back the old or the new values, whole, without a word of
# damage. Several players share the store each round, as runs on the default store would, and
# one more is stopped (SIGSTOP) part-way, maybe while it holds the store's lock, as a debugger or
# a frozen app would stop it: the others must neither hang on it nor damage the store.
#
#   scripts/store-kill-loop.sh [KILLS] [PLAYER] [WRITERS] [STOPPED]
#       (default: 300 kills, build/tools/player/glimmerglow, 3 writers, 1 stopped writer)
#
# Each player chooses languages 3 and 7 in turn through the language popup, as fast as the popup
# allows, so that the store is written every 75 frames. The checker is the player itself: a run
# with the same store and a `dump` shows what a next start reads.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-300}"
player="${2:-$root/build/tools/player/glimmerglow}"
writers="${3:-3}"
stopped="${4:-1}"
[[ -x "$player" ]] || { echo "no player at $player (build it first)" >&2; exit 2; }
[[ "$kills" =~ ^[0-9]+$ && "$writers" =~ ^[1-9][0-9]*$ && "$stopped" =~ ^[0-9]+$ ]] ||
  { echo "usage: scripts/store-kill-loop.sh [KILLS] [PLAYER] [WRITERS] [STOPPED]" >&2; exit 2; }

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
mid_write=0     # kills that left a temporary file behind: the kill landed inside a write
held_stopped=0  # rounds whose stopped writer was stopped holding the store's lock
for round in $(seq "$kills"); do
  pids=()
  for _ in $(seq "$writers"); do
    "$player" --headless --seed "$round" --store "$store" --script "$work/choose.gg" --trace /dev/null &
    pids+=("$!")
  done
  stop=()
  for _ in $(seq "$stopped"); do
    # A session of its own: a stopped process in the loop's own group would get SIGHUP (and
    # SIGCONT) from the kernel whenever another player's end leaves that group orphaned.
    setsid "$player" --headless --seed "$round" --store "$store" --script "$work/choose.gg" --trace /dev/null &
    stop+=("$!")
  done
  # 50 to 450 ms: the first language is chosen after about 80 ms; the stopped ones stop in the
  # first half of that.
  pause=$((50 + RANDOM % 400))
  if ((${#stop[@]} > 0)); then
    sleep "0.$(printf '%03d' $((pause / 2)))"
    kill -STOP "${stop[@]}" 2>/dev/null || true
    holder="$(cat "$store.lock" 2>/dev/null || true)"
    if [[ -n "$holder" ]] && printf '%s\n' "${stop[@]}" | grep -qx "$holder" && ! flock -n "$store.lock" true; then
      held_stopped=$((held_stopped + 1))
    fi
    sleep "0.$(printf '%03d' $((pause - pause / 2)))"
  else
    sleep "0.$(printf '%03d' "$pause")"
  fi
  kill -KILL "${pids[@]}" "${stop[@]}" 2>/dev/null || true
  wait "${pids[@]}" "${stop[@]}" 2>/dev/null || true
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
echo "store kill loop: $killed kills of $writers writers and $stopped stopped writer(s) each, $mid_write inside a write," \
  "$held_stopped with a writer stopped holding the lock; every check read the old or the new values; $left temporary files left"
