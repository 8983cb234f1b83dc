#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1:
#   scripts/web.sh                 # build (native asset pack, then the wasm build) and serve on :8080
#   scripts/web.sh --port 9000     # another port
#   scripts/web.sh --build-only    # build only (the test command uses this)
# The page is build-web/site/index.html; open http://127.0.0.1:8080/ on this machine. It is served
# by web/serve.py as a static host should serve it (precompressed code, revalidation; docs/web.md).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "scripts/web.sh: unknown option $1 (--port N, --build-only)" >&2; exit 2 ;;
  esac
done

source "$root/scripts/deps.sh"
gg_install_deps
gg_install_web_deps

jobs="$(nproc)"
native="$root/build"
web="$root/build-web"
third="$web/third_party"

# 1. The asset pack comes from the native build's generator; the native player traces the order
#    in which the game opens it (the page's pack arrives in that order).
cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs" --target assets glimmerglow

# 2. What emscripten's prebuilt libraries lack: stb_image (from libstb-dev's headers; a folder of
#    the build so that the machine's own C headers stay out of the wasm build) and pugixml's
#    source (Debian's source package, fetched once through apt).
mkdir -p "$third/stb"
cp -u /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$third/stb/"
pugixml_src="$(ls -d "$third"/pugixml-*/src 2>/dev/null | head -n 1 || true)"
if [ -z "$pugixml_src" ] || [ ! -f "$pugixml_src/pugixml.cpp" ]; then
  apt_dir="$third/apt"
  mkdir -p "$apt_dir/lists/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  # As root apt would hand the download to its own user, who cannot write here.
  [ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  (cd "$third" && apt-get "${apt_opts[@]}" source --download-only -qq pugixml)
  tar -xzf "$(ls "$third"/pugixml_*.orig.tar.gz | head -n 1)" -C "$third"
  pugixml_src="$(ls -d "$third"/pugixml-*/src | head -n 1)"
fi

# 3. The wasm build. Optimising emcc needs Debian's node modules on the search path.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGG_STB_INCLUDE_DIR="$third/stb" -DGG_PUGIXML_SOURCE_DIR="$pugixml_src" \
  -DGG_NATIVE_ASSET_DIR="$native/assets" -DGG_NATIVE_PLAYER="$native/tools/player/glimmerglow" >/dev/null
cmake --build "$web" -j "$jobs"

[ "$serve" -eq 1 ] || exit 0
echo "Serving the game on http://127.0.0.1:$port/ (Ctrl-C to stop)"
exec /usr/bin/python3 "$root/web/serve.py" "$web/site" --port "$port"
