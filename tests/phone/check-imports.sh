#!/usr/bin/env bash
# Checks that every function and variable the phone's library imports from the C library (libc,
# libm, libdl) exists in Android's C library at the minimum API level the app ships for.
# The library is built here against glibc: its glibc names are first mapped to what the code
# called (__errno_location is errno, bionic's __errno), and what glibc's compiler runtime alone
# brings is named and passed over. Levels come from tests/phone/bionic-api-levels.txt.
#   tests/phone/check-imports.sh LIBRARY MIN_API_LEVEL
set -euo pipefail
lib="$1" min="$2"
levels="$(dirname "${BASH_SOURCE[0]}")/bionic-api-levels.txt"
declare -A level=()
while read -r name n _; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  level["$name"]="$n"
done <"$levels"

# glibc's own name for a C function -> bionic's.
declare -A bionic=([__errno_location]=__errno [__assert_fail]=__assert2)
# What glibc's toolchain alone brings; the NDK's has its own way (reason given).
declare -A runtime=(
  [__libc_single_threaded]="libstdc++'s reference count switch; the NDK's libc++ does not use it"
  [__tls_get_addr]="thread_local in a shared library; the NDK emulates TLS below API 29"
  [__getauxval]="libgcc's check for arm64 atomics; compiler-rt's uses getauxval"
  [__stack_chk_guard]="the stack protector's canary; bionic keeps it in a TLS slot"
)

bad=0 n=0
while read -r sym; do
  name="${sym%%@*}"
  n=$((n + 1))
  if [[ -n "${runtime[$name]:-}" ]]; then
    printf '%-24s runtime: %s\n' "$name" "${runtime[$name]}"
    continue
  fi
  want="${bionic[$name]:-$name}"
  want="${want#__isoc99_}"
  have="${level[$want]:-}"
  if [[ -z "$have" ]]; then
    printf '%-24s NOT IN ANDROID C LIBRARY LIST (%s): add it with its level, or do without it\n' "$name" "$want"
    bad=1
  elif ((have > min)); then
    printf '%-24s API %s > %s: NOT AVAILABLE at the minimum level\n' "$name" "$have" "$min"
    bad=1
  else
    printf '%-24s API %s%s\n' "$name" "$have" "$([[ "$want" != "$name" ]] && echo " (as $want)")"
  fi
done < <(nm -D --undefined-only "$lib" | awk '{print $2}' | grep '@GLIBC_' | sort -u)
echo "$n imports from the C library checked against API level $min"
exit $bad
