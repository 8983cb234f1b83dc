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
)

# The browser build and its tests (scripts/web.sh, tests/web): the compiler, stb_image's headers,
# Debian's Chromium driven by Playwright under Node.
GG_WEB_PACKAGES=(emscripten libstb-dev chromium nodejs python3)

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
