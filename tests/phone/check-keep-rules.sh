#!/usr/bin/env bash
# Checks the phone library's keep rules against the classes native code reaches: the engine
# class's natives, every method of the sound player's interface and every static method of the
# host class are kept by name.
#   tests/phone/check-keep-rules.sh RULES ENGINE_CLASSES HOST_CLASSES HOST_CLASS(slash form) JAVAP
set -euo pipefail
rules="$1" engine="$2" hostdir="$3" host="$4" javap="$5"
bad=0
need() {  # what, pattern
  if grep -qF -- "$2" "$rules"; then echo "kept: $1"; else echo "NOT KEPT: $1 ($2)"; bad=1; fi
}
need "the engine class" "-keep class org.glimmerglow.engine.GlimmerglowEngine {"
need "the engine class's natives" "native <methods>;"
"$javap" -cp "$engine" org.glimmerglow.engine.GlimmerglowEngine | grep -q ' native ' || { echo "the engine class has no natives"; bad=1; }
need "the sound player's interface" "-keep interface org.glimmerglow.engine.SoundPlayer { *; }"
need "the sound player's implementations" "-keep class * implements org.glimmerglow.engine.SoundPlayer {"
need "the host class" "-keep class ${host//\//.} {"
# Every static method of the host class, as the rules write it: "public static TYPE NAME();".
while IFS= read -r member; do
  need "host method $member" "$member"
done < <("$javap" -cp "$hostdir" "${host//\//.}" | sed -n 's/^ *\(public static [a-z]* [A-Za-z_0-9]*()\);$/\1;/p')
exit $bad
