# The environment for the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan): the
# test command's, and for runs by hand. Source it, then call one of the functions:
#
#   source scripts/sanitizer-env.sh && gg_sanitizer_env && build-asan/tools/player/glimmerglow --headless ...
#   source scripts/sanitizer-env.sh && gg_sanitizer_window_env && build-asan/tools/player/glimmerglow
_gg_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

gg_sanitizer_env() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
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
  for driver in /usr/lib/*/dri/swrast_dri.so; do
    [[ -e "$driver" && -e "$runtime" ]] && export LD_PRELOAD="$runtime $driver"
    break
  done
}
