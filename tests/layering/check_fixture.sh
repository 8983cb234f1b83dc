#!/usr/bin/env bash
# The include check against a small tree with known faults: it must fail and name exactly the
# includes that break its rules (by path from the root and by a name only the game holds; a screen that includes another screen).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$("$here/../../scripts/check-includes.sh" "$here/broken")"
status=$?
expected='engine/src/ByName.cpp:2: includes "GameApp.h": the engine core and its backends include neither the game, the host nor the player
engine/src/ByPath.cpp:3: includes "host/HostChannel.h": the engine core and its backends include neither the game, the host nor the player
screens/spa/Spa.cpp:2: includes "screens/menus/Title.h": screens change by kind through screens/Navigation.cpp, the only file that includes another screen'
if [[ $status -ne 1 || "$out" != "$expected" ]]; then
  printf 'exit %s, output:\n%s\nexpected exit 1 and:\n%s\n' "$status" "$out" "$expected"
  exit 1
fi
echo "the check names the three faulty includes and nothing else"
