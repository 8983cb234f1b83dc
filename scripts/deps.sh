#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Sourced by play.sh and test.sh; uses sudo when not run as root.
set -euo pipefail
GG_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

GG_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libpng-dev libpugixml-dev nlohmann-json3-dev libstb-dev
  libcairo2-dev libmp3lame-dev libfreetype-dev fonts-dejavu-core
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3 util-linux
  libsfml-dev
  # The asset pack: speech (festival's HTS voice), music (fluidsynth, the General MIDI font),
  # loudness (EBU R128), the MP3 decoder that checks it, and PNG compression (zopfli).
  festival festvox-us-slt-hts libfluidsynth-dev fluid-soundfont-gm libebur128-dev libmpg123-dev libzopfli-dev
)

# The browser build and its tests (scripts/web.sh, tests/web): the compiler, stb_image's headers,
# Debian's Chromium driven by Playwright under Node.
GG_WEB_PACKAGES=(emscripten libstb-dev chromium nodejs python3 python3-brotli python3-pil)

gg_install_deps() {
  gg_install_packages "${GG_PACKAGES[@]}"
}

gg_install_web_deps() {
  local web=("${GG_WEB_PACKAGES[@]}")
  # npm comes with some builds of nodejs; Debian's own nodejs needs its npm package.
  command -v npm >/dev/null 2>&1 || web+=(npm)
  gg_install_packages "${web[@]}"
}

gg_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# playwright-core (no browser download: the tests drive Debian's chromium) into a folder of the
# web build, never the source tree. Argument: the folder (its node_modules/ holds the package).
gg_install_playwright() {
  local dir="$1"
  local want
  want="$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' "$GG_ROOT/tests/web/package.json")"
  if [ -f "$dir/node_modules/playwright-core/package.json" ] &&
     grep -q "\"version\": *\"$want\"" "$dir/node_modules/playwright-core/package.json"; then
    return 0
  fi
  mkdir -p "$dir"
  cp "$GG_ROOT/tests/web/package.json" "$dir/package.json"
  echo "Installing playwright-core $want into $dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --no-save --silent
}

# The phone processors' cross builds (scripts/cross.sh): Debian's cross compilers, qemu-user, and
# the target libraries through multiarch (arm64, armhf); the arm64 Java machine for the phone's
# JVM session on arm64.
GG_CROSS_ARCHES=(arm64 armhf)
GG_CROSS_PACKAGES=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
GG_CROSS_TARGET_PACKAGES=(libpugixml-dev libstb-dev libegl-dev libgles-dev libopengl-dev)

gg_install_cross_deps() {
  local sudo="" added=0 a p
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for a in "${GG_CROSS_ARCHES[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$a" || { $sudo dpkg --add-architecture "$a"; added=1; }
  done
  [ "$added" -eq 0 ] || $sudo apt-get update -qq
  local all=("${GG_CROSS_PACKAGES[@]}")
  for a in "${GG_CROSS_ARCHES[@]}"; do
    for p in "${GG_CROSS_TARGET_PACKAGES[@]}"; do all+=("$p:$a"); done
  done
  gg_install_packages "${all[@]}"
}

# The JVM session on arm64 also draws: Mesa's EGL and software driver for arm64.
gg_install_cross_jvm() {
  gg_install_packages openjdk-17-jre-headless:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
}
