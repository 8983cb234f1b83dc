#!/usr/bin/env bash
# The asset sweep: for every asset file the game loads on a visit of every screen
# (tests/sweep/visit.gg), plays the visit again with that one file removed, and with it replaced
# by garbage of each kind that fits it. Every run must complete the visit (exit 0, its last dump
# reached, no sanitizer report) and name the file in exactly one log line (a sound that is there
# but does not decode may say nothing headless: only the window's decoder can tell).
#
#   scripts/asset-sweep.sh [--sample N] [PLAYER]
#
# PLAYER: default build-asan/tools/player/glimmerglow when it is built (the sanitizer build, with
# the test command's sanitizer environment), else build/tools/player/glimmerglow; the pack is that
# build's assets folder. --sample N sweeps N of the names, spread over the list (the test
# command's short run). Runs in parallel; every run's result goes to asset-sweep-results.tsv in the player's build folder, and a failing
# run's trace, error output and asset file are kept in asset-sweep-failures/ beside it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sample=0
if [[ "${1:-}" == --sample ]]; then
  sample="$2"
  shift 2
fi
player="${1:-}"
if [[ -z "$player" ]]; then
  player="$root/build/tools/player/glimmerglow"
  [[ -x "$root/build-asan/tools/player/glimmerglow" ]] && player="$root/build-asan/tools/player/glimmerglow"
fi
[[ -x "$player" ]] || { echo "no player at $player (build it first)" >&2; exit 2; }
# shellcheck source=sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
gg_sanitizer_env

visit="$root/tests/sweep/visit.gg"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$(cd "$(dirname "$player")/../.." && pwd)"  # the player's build folder
failures="$out/asset-sweep-failures"
rm -rf "$failures"

# The pack of the player's build, and the names the visit loads from it.
pack="$(cd "$(dirname "$player")/../../assets" && pwd)"
"$player" --headless --seed 1 --trace-assets --assets "$pack" --store "$work/base.store" --script "$visit" \
  --trace "$work/base.trace"
last_screen="$(grep '"ev":"dump"' "$work/base.trace" | tail -1 | sed 's/.*"screen":"\([^"]*\)".*/\1/')"
grep '"ev":"asset".*"found":true' "$work/base.trace" |
  sed 's/.*"kind":"\([a-z]*\)".*"file":"\([^"]*\)".*/\1\t\2/' | sort -u -t$'\t' -k2,2 >"$work/names"
total="$(wc -l <"$work/names")"
if [[ "$sample" -gt 0 && "$sample" -lt "$total" ]]; then
  awk -v n="$sample" -v t="$total" 'int((NR - 1) * n / t) != int(NR * n / t)' "$work/names" >"$work/picked"
  mv "$work/picked" "$work/names"
fi

# The garbage each kind of file gets, besides "removed", "truncated" and "random".
variants_of() {
  case "$1" in
    picture) echo removed truncated random empty png-huge png-colour-type ;;
    particles) echo removed truncated random empty plist-nan plist-outside ;;
    sound) echo removed truncated random empty mp3-broken ;;
  esac
}
while IFS=$'\t' read -r kind file; do
  for v in $(variants_of "$kind"); do printf '%s\t%s\t%s\n' "$kind" "$file" "$v"; done
done <"$work/names" >"$work/jobs"

sweep_one() {  # kind file variant
  local kind="$1" file="$2" variant="$3"
  local dir
  dir="$(mktemp -d "$work/run.XXXXXX")"
  cp -rs "$pack/." "$dir/pack"
  local target="$dir/pack/$file" source="$pack/$file"
  rm -f "$target"
  case "$variant" in
    removed) ;;
    truncated) head -c "$(($(stat -c %s "$source") / 2))" "$source" >"$target" ;;
    random) head -c 4096 /dev/urandom >"$target" ;;
    empty) : >"$target" ;;
    png-huge | png-colour-type)
      # The real picture with its header changed and its checksum made right again, so that
      # the decoder gets as far as the changed field: 100000 x 100000 pixels, or colour type 7.
      local ihdr
      ihdr="$(head -c 29 "$source" | tail -c 17 | xxd -p | tr -d '\n')"  # "IHDR" + 13 bytes
      if [[ "$variant" == png-huge ]]; then
        ihdr="${ihdr:0:8}000186a0000186a0${ihdr:24}"
      else
        ihdr="${ihdr:0:26}07${ihdr:28}"
      fi
      {
        head -c 12 "$source"
        xxd -r -p <<<"$ihdr"
        # gzip's trailer holds the CRC-32 of its input, least significant byte first.
        xxd -r -p <<<"$ihdr" | gzip -c | tail -c 8 | head -c 4 | xxd -p | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/' | xxd -r -p
        tail -c +34 "$source"
      } >"$target"
      ;;
    plist-nan) sed '0,/<real>[^<]*<\/real>/s//<real>nan<\/real>/' "$source" >"$target" ;;
    plist-outside) sed 's#\(<key>texture</key> *<string>\)[^<]*#\1../../../etc/x.png#' "$source" >"$target" ;;
    mp3-broken)
      # An ID3 tag, then frame headers over noise.
      { printf 'ID3\x04\x00\x00\x00\x00\x00\x00'; for _ in 1 2 3 4; do printf '\xff\xfb\x90\x64'; head -c 400 /dev/urandom; done; } >"$target"
      ;;
  esac
  local status=0
  "$player" --headless --seed 1 --assets "$dir/pack" --store "$dir/store" --script "$visit" \
    --trace "$dir/trace" 2>"$dir/err" || status=$?
  local pattern lines
  case "$kind" in
    picture) pattern="cannot load picture '$file':" ;;
    particles) pattern="cannot load particle file '$file':" ;;
    sound) pattern="cannot play \(sound\|music\) '$dir/pack/$file':" ;;
  esac
  lines="$(grep '"ev":"log"' "$dir/trace" 2>/dev/null | grep -c "\"text\":\"$pattern" || true)"
  local screen
  screen="$(grep '"ev":"dump"' "$dir/trace" 2>/dev/null | tail -1 | sed 's/.*"screen":"\([^"]*\)".*/\1/')"
  local why=""
  if [[ $status -ne 0 ]]; then why="exit $status"
  elif grep -q "ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer" "$dir/err"; then why="sanitizer report"
  elif [[ "$screen" != "$last_screen" ]]; then why="the visit did not get to its last dump"
  elif [[ "$lines" -gt 1 ]]; then why="$lines log lines name it"
  elif [[ "$lines" -eq 0 && ! ("$kind" == sound && "$variant" =~ ^(truncated|random|mp3-broken)$) ]]; then why="no log line names it"
  fi
  if [[ -n "$why" ]]; then
    local keep="$failures/${file//\//_}.$variant"
    mkdir -p "$keep"
    cp "$dir/trace" "$dir/err" "$keep/" 2>/dev/null || true
    [[ -e "$target" ]] && cp "$target" "$keep/asset"
    printf 'FAIL\t%s\t%s\t%s\n' "$file" "$variant" "$why"
  else
    printf 'ok\t%s\t%s\t%s\n' "$file" "$variant" "$lines"
  fi
  rm -rf "$dir"
}
export -f sweep_one
export work pack player visit failures last_screen

tr '\t' '\n' <"$work/jobs" | xargs -d '\n' -n 3 -P "$(nproc)" bash -c 'sweep_one "$@"' _ >"$work/results"
sort -k2,3 "$work/results" >"$out/asset-sweep-results.tsv"
runs="$(wc -l <"$work/results")"
failed="$(grep -c '^FAIL' "$work/results" || true)"
names="$(wc -l <"$work/names")"
grep '^FAIL' "$work/results" >&2 || true
echo "asset sweep: $names of $total asset names, $runs runs (removed and garbage), $failed failed; player $player"
[[ "$failed" -eq 0 ]]
