#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (build-fuzz/, -DGG_FUZZ=ON) and runs
# them, each on its own corpus seeded from its seed folder, for SECONDS each (default 600).
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# Targets run one after another; run the script once per target to run them in parallel. Each
# target uses one core (libFuzzer's default single process). A crash input lands minimized in
# build-fuzz/fuzz/TARGET/crashes/; keep it as a regression test by copying it to
# tests/fuzz/regressions/TARGET/ (the normal suite replays every file there: fuzz.TARGET.replay).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
which="${1:-all}"
seconds="${2:-600}"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGG_FUZZ=ON \
  -DGG_DESKTOP=OFF -DGG_JVM=OFF >/dev/null

found=0
status=0
while read -r name seeds regressions; do
  [[ "$which" != all && "$which" != "$name" ]] && continue
  found=1
  cmake --build "$build" --target "fuzz_$name" assets >/dev/null  # the pack seeds some targets
  work="$build/fuzz/$name"
  mkdir -p "$work/corpus" "$work/crashes"
  # Seeds: every file of the seed folder and every kept crash input (the corpus keeps growing
  # across runs).
  find "$seeds" "$regressions" -maxdepth 1 -type f ! -name '.*' -exec cp -n {} "$work/corpus/" \; 2>/dev/null || true
  echo "== fuzz_$name: $seconds s =="
  set +e
  "$build/tests/fuzz/fuzz_$name" "$work/corpus" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" -max_len=65536 -timeout=10 -rss_limit_mb=2048 2>"$work/log.txt"
  rc=$?
  set -e
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log.txt" | sed "s/^/fuzz_$name: /"
  grep -E "^Done [0-9]+ runs" "$work/log.txt" | sed "s/^/fuzz_$name: /" || true
  if [[ $rc -ne 0 ]]; then
    echo "fuzz_$name: FOUND A FAULT (exit $rc); input in $work/crashes/, log $work/log.txt"
    for crash in "$work"/crashes/crash-* "$work"/crashes/timeout-* "$work"/crashes/oom-*; do
      [[ -f "$crash" ]] || continue
      "$build/tests/fuzz/fuzz_$name" -minimize_crash=1 -max_total_time=60 -exact_artifact_path="$crash.min" "$crash" \
        >/dev/null 2>&1 || true
    done
    status=1
  fi
done <"$build/fuzz-targets.txt"
if [[ $found -eq 0 ]]; then
  echo "fuzz.sh: no target '$which' (targets: $(cut -d' ' -f1 "$build/fuzz-targets.txt" | tr '\n' ' '))" >&2
  exit 2
fi
exit $status
