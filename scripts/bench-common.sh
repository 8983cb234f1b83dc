# Sourced by the benchmark scripts: what they share.
#   bench_cpus   picks the processors a run is confined to from those this process may use (its
#                affinity, e.g. as a container or `taskset` gives it), never fixed numbers: sets
#                BENCH_CPUS (two processors for the programs measured, as "a,b") and BENCH_X_CPU
#                (another one for the X server, or the same two when there is none);
#                GG_BENCH_CPUS=LIST and GG_BENCH_X_CPU=N choose them by hand
#   bench_xvfb   starts an X server of its own on BENCH_X_CPU, exports DISPLAY, and stops it when
#                the script exits
bench_cpus() {
    local allowed list=() part lo hi
    allowed="$(awk '/^Cpus_allowed_list:/ {print $2}' /proc/self/status)"
    IFS=, read -ra parts <<<"$allowed"
    for part in "${parts[@]}"; do
        lo="${part%-*}"; hi="${part#*-}"
        for ((c = lo; c <= hi; c++)); do list+=("$c"); done
    done
    if [[ -n "${GG_BENCH_CPUS:-}" ]]; then
        BENCH_CPUS="$GG_BENCH_CPUS"
    elif ((${#list[@]} >= 2)); then
        BENCH_CPUS="${list[0]},${list[1]}"
    else
        BENCH_CPUS="${list[0]}"
    fi
    if [[ -n "${GG_BENCH_X_CPU:-}" ]]; then
        BENCH_X_CPU="$GG_BENCH_X_CPU"
    elif ((${#list[@]} >= 3)) && [[ -z "${GG_BENCH_CPUS:-}" ]]; then
        BENCH_X_CPU="${list[2]}"
    else
        BENCH_X_CPU="$BENCH_CPUS"
    fi
}

bench_xvfb() {
    # On the first free display; it writes the display number it took to fd 3.
    BENCH_DISPLAY_FILE="$(mktemp)"
    taskset -c "$BENCH_X_CPU" Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$BENCH_DISPLAY_FILE" 2>/dev/null &
    BENCH_XVFB=$!
    trap 'kill "$BENCH_XVFB" 2>/dev/null || true; rm -f "$BENCH_DISPLAY_FILE"' EXIT
    for _ in $(seq 100); do [[ -s "$BENCH_DISPLAY_FILE" ]] && break; sleep 0.05; done
    [[ -s "$BENCH_DISPLAY_FILE" ]] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$BENCH_DISPLAY_FILE")"
}
