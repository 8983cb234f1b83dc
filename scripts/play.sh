#!/usr/bin/env bash
# Builds the game and its asset pack, then opens it in a window. Extra arguments go to the
# player (see `glimmerglow --help`), e.g. scripts/play.sh --window 768x1024 --language de
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
gg_install_deps

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target glimmerglow assets
exec "$build/tools/player/glimmerglow" "$@"
