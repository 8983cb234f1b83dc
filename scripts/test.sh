#!/usr/bin/env bash
# Builds everything and runs every test twice: in a normal build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then the browser build (build-web/, through
# scripts/web.sh) with its tests in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
source "$root/scripts/sanitizer-env.sh"
gg_install_deps

jobs="$(nproc)"
run_suite() {  # name, extra cmake args...
  local build="$root/$1"; shift
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== the phone processors' headless drivers (arm64, 32-bit ARM; their sample traces run in the normal build's tests) =="
bash "$root/scripts/cross.sh" --build arm64 armhf --target glimmerglow
echo "== normal build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
gg_sanitizer_env
# The asset pack's deflated pictures come from the normal build's cache (zopfli is slow, and
# slower still under the sanitizers' allocator).
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGG_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1 \
  -DGG_PNG_CACHE_DIR="$root/build/tools/assetgen/png-cache"

echo "== browser build (headless Chromium) =="
bash "$root/scripts/web.sh" --build-only
gg_install_playwright "$root/build-web/tests/web/node"
(cd "$root/build-web" && ctest --output-on-failure --timeout 600)
