#!/usr/bin/env bash
# An installed game, moved elsewhere, starts from its desktop entry in a real window, from any folder, and draws its
# title. Takes the build folder.
set -euo pipefail
# A virtual screen of its own, so that a run on a desktop shows nothing there.
if [[ -z ${FELIMOOR_INSTALL_SCREEN:-} ]]; then
  exec env FELIMOOR_INSTALL_SCREEN=1 xvfb-run -a -n 80 -s '-screen 0 1280x1000x24 -nolisten tcp' "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

cmake --install "$1" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
entry=$work/moved/share/applications/felimoor.desktop
desktop-file-validate "$entry"
# The icon that the entry names, as a square PNG of each size.
for size in 48 64 128 256; do
  icon=$work/moved/share/icons/hicolor/${size}x$size/apps/$(sed -n 's/^Icon=//p' "$entry").png
  side=$(printf '%08x' "$size")
  [[ $(od -An -tx1 -N24 "$icon" | tr -d ' \n') == 89504e470d0a1a0a0000000d49484452$side$side ]]
done
# What software centres read, which names the entry.
metainfo=$work/moved/share/metainfo/felimoor.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo"

cd /
unset FELIMOOR_ASSETS
read -ra command <<<"$(sed -n 's/^Exec=//p' "$entry")"
PATH=$work/moved/bin:$PATH ALSOFT_DRIVERS=null "${command[@]}" --data-dir "$work/profile" --verbose 2>"$work/said" &
game=$!
for _ in {1..300}; do grep -q 'showing the scene Title' "$work/said" && break || sleep 0.1; done
grep -q 'showing the scene Title' "$work/said"
# The window is the one that the entry's StartupWMClass claims.
timeout 10 xdotool search --sync --onlyvisible --class "$(sed -n 's/^StartupWMClass=//p' "$entry")" >/dev/null
kill -TERM $game
wait $game
test -s "$work/profile/DB/user.bytes"
! grep -E '^(missing|error|critical)' "$work/said"
