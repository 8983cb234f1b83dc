#!/usr/bin/env bash
# The aimed monkey in the sanitizer build: inputs aimed at the buttons, thumbnails and spa tools
# that the scene dumps show (scripts/aimed_monkey.py), with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking on (the environment of scripts/test.sh).
#
#   scripts/aimed-monkey.sh [ACTIONS] [SEED] [JOBS]     (default 1000000 actions, seed 1, 4 players)
#
# Prints actions, frames, spa steps completed, catalogues reached, the longest stretch with input
# off, and exits 0 when every player ended clean. Its files go to build-asan/aimed-monkey/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
actions="${1:-1000000}"
seed="${2:-1}"
jobs="${3:-4}"
if [[ ! "$actions" =~ ^[0-9]+$ || ! "$seed" =~ ^[0-9]+$ || ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/aimed-monkey.sh [ACTIONS] [SEED] [JOBS]  (whole numbers)" >&2
  exit 2
fi
build="$root/build-asan"
source "$root/scripts/sanitizer-env.sh"
gg_sanitizer_player "$build"
echo "== aimed monkey: $actions actions, seed $seed, $jobs players, sanitizer build =="
exec python3 "$root/scripts/aimed_monkey.py" "$build/tools/player/glimmerglow" "$build/assets" \
  "$build/aimed-monkey" "$actions" "$seed" "$jobs"
