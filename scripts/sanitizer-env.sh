# The environment for the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan): the
# test command's, and for runs by hand. Source it, then call one of the functions:
#
#   source scripts/sanitizer-env.sh && gg_sanitizer_env && build-asan/tools/player/glimmerglow --headless ...
#   source scripts/sanitizer-env.sh && gg_sanitizer_window_env && build-asan/tools/player/glimmerglow
_gg_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

#
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 records each thread's dynamic TLS
# blocks (those of libraries loaded with dlopen, such as libjvm.so under --host jvm) for the leak
# check by guessing their extent: a block that starts 16 bytes into a page is taken for a glibc
# 2.19-2.24 block and the two words before it for its start and size. glibc 2.25 and later have
# no such header; there the words are the allocator's own chunk header, the "range" points
# nowhere and the leak check's tracer dies with signal 11 while scanning it (google/sanitizers
# #1322). Without the interception the check still scans those blocks: it takes everything the
# dynamic linker allocated, dynamic TLS blocks among it, as reachable (use_ld_allocations).
gg_sanitizer_env() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$_gg_root/tests/lsan.supp:print_suppressions=0}"
}

# A window run. Mesa unloads its GL driver (swrast_dri.so under Xvfb) when the display closes,
# before the leak check runs; the driver's globals go with it, so the caches they pointed to are
# reported as leaks, one frame deep into a module that no longer exists (nothing to suppress them
# by). Loaded once more up front, right after the sanitizer runtime, the driver stays until the
# check has run and its caches read as what they are: still reachable.
gg_sanitizer_window_env() {
  gg_sanitizer_env
  local driver runtime
  runtime="$("${CXX:-c++}" -print-file-name=libasan.so)"
  # This machine's own driver: with other architectures' Mesa installed beside it (multiarch,
  # for cross builds) the first in the folder list may be one this process cannot load.
  local arch
  arch="$("${CXX:-c++}" -print-multiarch 2>/dev/null || true)"
  for driver in "/usr/lib/$arch/dri/swrast_dri.so" /usr/lib/*/dri/swrast_dri.so; do
    [[ -e "$driver" && -e "$runtime" ]] || continue
    export LD_PRELOAD="$runtime $driver"
    break
  done
}

# The sanitizer build's player and asset pack in BUILD (build-asan), configured and built with
# what is missing installed first; the sanitizer environment set. For the long monkey runs.
gg_sanitizer_player() {
  local build="$1"
  source "$_gg_root/scripts/deps.sh"
  gg_install_deps
  cmake -S "$_gg_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGG_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1 >/dev/null
  cmake --build "$build" -j "$(nproc)" --target glimmerglow assets >/dev/null
  gg_sanitizer_env
}
