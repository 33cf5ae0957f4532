#!/usr/bin/env bash
# An installed game runs from any folder, even after it has been moved. Takes the build folder.
set -euo pipefail
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

cmake --install "$1" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
test -s "$work/moved/share/applications/felimoor.desktop"
test -s "$work/moved/share/icons/hicolor/256x256/apps/felimoor.png"

cd /
unset FELIMOOR_ASSETS
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$work/moved/bin/felimoor" --data-dir "$work/profile" 2>"$work/said" &
for _ in {1..300}; do [[ -e $work/profile/DB/user.bytes ]] || sleep 0.1; done
sleep 2
kill -TERM $!
wait $!
test -s "$work/profile/DB/user.bytes"
! grep -E '^(missing|error)' "$work/said"
