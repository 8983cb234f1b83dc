#!/usr/bin/env bash
# The game on a phone's processors, here under qemu-user: cross builds for arm64 (aarch64) and
# 32-bit ARM (armhf) with Debian's cross compilers (cmake/toolchains/, -DGG_DESKTOP=OFF, in
# build-arm64/ and build-armhf/), the headless driver's traces of tests/traces/cases.tsv on
# x86_64, arm64 and 32-bit ARM compared byte for byte, the phone's JVM session in an arm64 Java
# machine, and the phone library's stripped size for each processor.
#
#   scripts/cross.sh                       all of it (the wasm comparison too)
#   scripts/cross.sh --build ABI... [--target T]   only configure and build (default target: all)
#   scripts/cross.sh --traces [ABI...]     the trace comparison (default: both processors)
#   scripts/cross.sh --trace ABI SCRIPT OPTIONS... one script with one option set (the test suite's sample)
#   scripts/cross.sh --wasm                the trace set with the browser build's driver (Emscripten,
#                                          under Node) against x86_64's
#   scripts/cross.sh --jvm                 the JVM session on arm64 (installs the arm64 JDK's runtime)
#   scripts/cross.sh --sizes [--doc]       the library's stripped size for each processor (--doc:
#                                          also written into docs/phone.md, between its size marks)
#
# The x86_64 side, the asset pack and the Java classes come from the native build (build/, or
# GG_NATIVE_BUILD). GG_JOBS sets the build's parallel jobs (default: the processors, at most 8).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
native="${GG_NATIVE_BUILD:-$root/build}"
jobs="${GG_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"
abis=(arm64 armhf)

triple() { case "$1" in arm64) echo aarch64-linux-gnu ;; armhf) echo arm-linux-gnueabihf ;; *) echo "unknown processor $1" >&2; exit 2 ;; esac; }
emulator() { case "$1" in arm64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;; armhf) echo "qemu-arm -L /usr/arm-linux-gnueabihf" ;; esac; }
cross_build() { echo "$root/build-$1"; }

# The driver of one processor (x86_64: the native build's), as a command line.
driver() {
  case "$1" in
    x86_64) echo "$native/tools/player/glimmerglow" ;;
    # Node's own fetch cannot read the wasm file by path; Emscripten's loader then reads it itself.
    wasm) echo "node --no-experimental-fetch $root/build-wasm-driver/tools/player/glimmerglow.js" ;;
    *) echo "$(emulator "$1") $(cross_build "$1")/tools/player/glimmerglow" ;;
  esac
}

native_build() {  # targets...
  gg_install_deps
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" -j "$jobs" --target "$@"
}

build_abi() {  # abi targets...
  local abi="$1"; shift
  local dir; dir="$(cross_build "$abi")"
  gg_install_cross_deps
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGG_DESKTOP=OFF \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$(triple "$abi").cmake" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs" --target "$@"
}

# The headless driver built with the browser build's compiler and C library, run under Node
# (GG_WASM_DRIVER; stb_image and pugixml's source as scripts/web.sh fetches them).
wasm_build() {
  local dir="$root/build-wasm-driver" third="$root/build-web/third_party" pugixml
  pugixml="$(ls -d "$third"/pugixml-*/src 2>/dev/null | head -n 1 || true)"
  [[ -n "$pugixml" && -f "$third/stb/stb_image.h" ]] || bash "$root/scripts/web.sh" --build-only
  pugixml="$(ls -d "$third"/pugixml-*/src | head -n 1)"
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGG_WASM_DRIVER=ON \
    -DGG_STB_INCLUDE_DIR="$third/stb" -DGG_PUGIXML_SOURCE_DIR="$pugixml" >/dev/null
  cmake --build "$dir" -j "$jobs" --target glimmerglow
}

# Plays one script with one option set on x86_64 and on each named processor; prints one line.
trace_case() {  # script "options" abis...
  local script="$1" options="$2"; shift 2
  local out="$root/build-cross-traces" key n ok=1 p
  mkdir -p "$out"
  key="$(echo "$script $options" | tr -c 'A-Za-z0-9_.=-' '_')"
  for p in x86_64 "$@"; do
    rm -f "$out/$key.$p.store" "$out/$key.$p.store".*  # and its neighbours (backup, lock)
    # shellcheck disable=SC2086  # the driver's command line and the options are words
    $(driver "$p") --headless --assets "$native/assets" --store "$out/$key.$p.store" $options \
      --script "$root/tests/traces/$script" >"$out/$key.$p.trace" 2>"$out/$key.$p.err" || true
  done
  n="$(wc -l <"$out/$key.x86_64.trace")"
  for p in "$@"; do
    cmp -s "$out/$key.x86_64.trace" "$out/$key.$p.trace" && cmp -s "$out/$key.x86_64.err" "$out/$key.$p.err" || ok=0
  done
  if [[ "$n" -gt 0 && "$ok" -eq 1 ]]; then
    printf 'same   %-22s %-58s %7d lines on x86_64 %s\n' "$script" "$options" "$n" "$*"
  else
    printf 'DIFFER %-22s %s  (traces in %s/%s.*)\n' "$script" "$options" "$out" "$key"
    return 1
  fi
}

traces() {  # abis...
  local failed=0 lines=0 script options
  while IFS=$'\t' read -r script options; do
    [[ -z "$script" || "$script" == \#* ]] && continue
    trace_case "$script" "$options" "$@" || failed=1
  done <"$root/tests/traces/cases.tsv"
  return $failed
}

# The phone library's JVM session (tests/phone) in an arm64 Java machine under qemu: the arm64
# library and test surface, the native build's classes, golden and driver.
jvm_session() {
  gg_install_cross_jvm
  local java=/usr/lib/jvm/java-17-openjdk-arm64/bin/java out="$root/build-cross-traces/jvm-arm64" start end
  build_abi arm64 glimmerglow_phone phone_test_surface
  native_build glimmerglow assets phone_test_java gg_host_java
  mkdir -p "$out"
  start="$(date +%s)"
  # Under a time limit (GG_CROSS_JVM_TIMEOUT seconds, default 900): Debian 12's qemu-user 7.2
  # has been seen to spin for good inside JNI_CreateJavaVM of the arm64 JDK (docs/phone.md).
  # shellcheck disable=SC2046  # the emulator's command line is words
  if timeout "${GG_CROSS_JVM_TIMEOUT:-900}" $(emulator arm64) "$java" -Xrs -Xcheck:jni \
      "-Djava.library.path=$(cross_build arm64)/engine/backends/phone:$(cross_build arm64)/tests/phone" \
      -cp "$native/tests/phone/classes:$native/phone/classes:$native/host/classes" \
      glimmerglow.phonetest.PhoneSessionTest "$out" "$native/assets" \
      "$root/tests/screenshots/golden/main_menu.png" "$native/tools/player/glimmerglow"; then
    end="$(date +%s)"; echo "arm64 JVM session: passed in $((end - start)) s"
  else
    end="$(date +%s)"; echo "arm64 JVM session: FAILED after $((end - start)) s"; return 1
  fi
}

# The phone library's stripped size for each processor (what an APK carries), as table rows;
# with "doc" also written into docs/phone.md between its marks.
sizes() {
  local p lib strip tmp rows="" doc="$root/docs/phone.md"
  native_build glimmerglow_phone >/dev/null
  for p in "${abis[@]}"; do build_abi "$p" glimmerglow_phone >/dev/null; done
  tmp="$(mktemp)"
  for p in x86_64 "${abis[@]}"; do
    if [[ "$p" == x86_64 ]]; then lib="$native/phone/libglimmerglow.so"; strip=strip
    else lib="$(cross_build "$p")/phone/libglimmerglow.so"; strip="$(triple "$p")-strip"; fi
    "$strip" -o "$tmp" "$lib"
    rows+="$(printf '| %s | %s bytes (%s MB) | %s MB |' "$p" "$(stat -c %s "$tmp")" \
      "$(printf '%.2f' "$(echo "$(stat -c %s "$tmp") / 1000000" | bc -l)")" \
      "$(printf '%.1f' "$(echo "$(stat -c %s "$lib") / 1000000" | bc -l)")")"$'\n'
  done
  rm -f "$tmp"
  printf '%s' "$rows"
  [[ "${1:-}" == doc ]] || return 0
  local begin='<!-- sizes: scripts/cross.sh --sizes --doc -->' end='<!-- /sizes -->'
  grep -qF "$begin" "$doc" || { echo "no size marks in $doc"; return 1; }
  awk -v begin="$begin" -v end="$end" -v rows="$rows" '
    $0 == begin { print; print "| processor | stripped (what an APK carries) | with debug information |"; print "|---|---|---|"; printf "%s", rows; skip = 1; next }
    $0 == end { skip = 0 }
    !skip { print }' "$doc" >"$doc.new" && mv "$doc.new" "$doc"
  echo "written into $doc"
}

case "${1:-}" in
  --build)
    shift; targets=(all); list=()
    while [[ $# -gt 0 ]]; do
      if [[ "$1" == --target ]]; then targets=("$2"); shift 2; else list+=("$1"); shift; fi
    done
    for abi in "${list[@]}"; do build_abi "$abi" "${targets[@]}"; done ;;
  --traces) shift; [[ $# -gt 0 ]] || set -- "${abis[@]}"; traces "$@" ;;
  --trace)
    abi="$2" script="$3"; shift 3
    # The test suite's sample: skipped (77) where the suite did not build the processor's driver;
    # one built before a change of the sources is brought up to date first.
    if [[ ! -x "$(cross_build "$abi")/tools/player/glimmerglow" ]]; then
      echo "no $abi driver in $(cross_build "$abi"): scripts/cross.sh --build $abi --target glimmerglow"; exit 77
    fi
    cmake --build "$(cross_build "$abi")" -j "$jobs" --target glimmerglow >/dev/null
    trace_case "$script" "$*" "$abi" ;;
  --wasm) wasm_build && traces wasm ;;
  --jvm) jvm_session ;;
  --sizes) sizes "${2#--}" ;;
  "")
    native_build all
    for abi in "${abis[@]}"; do build_abi "$abi" all; done
    status=0
    traces "${abis[@]}" || status=1
    { wasm_build && traces wasm; } || status=1
    jvm_session || status=1
    sizes
    exit $status ;;
  *) sed -n '2,20p' "$0"; exit 2 ;;
esac
